// Drives the analyzer's real main window over a call log: logs in, presses
// "Calculate Report" (three times unless --runs says) and times each run to
// the repainted dashboard while a 1 ms timer on the GUI thread records the
// longest stall; then switches to "Calls details" and scrolls to the last
// row, and prints the memory the program holds with that dashboard shown:
//     bench-windows DATA_DIR FROM TO [--runs N] [--screenshots DIR]
// With --screenshots, pictures of the login window, of every page and of
// the About window are written to DIR in each interface language.
#include "components/benchreport.h"
#include "components/interfacelanguage.h"
#include "components/resultgridview.h"
#include "components/stallmeter.h"
#include "shared/failure.h"
#include "windows/analyzerprogram.h"
#include "windows/tf_mainform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

// The administrator's password of the benchmark's data directory.
const char *const adminPassword = "bench";

double millisecondsSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

QString milliseconds(double value)
{
    return QStringLiteral("%1 ms").arg(value, 0, 'f', 1);
}

// Runs the event loop until the condition holds, looking every 10 ms.
void waitUntil(const std::function<bool()> &condition, const char *what)
{
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    look.start(10);
    QTimer::singleShot(600000, &loop, [&] { loop.exit(1); });
    if (!condition() && loop.exec() != 0)
        throw Failure(QStringLiteral("Timed out waiting for %1").arg(QLatin1String(what)));
}

// Runs the event loop until the window has shown the results of a run.
void waitForReport(TF_MainForm &window)
{
    QEventLoop loop;
    QObject::connect(&window, &TF_MainForm::reportEnded, &loop, &QEventLoop::quit);
    loop.exec();
}

// The resident memory of the process now, in MB.
long residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLong() * 4096 / (1024 * 1024);
}

template<typename T> T *control(const QWidget &window, const char *name)
{
    T *found = window.findChild<T *>(QLatin1String(name));
    if (!found)
        throw Failure(QStringLiteral("No control %1").arg(QLatin1String(name)));
    return found;
}

