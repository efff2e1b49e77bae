/*
 * Drives the analyzer's windows inside the test process. TestSettingsDir points the ini files of
 * both QSettings scopes into a temporary folder. RunningAnalyzer starts the program, waits for its
 * login window, finds controls by object name, types logins, presses Calculate Report and reads
 * message boxes. Its waits end the whole test process through qFatal when a window or report does
 * not come in time. The free functions compute expected results without any window and fill the
 * call log with an extra account and with calls.
 */
#include "analyzerfixture.h"

#include "analysis/analysisrun.h"
#include "analysis/analysissettings.h"
#include "shared/database.h"
#include "shared/params.h"
#include "shared/registry.h"
#include "shared/users.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

TestSettingsDir::TestSettingsDir()
{
    // The paths are set before RegInit runs, so the program's registry values go to the test
    // folder.
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, m_dir.filePath("machine"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath("user"));
    RegInit();
}

QString TestSettingsDir::iniFile(bool machine) const
{
    // QSettings keeps an ini file at <scope path>/<organization>/<application>.ini. These are the
    // Holvex/Pbxtally files under each of the two folders set above.
    return m_dir.filePath(machine ? "machine/Holvex/Pbxtally.ini" : "user/Holvex/Pbxtally.ini");
}

RunningAnalyzer::RunningAnalyzer(const TestDataDir &dir)
    : RunningAnalyzer(DataLocation(ProgramRole::Analyzer, dir.path()))
{ }

RunningAnalyzer::RunningAnalyzer(const DataLocation &location)
    : m_program(location, TRANSLATIONS_DIR)
{
    // qFatal stops every remaining test, so a login window that does not show within 5 s fails the
    // run at once.
    m_program.start();
    if (!QTest::qWaitFor([this] { return loginWindow().isVisible(); }, 5000))
        qFatal("The login window did not open");
}

RunningAnalyzer::~RunningAnalyzer()
{
    // Message boxes left open would outlive the windows they stand over.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox *>(window))
            window->close();
    }
}

TF_MainForm &RunningAnalyzer::mainForm() const
{
    return *m_program.mainForm();
}

TF_Login &RunningAnalyzer::loginWindow() const
{
    // The login window is looked up among the main form's descendants each time; the reference
    // assumes it is found.
    return *mainForm().findChild<TF_Login *>();
}

void RunningAnalyzer::typeLogin(const QString &username, const QString &password, LoginBy by) const
{
    auto *name = loginChild<QLineEdit>("E_Username");
    auto *secret = loginChild<QLineEdit>("E_Psw");
    // Clearing first keeps keyClicks from adding to the text a previous attempt left.
    name->clear();
    secret->clear();
    QTest::keyClicks(name, username);
    QTest::keyClicks(secret, password);
    if (by == LoginBy::EnterInPassword)
        QTest::keyClick(secret, Qt::Key_Return);
    else
        loginChild<QPushButton>("B_Login")->click();
}

void RunningAnalyzer::logIn(const QString &username, const QString &password) const
{
    typeLogin(username, password);
    // On failure the message shown over the login window goes into the fatal text. takeMessage
    // waits up to 5 s more and gives empty text when no box appears.
    if (!QTest::qWaitFor([this] { return !loginWindow().isVisible(); }, 5000))
        qFatal("The login did not succeed: %s", qPrintable(takeMessage(&loginWindow()).text));
    // Lets events posted during the login run before the test acts.
    QCoreApplication::processEvents();
}

void RunningAnalyzer::calculateReport() const
{
    // The spy exists before the click, so a reportEnded emitted during the click itself is still
    // caught.
    QSignalSpy ended(&mainForm(), &TF_MainForm::reportEnded);
    child<QToolButton>("B_Filter")->click();
    if (!ended.wait(20000))
        qFatal("The report did not end");
}

ShownMessage RunningAnalyzer::takeMessage(QWidget *over)
{
    QMessageBox *box = nullptr;
    // Polls up to 5 s for a visible QMessageBox among the window's descendants. Without one, an
    // empty ShownMessage with NoIcon is returned.
    const bool opened = QTest::qWaitFor(
        [&] {
            box = over->findChild<QMessageBox *>();
            return box && box->isVisible();
        },
        5000);
    if (!opened)
        return {};
    const ShownMessage shown {box->windowTitle(), box->text(), box->icon()};
    box->close();
    // Deletes objects queued with deleteLater now, so that a later takeMessage does not find this
    // box again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return shown;
}

AnalysisResults expectedResults(const TestDataDir &dir, const ReportFilter &filter)
{
    const AnalysisSettings settings
        = loadAnalysisSettings(Params::load(dir.params()), dir.callLog());
    return runAnalysis(filter, settings, dir.callLog());
}

void addLimitedAccount(const TestDataDir &dir)
{
    UserAccount clerk;
    clerk.username = "CLERK";
    clerk.phones = "101,102";
    // The account gets the password "clerk".
    UserStore(dir.callLog()).insert(clerk, "clerk");
}

void storeCalls(const TestDataDir &dir, const QList<QStringList> &calls)
{
    // All rows go in inside one transaction, committed only after the last insert.
    TransactionGuard transaction(dir.callLog());
    for (const QStringList &call : calls) {
        QVariantList values;
        // Every value is bound as text, in the order of the insert's column list.
        for (const QString &text : call)
            values.append(text);
        execStatement(dir.callLog(),
                      "insert into Calls (Call_ID, Call_Date, Call_Time, Call_Rings, "
                      "Call_Direction, Call_Caller, Call_Dialed, Call_Pick_Up, Call_Duration) "
                      "values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      values);
    }
    transaction.commit();
}

// Calls 1 to 8 fall between 2 and 6 March and use the direction codes 0, 1 and 2. Calls 2, 6 and 8
// have no Pick_Up and last 00:00:00. Call 9 falls on 1 April, outside March.
void storeMarchCalls(const TestDataDir &dir)
{
    // Call_ID, Call_Date, Call_Time, Call_Rings, Call_Direction, Call_Caller,
    // Call_Dialed, Call_Pick_Up, Call_Duration.
    storeCalls(
        dir,
        {
            {"1", "2026/03/02", "09:15:00", "3", "0", "0612345678", "101", "101", "00:02:10"},
            {"2", "2026/03/02", "09:40:00", "6", "0", "0033145678900", "102", "", "00:00:00"},
            {"3", "2026/03/03", "10:05:00", "0", "1", "101", "0146000000", "", "00:05:00"},
            {"4", "2026/03/03", "11:30:00", "0", "1", "103", "00352123456", "", "00:12:30"},
            {"5", "2026/03/04", "14:00:00", "2", "2", "101", "103", "103", "00:00:45"},
            {"6", "2026/03/05", "16:20:00", "4", "0", "0470000000", "103", "", "00:00:00"},
            {"7", "2026/03/05", "16:25:00", "0", "1", "102", "0612345678", "", "00:01:05"},
            {"8", "2026/03/06", "08:55:00", "5", "0", "0612345678", "103", "", "00:00:00"},
            {"9", "2026/04/01", "10:00:00", "1", "0", "0699999999", "101", "101", "00:03:00"},
        });
}
