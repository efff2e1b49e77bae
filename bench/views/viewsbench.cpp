// Drives the tools of the analyzer's real main window, offscreen, over a
// call log: logs in, runs the report of the period, then times
//   - a click on each caption of "Calls details", twice (ascending, then
//     descending), to the repainted grid;
//   - the drill-down lists opened by double clicks on the dashboard's tables
//     and on the details, to the painted drill-down window;
//   - the CSV export of the details, with the GUI thread's longest stall.
//     bench-views DATA_DIR FROM TO [--screenshots DIR]
// With --screenshots, pictures of the "Calls details" and "Alerts" pages,
// of a drill-down list and of the import window after an import are written
// to DIR in each interface language.
#include "components/benchreport.h"
#include "components/interfacelanguage.h"
#include "components/resultgridview.h"
#include "components/stallmeter.h"
#include "settings/tf_params.h"
#include "shared/failure.h"
#include "windows/analyzerprogram.h"
#include "windows/benchwindow.h"
#include "windows/tf_calls.h"
#include "windows/tf_import.h"
#include "windows/tf_mainform.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

using namespace BenchWindow;

// The message box open over the window, closed once seen.
QString takeMessage(const QWidget &window)
{
    // Polls until a visible QMessageBox is a child of the window, reads its text and closes it;
    // flushing deferred deletions afterwards means a box that deletes itself on close is gone
    // before the next search for one.
    QMessageBox *box = nullptr;
    waitUntil(
        [&] {
            box = window.findChild<QMessageBox *>();
            return box && box->isVisible();
        },
        "the message box");
    const QString text = box->text();
    box->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return text;
}

// Runs the timed steps on a logged-in main window whose report has been run, writing to out; the
// drill-down window is looked up once here, so it must already exist as a child of the window.
class ViewsBench
{
public:
    ViewsBench(TF_MainForm &window, QTextStream &out)
        : m_window(window)
        , m_out(out)
        , m_pages(control<QTabWidget>(window, "PageControl1"))
        , m_calls(window.findChild<TF_Calls *>())
    { }

    void sortDetails();
    void drillDowns();
    void exportDetails();
    void saveScreenshots(InterfaceLanguage &language, const QString &dir);

private:
    void showPageOf(QWidget *view);
    double drillDown(const char *grid, int row);

    TF_MainForm &m_window;
    QTextStream &m_out;
    QTabWidget *m_pages;
    TF_Calls *m_calls;
};

// Selects the tab whose page contains view, then processes events so the switch takes effect
// before any click or measurement.
void ViewsBench::showPageOf(QWidget *view)
{
    for (int page = 0; page < m_pages->count(); ++page) {
        if (m_pages->widget(page)->isAncestorOf(view))
            m_pages->setCurrentIndex(page);
    }
    QCoreApplication::processEvents();
}

// Each column is clicked twice, ascending then descending, 4 pixels inside its caption and halfway
// down the header; QTest delivers the click synchronously, so the sort plus the forced repaint
// falls inside the timer. Each column gets one output line with its caption and both times.
void ViewsBench::sortDetails()
{
    auto *details = control<ResultGridView>(m_window, "HG_Details");
    showPageOf(details);
    QHeaderView *captions = details->horizontalHeader();
    double slowest = 0;
    for (int column = 0; column < captions->count(); ++column) {
        m_out << captions->model()->headerData(column, Qt::Horizontal).toString() << ':';
        for (int order = 0; order < 2; ++order) {
            // The position is recomputed before every click, so a caption that moved after the
            // previous sort is still hit.
            const QPoint caption(captions->sectionViewportPosition(column) + 4,
                                 captions->height() / 2);
            QElapsedTimer timer;
            timer.start();
            QTest::mouseClick(captions->viewport(), Qt::LeftButton, {}, caption);
            details->repaint();
            const double shown = millisecondsSince(timer);
            slowest = std::max(slowest, shown);
            m_out << ' ' << milliseconds(shown);
        }
        m_out << '\n';
        m_out.flush();
    }
    m_out << "slowest heading click sort to the repainted grid: " << milliseconds(slowest)
          << " (goal < 1500 ms)\n";
}