// Lets a language change and the layouts it asks for take effect.
void settle()
{
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Grabs a window that the main window opens, by its object name.
void saveDialog(const QWidget &window, const char *button, const char *name, const QString &file)
{
    auto *dialog = control<QWidget>(window, name);
    control<QAbstractButton>(window, button)->click();
    waitUntil([dialog] { return dialog->isVisible(); }, name);
    settle();
    dialog->grab().save(file);
    dialog->close();
}

void saveScreenshots(AnalyzerProgram &program, const QString &dir)
{
    TF_MainForm &window = *program.mainForm();
    auto *pages = control<QTabWidget>(window, "PageControl1");
    // Every page, with the phone range on the filter bar.
    control<QRadioButton>(window, "RB_Range_Users")->click();
    for (const QString &language : program.language().availableLanguages()) {
        // The parameters dialog, closing, showed or hid the help page.
        pages->setTabVisible(pages->indexOf(control<QWidget>(window, "TS_Help")), true);
        program.language().setLanguage(language);
        settle();
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            settle();
            window.grab().save(QStringLiteral("%1/%2-%3.png")
                                   .arg(dir, language, pages->widget(page)->objectName()));
        }
        const QString file = QStringLiteral("%1/%2-%3.png").arg(dir, language);
        saveDialog(window, "B_About", "TF_AboutBox", file.arg(QStringLiteral("TF_AboutBox")));
        saveDialog(window, "B_Params", "TF_Params", file.arg(QStringLiteral("TF_Params")));
        saveDialog(window, "B_Users", "TF_Users", file.arg(QStringLiteral("TF_Users")));
    }
    control<QRadioButton>(window, "RB_All_Users")->click();
    pages->setCurrentIndex(0);
    program.language().setLanguage(QStringLiteral("en"));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QStringList arguments = QCoreApplication::arguments();
    const auto takeOption = [&arguments](const QString &name) {
        const qsizetype option = arguments.indexOf(name);
        if (option <= 0 || option + 1 >= arguments.size())
            return QString();
        const QString value = arguments[option + 1];
        arguments.remove(option, 2);
        return value;
    };
    const QString screenshots = takeOption(QStringLiteral("--screenshots"));
    const int runCount = std::max(1, takeOption(QStringLiteral("--runs")).toInt());
    try {
        if (arguments.size() != 4)
            throw Failure(QStringLiteral(
                "Usage: bench-windows DATA_DIR FROM TO [--runs N] [--screenshots DIR]"));
        // The window's placement and language go to a folder of the run.
        const QTemporaryDir settings;
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
                           settings.filePath(QStringLiteral("machine")));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           settings.filePath(QStringLiteral("user")));

        AnalyzerProgram program(DataLocation(ProgramRole::Analyzer, arguments[1]));
        program.language().setLanguage(QStringLiteral("en"));
        program.start();
        TF_MainForm &window = *program.mainForm();
        auto *login = control<QWidget>(window, "TF_Login");
        waitUntil([login] { return login->isVisible(); }, "the login window");
        if (!screenshots.isEmpty()) {
            QDir().mkpath(screenshots);
            for (const QString &language : program.language().availableLanguages()) {
                program.language().setLanguage(language);
                settle();
                login->grab().save(QStringLiteral("%1/%2-TF_Login.png").arg(screenshots, language));
            }
            program.language().setLanguage(QStringLiteral("en"));
        }
        control<QLineEdit>(*login, "E_Username")->setText(QStringLiteral("ADMIN"));
        control<QLineEdit>(*login, "E_Psw")->setText(QLatin1String(adminPassword));
        control<QPushButton>(*login, "B_Login")->click();
        waitUntil([login] { return !login->isVisible(); }, "the login");

        control<QDateEdit>(window, "E_Date_To")
            ->setDate(QDate::fromString(arguments[3], Qt::ISODate));
        control<QDateEdit>(window, "E_Date_From")
            ->setDate(QDate::fromString(arguments[2], Qt::ISODate));
        auto *pages = control<QTabWidget>(window, "PageControl1");
        pages->setCurrentWidget(control<QWidget>(window, "TS_Dashboard"));

        StallMeter stalls;
        QList<double> runs;
        double longestStall = 0;
        for (int run = 1; run <= runCount; ++run) {
            QElapsedTimer timer;
            timer.start();
            stalls.start();
            // The click returns once the run has started on its thread.
            control<QToolButton>(window, "B_Filter")->click();
            waitForReport(window);
            window.repaint();
            const double shown = millisecondsSince(timer);
            const double stall = stalls.stop();
            runs.append(shown);
            longestStall = std::max(longestStall, stall);
            out << "run " << run
                << ", Calculate Report to the painted dashboard: " << milliseconds(shown)
                << ", longest GUI stall " << milliseconds(stall) << '\n';
            out.flush();
        }
        std::sort(runs.begin(), runs.end());
        out << "dashboard median: " << milliseconds(runs[runs.size() / 2]) << '\n';
        out << "longest GUI stall: " << milliseconds(longestStall) << " (goal < 50 ms)\n";

        auto *details = control<ResultGridView>(window, "HG_Details");
        out << "rows in Calls details: " << details->model()->rowCount() << '\n';
        QElapsedTimer timer;
        timer.start();
        pages->setCurrentWidget(control<QWidget>(window, "TS_Details"));
        details->scrollToBottom();
        window.repaint();
        out << "Calls details shown at its last row: " << milliseconds(millisecondsSince(timer))
            << " (goal < 200 ms)\n";
        pages->setCurrentWidget(control<QWidget>(window, "TS_Dashboard"));
        window.repaint();
        out << "resident memory with the dashboard shown: " << residentMegabytes()
            << " MB (goal < 400 MB), peak " << peakResidentMegabytes() << " MB\n";
        out.flush();

        if (!screenshots.isEmpty())
            saveScreenshots(program, screenshots);
        window.close();
        return 0;
    } catch (const Failure &failure) {
        out << failure.text() << '\n';
        return 1;
    }
}