// Scrolls the row into view so its centre lies inside the viewport, selects it with an untimed
// single click, then times the double click until the drill-down window is visible and repainted.
// If the window stays hidden, a Failure naming the grid is thrown; otherwise the window is
// rejected and events processed so the next drill-down starts from a closed window.
double ViewsBench::drillDown(const char *grid, int row)
{
    auto *view = control<ResultGridView>(m_window, grid);
    showPageOf(view);
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    const QPoint cell = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
    QElapsedTimer timer;
    timer.start();
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
    if (!m_calls->isVisible())
        throw Failure(QStringLiteral("No drill-down from %1").arg(QLatin1String(grid)));
    m_calls->repaint();
    const double shown = millisecondsSince(timer);
    m_out << "  " << m_calls->windowTitle() << " (" << m_calls->callsGrid()->model()->rowCount()
          << " rows): " << milliseconds(shown) << '\n';
    m_out.flush();
    m_calls->reject();
    QCoreApplication::processEvents();
    return shown;
}

void ViewsBench::drillDowns()
{
    // Each pair names a grid and the row double-clicked in it; the slowest of the eleven is
    // reported against the goal.
    m_out << "drill-down lists, double click to the painted window:\n";
    double slowest = 0;
    for (const auto &[grid, row] :
         std::initializer_list<std::pair<const char *, int>> {{"HG_Stats", 0},
                                                              {"HG_Stats", 1},
                                                              {"HG_Intl_Calls", 0},
                                                              {"HG_Intl_Calls", 1},
                                                              {"HG_Intl_Calls", 2},
                                                              {"HG_Top_Outgoing_Callers", 0},
                                                              {"HG_Top_Incoming_Callers", 0},
                                                              {"HG_Intl_Outgoing_Countries", 0},
                                                              {"HG_Intl_Incoming_Countries", 0},
                                                              {"HG_Top_Duration", 0},
                                                              {"HG_Details", 0}})
        slowest = std::max(slowest, drillDown(grid, row));
    m_out << "slowest drill-down: " << milliseconds(slowest) << " (goal < 1000 ms)\n";
}

// Opens the save dialog through the export button, then times from accepting it to the message box
// at the end, while the stall meter watches the GUI thread; the message's text is printed with the
// figures.
void ViewsBench::exportDetails()
{
    auto *details = control<ResultGridView>(m_window, "HG_Details");
    showPageOf(details);
    const QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("details.csv"));
    control<QToolButton>(m_window, "B_Export_Details")->click();
    auto *dialog = control<QFileDialog>(m_window, "SaveDialog1");
    waitUntil([dialog] { return dialog->isVisible(); }, "the save dialog");
    dialog->selectFile(file);

    StallMeter stalls;
    QElapsedTimer timer;
    timer.start();
    stalls.start();
    QMetaObject::invokeMethod(dialog, "accept");
    const QString message = takeMessage(m_window);
    const double written = millisecondsSince(timer);
    const double stall = stalls.stop();
    // Size is in whole MiB by integer division, so a file under 1,048,576 bytes shows 0; the
    // temporary directory and file go when the method returns.
    m_out << "export of " << details->model()->rowCount()
          << " details rows: " << milliseconds(written) << ", "
          << QFileInfo(file).size() / (1024 * 1024) << " MB, longest GUI stall "
          << milliseconds(stall) << " (" << message << ")\n";
}

// Prepares what the pictures show (two alert rules, an import of a one-line log, and a search),
// then in every available language captures the details and alerts pages, the import window and a
// drill-down list. English is set back at the end.
void ViewsBench::saveScreenshots(InterfaceLanguage &language, const QString &dir)
{
    // Two rules on the alerts page, the service told on a port of this run.
    QTcpServer service;
    // Listening with the default port 0 takes any free local port, which is passed to TF_Params so
    // no fixed port is needed.
    service.listen(QHostAddress::LocalHost);
    m_window.findChild<TF_Params *>()->setServicePort(service.serverPort());
    m_pages->setCurrentWidget(control<QWidget>(m_window, "TS_Alerts"));
    // The "Missed call" entry picks the missed-call option instead of typing a phone number; both
    // rules get the same mail address before saving.
    for (const char *phone : {"201", "Missed call"}) {
        control<QToolButton>(m_window, "B_Alert_New")->click();
        if (QLatin1String(phone) == QLatin1String("Missed call"))
            control<QRadioButton>(m_window, "RB_Alert_Missed")->click();
        else
            control<QLineEdit>(m_window, "E_Alert_Phone")->setText(QLatin1String(phone));
        control<QLineEdit>(m_window, "E_Alert_Mail")->setText(QStringLiteral("office@example.com"));
        control<QToolButton>(m_window, "B_Alert_Save")->click();
    }
    // An import of a small file to a port that takes the lines.
    const QTemporaryDir files;
    QFile log(files.filePath(QStringLiteral("calls.txt")));
    log.open(QIODevice::WriteOnly);
    // The line ends in CR LF and is closed before the import opens the file; the collector only
    // listens, and the wait lasts until isImporting() turns false.
    log.write("2026/03/02 09:15:00,00:02:10,3,0612345678,I,201,201,,0,1,,,Reception,,\r\n");
    log.close();
    QTcpServer collector;
    collector.listen(QHostAddress::LocalHost);
    auto *import = m_window.findChild<TF_Import *>();
    import->setCollectorPort(collector.serverPort());
    import->StartImport();
    auto *open = import->findChild<QFileDialog *>(QStringLiteral("OpenDialog1"));
    open->setDirectory(files.path());
    open->selectFile(QStringLiteral("calls.txt"));
    QMetaObject::invokeMethod(open, "accept");
    waitUntil([import] { return !import->isImporting(); }, "the import");

    auto *details = control<ResultGridView>(m_window, "HG_Details");
    control<QLineEdit>(m_window, "E_Search")->setText(QStringLiteral("06"));
    control<QPushButton>(m_window, "B_Search")->click();
    // Each language is applied and events processed so every widget shows its new texts before it
    // is grabbed.
    for (const QString &name : language.availableLanguages()) {
        language.setLanguage(name);
        QCoreApplication::processEvents();
        for (const char *page : {"TS_Details", "TS_Alerts"}) {
            m_pages->setCurrentWidget(control<QWidget>(m_window, page));
            QCoreApplication::processEvents();
            m_window.grab().save(
                QStringLiteral("%1/views-%2-%3.png").arg(dir, name, QLatin1String(page)));
        }
        import->grab().save(QStringLiteral("%1/views-%2-TF_Import.png").arg(dir, name));
        showPageOf(details);
        details->setCurrentIndex(details->model()->index(0, 0));
        const QPoint cell = details->visualRect(details->currentIndex()).center();
        QTest::mouseClick(details->viewport(), Qt::LeftButton, {}, cell);
        m_pages->setCurrentWidget(control<QWidget>(m_window, "TS_Dashboard"));
        QCoreApplication::processEvents();
        // drillDown times and then closes the list, so it is shown again to be grabbed.
        drillDown("HG_Intl_Calls", 1);
        m_calls->show();
        QCoreApplication::processEvents();
        m_calls->grab().save(QStringLiteral("%1/views-%2-TF_Calls.png").arg(dir, name));
        m_calls->reject();
    }
    import->close();
    language.setLanguage(QStringLiteral("en"));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QStringList arguments = QCoreApplication::arguments();
    // --screenshots counts only when followed by a value; both are removed, leaving exactly
    // program, DATA_DIR, FROM and TO. A trailing --screenshots without a value stays and fails the
    // count check.
    QString screenshots;
    if (const qsizetype option = arguments.indexOf(QStringLiteral("--screenshots"));
        option > 0 && option + 1 < arguments.size()) {
        screenshots = arguments[option + 1];
        arguments.remove(option, 2);
    }
    try {
        if (arguments.size() != 4)
            throw Failure(
                QStringLiteral("Usage: bench-views DATA_DIR FROM TO [--screenshots DIR]"));
        const RunSettings settings;

        // The interface is set to English before the program starts, so the captions the steps
        // print are in English.
        AnalyzerProgram program(DataLocation(ProgramRole::Analyzer, arguments[1]));
        program.language().setLanguage(QStringLiteral("en"));
        program.start();
        TF_MainForm &window = *program.mainForm();
        // After logging in, the period from the ISO dates FROM and TO is set, and the filter
        // button runs the report.
        logIn(waitForLogin(window));
        window.activateWindow();
        setPeriod(window, QDate::fromString(arguments[2], Qt::ISODate),
                  QDate::fromString(arguments[3], Qt::ISODate));
        // The loop is connected before the click and runs until reportEnded, so the steps below
        // start only on complete results.
        QEventLoop loop;
        QObject::connect(&window, &TF_MainForm::reportEnded, &loop, &QEventLoop::quit);
        control<QToolButton>(window, "B_Filter")->click();
        loop.exec();

        // The steps run in this order on the same window; screenshots come last because they add
        // alert rules and run a search.
        ViewsBench bench(window, out);
        bench.sortDetails();
        bench.drillDowns();
        bench.exportDetails();
        if (!screenshots.isEmpty()) {
            QDir().mkpath(screenshots);
            bench.saveScreenshots(program.language(), screenshots);
        }
        out << "peak resident memory: " << peakResidentMegabytes() << " MB\n";
        window.close();
        return 0;
    } catch (const Failure &failure) {
        out << failure.text() << '\n';
        return 1;
    }
}
