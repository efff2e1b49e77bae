/*
 * GUI tests of the analyzer windows. Each case builds its own TestDataDir of parameters and calls,
 * starts a RunningAnalyzer on it, logs in, and drives controls by their object names. It then
 * compares what the widgets show with the results computed without a window: expectedResults, or
 * the GridTableModel behind a ResultGridView read through shownTable. init hands each case a new
 * settings directory and an English locale, so stored placement and language choices never carry
 * from one case to the next. A case must log in before it uses the main window's controls, and set
 * the period before calculateReport runs the report.
 */
#include "analyzerfixture.h"

#include "analysis/resulttexts.h"
#include "analysis/sectionheights.h"
#include "components/barchartcontrol.h"
#include "components/gridtablemodel.h"
#include "components/interfacelanguage.h"
#include "components/piechartcontrol.h"
#include "components/resultgridview.h"
#include "reporting/tf_preview.h"
#include "reporting/tf_print_options.h"
#include "reporting/tf_report.h"
#include "settings/tf_params.h"
#include "settings/tf_users.h"
#include "shared/alertrules.h"
#include "shared/database.h"
#include "shared/failure.h"
#include "shared/params.h"
#include "support/chartlegend.h"
#include "support/rungate.h"
#include "windows/foldablesection.h"
#include "windows/tf_aboutbox.h"
#include "windows/tf_calls.h"
#include "windows/tf_import.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace {

// The period the March fixture calls fall in. A report over it lists the eight calls that
// storeMarchCalls stores.
const QDate marchFirst(2026, 3, 1);
const QDate marchLast(2026, 3, 31);

// A page's tab counts as shown when the tab widget reports the tab at that page's index as
// visible, whatever page is current.
bool tabShown(const RunningAnalyzer &analyzer, const QString &page)
{
    auto *pages = analyzer.child<QTabWidget>("PageControl1");
    return pages->isTabVisible(pages->indexOf(analyzer.child<QWidget>(page)));
}

// The pickers drag each other to keep From no later than To. Because the final From is never after
// the final To, the second setting never moves the first, and both end as given. For example, from
// today's date, To set to 31 March can pull From down to it, and From then goes to 1 March with To
// left alone.
void setPeriod(const RunningAnalyzer &analyzer, QDate from, QDate to)
{
    analyzer.child<QDateEdit>("E_Date_To")->setDate(to);
    analyzer.child<QDateEdit>("E_Date_From")->setDate(from);
}

// Runs the report over the whole of March, through the same entry point the tests use to calculate
// a report.
void calculateMarchReport(const RunningAnalyzer &analyzer)
{
    setPeriod(analyzer, marchFirst, marchLast);
    analyzer.calculateReport();
}

// Reads the table behind a result grid's view, so the rows can be compared with an engine result.
// The view's model is taken to be a GridTableModel, and the reference stays valid only while that
// model lives.
const GridTable &shownTable(const RunningAnalyzer &analyzer, ResultGrid grid)
{
    auto *view = analyzer.child<ResultGridView>(resultGridName(grid));
    return static_cast<const GridTableModel *>(view->model())->table();
}

// Chooses a language the way a user does, in the "&Language" menu.
void chooseLanguage(const RunningAnalyzer &analyzer, const QString &language)
{
    // Each entry of the Language menu carries its language code in the action's data, such as
    // "fr", and is matched on that code.
    const QList<QAction *> entries = analyzer.child<QMenu>("Language1")->actions();
    const auto entry = std::find_if(entries.begin(), entries.end(), [&](const QAction *action) {
        return action->data().toString() == language;
    });
    // When no entry matches, the check returns from this helper alone, and the failure is recorded
    // with the code as its message.
    QVERIFY2(entry != entries.end(), qPrintable(language));
    (*entry)->trigger();
    // The LanguageChange events from the switch are delivered first, so every open widget
    // retranslates before the caller reads any text. processEvents then lets the layouts that
    // depend on the new texts settle.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCoreApplication::processEvents();
}

// The texts of a window that do not fit their control, as "control: text":
// a caption or a label narrower than it asks to be, or an entry of a combo
// box wider than the box's text field.
QStringList cutTexts(const QWidget &window)
{
    QStringList cut;
    for (const QWidget *control : window.findChildren<QWidget *>()) {
        // Hidden controls are skipped, and so are controls that belong to another top-level
        // window, such as a child dialog, so each window reports only its own texts.
        if (!control->isVisible() || control->window() != &window)
            continue;
        QStringList texts;
        // room is the space a text may use. For buttons and labels it drops to 0 when the control
        // is narrower than its size hint, and that flags the whole caption as cut. For example, a
        // button 80 pixels wide with a hint of 95 gives "B_Save: Save".
        int room = control->width();
        if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
            texts = {button->text()};
            room = control->width() < control->sizeHint().width() ? 0 : room;
        } else if (const auto *label = qobject_cast<const QLabel *>(control)) {
            // A word-wrapping label adds no text, so it is never reported, however narrow it is.
            if (!label->wordWrap())
                texts = {label->text()};
            room = control->width() < control->sizeHint().width() ? 0 : room;
        } else if (const auto *combo = qobject_cast<const QComboBox *>(control)) {
            // A combo box's room is the width of its edit field as the style lays it out, not the
            // whole widget, because the frame and the arrow take their share.
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            room = combo->style()
                       ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                        combo)
                       .width();
            // Every entry is measured in the combo's own font, and only entries wider than the
            // field are collected.
            for (int item = 0; item < combo->count(); ++item) {
                if (combo->fontMetrics().horizontalAdvance(combo->itemText(item)) > room)
                    texts.append(combo->itemText(item));
            }
            // room becomes 0 after the entries are measured, so each entry collected above is
            // reported.
            room = 0;
        }
        // Empty texts are never reported, such as the caption of a button that shows only an icon.
        for (const QString &text : std::as_const(texts)) {
            if (!text.isEmpty() && room == 0)
                cut.append(control->objectName() + QStringLiteral(": ") + text);
        }
    }
    return cut;
}

} // namespace

// QTest runs the private slots in the order they are declared, calls init before each one, and for
// a slot with a _data companion runs it once per data row.
class TestWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();

    // Start, usage text, login and the rights of an account.
    void startWithoutDatabasesGivesTheDatabaseText();
    void usageSpeaksTheInterfaceLanguage_data();
    void usageSpeaksTheInterfaceLanguage();
    void loginRefusesWithItsMessages_data();
    void loginRefusesWithItsMessages();
    void loginIgnoresLetterCaseAndAllowsEveryTry();
    void closingTheLoginEndsTheProgram();
    void desktopShowsTheCaptionsAsTheyStand();
    void accountDecidesWhatTheWindowShows_data();
    void accountDecidesWhatTheWindowShows();
    void limitedAccountSeesItsPhonesWhateverTheControlsHold_data();
    void limitedAccountSeesItsPhonesWhateverTheControlsHold();

    // The inputs of the filter bar and the look shared between windows.
    void datePickersKeepFromBeforeTo();
    void phoneInputsTakeWildcardsOnlyInThePatternList();
    void focusedFieldsTakeTheFocusColour();
    void oneActionLooksTheSameInEveryWindow();

    // Report runs: their results, failure, cancellation, the call log that is read and the choice
    // of site.
    void reportFillsTheWindowWithTheEngineResults_data();
    void reportFillsTheWindowWithTheEngineResults();
    void failedReportShowsTheDatabaseText();
    void cancelledReportKeepsTheResultsBefore();
    void everyPageReadsTheCurrentCallLog_data();
    void everyPageReadsTheCurrentCallLog();
    void siteChoiceOffersTheSitesOfTheCallLog();

    // Dashboard sections, charts, pages, printing, languages and window placement.
    void sectionsFoldAndOpen();
    void topCallersLegendsShowEveryEntry_data();
    void topCallersLegendsShowEveryEntry();
    void longListsScrollInsideTheirSection();
    void helpPageFollowsShowHelp();
    void longestCallsCaptionFollowsTheParameters();
    void printPreviewReportsTheWindowAsItStands();
    void languageSwitchRetranslatesOpenWindows();
    void noTextIsCutInAnyLanguage_data();
    void noTextIsCutInAnyLanguage();
    void placementIsStoredAtCloseAndAppliedAtStart_data();
    void placementIsStoredAtCloseAndAppliedAtStart();

private:
    // Replaced in init, which destroys the previous case's settings directory.
    std::unique_ptr<TestSettingsDir> m_settings;
};

void TestWindows::init()
{
    // Every case starts without stored placement and in English.
    m_settings = std::make_unique<TestSettingsDir>();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

void TestWindows::startWithoutDatabasesGivesTheDatabaseText()
{
    // An empty temporary directory gives the program none of its database files.
    const QTemporaryDir empty;
    AnalyzerProgram program(DataLocation(ProgramRole::Analyzer, empty.path()), TRANSLATIONS_DIR);
    try {
        program.start();
        QFAIL("The program started without its databases");
    } catch (const Failure &failure) {
        // start throws a Failure whose text names the missing Pbxtally.dat, and no main form is
        // created.
        QVERIFY2(failure.text().contains("Pbxtally.dat"), qPrintable(failure.text()));
    }
    QVERIFY(!program.mainForm());
}

void TestWindows::usageSpeaksTheInterfaceLanguage_data()
{
    // Each row pairs a system locale with the first line that --help must print in that language.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("English") << "C"
                             << "Usage: Pbxtally [--data-dir DIR] [--database URL]";
    QTest::newRow("French") << "fr_FR.UTF-8"
                            << "Utilisation : Pbxtally [--data-dir DOSSIER] [--database URL]";
    QTest::newRow("German") << "de_DE.UTF-8"
                            << "Aufruf: Pbxtally [--data-dir VERZEICHNIS] [--database URL]";
}

void TestWindows::usageSpeaksTheInterfaceLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, firstLine);
    // The program as a user starts it: no language chosen yet, so the
    // system's decides.
    const QTemporaryDir home;
    // The child process starts from the real environment with three changes. XDG_CONFIG_HOME
    // points at an empty directory, so no stored language choice of the user's is read. LC_ALL
    // sets the system language. The offscreen platform lets the program run without a display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", home.path());
    environment.insert("LC_ALL", locale);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(PBXTALLY_PATH, {"--help"});
    // The wait is bounded at 20 seconds, and the exit code must be 0.
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitCode(), 0);
    // Only the first line of the output is compared. More than three lines shows the option lines
    // follow it.
    const QStringList lines = QString::fromUtf8(program.readAllStandardOutput()).split('\n');
    QCOMPARE(lines.first(), firstLine);
    QVERIFY(lines.size() > 3);
}

void TestWindows::loginRefusesWithItsMessages_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::addColumn<RunningAnalyzer::LoginBy>("by");

    // The two refusal texts. One is for a missing field; the other is for a wrong pair, whichever
    // half of the pair is wrong.
    const QString incorrect = "Incorrect username or password.\nPlease check it and try again";
    const QString enterBoth = "Please enter your username and password !";
    // A name carrying a quote and a comment marker gets the same refusal as an unknown user. Each
    // attempt is made twice, once by the button and once by Enter in the password field, giving
    // rows such as "no name, Enter".
    const struct
    {
        const char *name;
        QString username;
        QString password;
        QString message;
    } attempts[] = {{"no name", "", "secret", enterBoth},
                    {"no password", "ADMIN", "", enterBoth},
                    {"wrong password", "ADMIN", "secrets", incorrect},
                    {"unknown user", "NOBODY", "secret", incorrect},
                    {"quote in the name", "ADMIN' --", "x", incorrect}};
    // Enter in the password field is taken by the field: the login window
    // does not also press the message's OK with it.
    for (const auto &attempt : attempts) {
        for (const auto by :
             {RunningAnalyzer::LoginBy::Button, RunningAnalyzer::LoginBy::EnterInPassword}) {
            const char *how = by == RunningAnalyzer::LoginBy::Button ? "B_Login" : "Enter";
            QTest::addRow("%s, %s", attempt.name, how)
                << attempt.username << attempt.password << attempt.message << by;
        }
    }
}

void TestWindows::loginRefusesWithItsMessages()
{
    QFETCH(QString, username);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(RunningAnalyzer::LoginBy, by);
    TestDataDir dir;
    RunningAnalyzer analyzer(dir);

    analyzer.typeLogin(username, password, by);
    // The login's pending events get a turn before the message shown over the login window is
    // taken.
    QCoreApplication::processEvents();
    const ShownMessage shown = RunningAnalyzer::takeMessage(&analyzer.loginWindow());
    QCOMPARE(shown.text, message);
    QCOMPARE(shown.title, QStringLiteral("Login"));
    QCOMPARE(shown.icon, QMessageBox::Critical);
    // The window stays, with both fields as typed.
    QVERIFY(analyzer.loginWindow().isVisible());
    // Neither field is cleared after a refusal, so a user can correct one half and try again.
    QCOMPARE(analyzer.loginChild<QLineEdit>("E_Username")->text(), username);
    QCOMPARE(analyzer.loginChild<QLineEdit>("E_Psw")->text(), password);
}

void TestWindows::loginIgnoresLetterCaseAndAllowsEveryTry()
{
    TestDataDir dir;
    RunningAnalyzer analyzer(dir);
    // Five wrong tries in a row each get the critical message. No try locks the account, and the
    // sixth login below still succeeds.
    for (int attempt = 0; attempt < 5; ++attempt) {
        analyzer.typeLogin("admin", "wrong");
        QCOMPARE(RunningAnalyzer::takeMessage(&analyzer.loginWindow()).icon, QMessageBox::Critical);
    }
    // Enter in the user name does nothing; Enter in the password logs in.
    auto *name = analyzer.loginChild<QLineEdit>("E_Username");
    auto *password = analyzer.loginChild<QLineEdit>("E_Psw");
    // The lower-case name and the upper-case password still log in as ADMIN with "secret", so
    // letter case is ignored in both fields.
    name->setText("admin");
    password->setText("SECRET");
    QTest::keyClick(name, Qt::Key_Return);
    QVERIFY(analyzer.loginWindow().isVisible());
    QTest::keyClick(password, Qt::Key_Return);
    // Hiding the login after a good password takes turns of the event loop, so the check retries
    // until it holds or times out.
    QTRY_VERIFY(!analyzer.loginWindow().isVisible());
    QVERIFY(analyzer.loginWindow().LoggedIn());
    QVERIFY(analyzer.mainForm().isVisible());
}

void TestWindows::closingTheLoginEndsTheProgram()
{
    TestDataDir dir;
    RunningAnalyzer analyzer(dir);
    // Closing the login without logging in also hides the main form, and the account stays logged
    // out.
    analyzer.loginWindow().close();
    QTRY_VERIFY(!analyzer.mainForm().isVisible());
    QVERIFY(!analyzer.loginWindow().LoggedIn());
    // The placement was stored as the window stood.
    QVERIFY(QFile::exists(m_settings->iniFile(true)));
}

void TestWindows::desktopShowsTheCaptionsAsTheyStand()
{
    TestDataDir dir;
    storeMarchCalls(dir);
    RunningAnalyzer analyzer(dir);
    TF_MainForm &main = analyzer.mainForm();
    // What a window manager shows: the platform appends the application's
    // display name, when one is set, to every caption.
    const auto desktopTitle = [](const QWidget *window) {
        const QString caption = window->windowTitle();
        const QString displayName = QGuiApplication::applicationDisplayName();
        // Qt returns the application name when no display name is set, so the display name counts
        // as set only when the two differ.
        const bool displayNameSet = displayName != QCoreApplication::applicationName();
        // For example, the caption "Login" with the display name "X" becomes "Login — X". A
        // caption that already ends with the display name is left as it is.
        return displayNameSet && !caption.endsWith(displayName)
            ? caption + QStringLiteral(" \u2014 ") + displayName
            : caption;
    };
    QCOMPARE(desktopTitle(&analyzer.loginWindow()), QStringLiteral("Login"));
    analyzer.logIn("ADMIN", "secret");
    calculateMarchReport(analyzer);
    // The call window shows call 3 of the fixture, which is why its caption ends in "3".
    main.findChild<TF_Calls *>()->ShowCallId("3");

    // Each window is looked up among the main form's children. A window that is not found fails
    // the QVERIFY below instead of being dereferenced.
    const QList<std::pair<const QWidget *, QString>> captions {
        {&main, "Holvex Call Ringledger for Avaya"},
        {main.findChild<TF_AboutBox *>(), "About ..."},
        {main.findChild<TF_Params *>(), "Parameters"},
        {main.findChild<TF_Users *>(), "Manage users"},
        {main.findChild<TF_Calls *>(), "Call ID 3"},
        {main.findChild<TF_Print_Options *>(), "Print Preview"},
        {main.findChild<TF_Preview *>(), "Holvex Print Preview"},
        {main.findChild<TF_Import *>(), "Import Log File"}};
    for (const auto &[window, caption] : captions) {
        QVERIFY(window);
        QCOMPARE(desktopTitle(window), caption);
    }
}

void TestWindows::accountDecidesWhatTheWindowShows_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("admin");
    QTest::addColumn<QString>("phones");

    // The administrator has no phones of its own. The limited account, added by addLimitedAccount,
    // is bound to 101 and 102.
    QTest::newRow("administrator") << "ADMIN"
                                   << "secret" << true << "";
    QTest::newRow("limited account") << "CLERK"
                                     << "clerk" << false << "101,102";
}

void TestWindows::accountDecidesWhatTheWindowShows()
{
    QFETCH(QString, username);
    QFETCH(QString, password);
    QFETCH(bool, admin);
    QFETCH(QString, phones);
    TestDataDir dir;
    addLimitedAccount(dir);
    RunningAnalyzer analyzer(dir);
    analyzer.logIn(username, password);

    // The commands that change the installation, the phone choices and the Alerts tab are shown to
    // the administrator only.
    for (const char *name : {"B_Params", "B_Users", "B_Import"})
        QCOMPARE(analyzer.child<QToolButton>(name)->isVisible(), admin);
    for (const char *name : {"RB_All_Users", "RB_Single_User", "RB_Range_Users"})
        QCOMPARE(analyzer.child<QRadioButton>(name)->isVisible(), admin);
    QCOMPARE(tabShown(analyzer, "TS_Alerts"), admin);
    QCOMPARE(analyzer.child<QAction>("Parameters1")->isVisible(), admin);
    QCOMPARE(analyzer.child<QAction>("Users1")->isVisible(), admin);

    // A limited account gets Single with its own phones in a disabled field. The administrator
    // gets All with an empty field that it may edit.
    auto *patterns = analyzer.child<QLineEdit>("E_User");
    QCOMPARE(analyzer.child<QRadioButton>("RB_All_Users")->isChecked(), admin);
    QCOMPARE(analyzer.child<QRadioButton>("RB_Single_User")->isChecked(), !admin);
    QCOMPARE(analyzer.child<QWidget>("P_Single")->isVisible(), !admin);
    // The range panel stays hidden for both accounts, because neither starts on Range.
    QVERIFY(!analyzer.child<QWidget>("P_Range")->isVisible());
    QCOMPARE(patterns->text(), phones);
    QCOMPARE(patterns->isEnabled(), admin);
}

void TestWindows::limitedAccountSeesItsPhonesWhateverTheControlsHold_data()
{
    // Three ways to put a filter the account may not choose into the window's controls, each run
    // as its own row.
    QTest::addColumn<QString>("tampering");
    QTest::newRow("a pattern written into the disabled field") << "pattern";
    QTest::newRow("the hidden All pressed") << "all";
    QTest::newRow("the hidden Range chosen") << "range";
}

void TestWindows::limitedAccountSeesItsPhonesWhateverTheControlsHold()
{
    QFETCH(QString, tampering);
    TestDataDir dir;
    addLimitedAccount(dir);
    storeMarchCalls(dir);
    RunningAnalyzer analyzer(dir);
    analyzer.logIn("CLERK", "clerk");
    setPeriod(analyzer, marchFirst, marchLast);

    // What an accessibility client (any program of the user's desktop) can
    // do with the controls a limited account neither sees nor may use.
    const auto press = [](QAbstractButton *button) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
        QVERIFY(accessible && accessible->actionInterface());
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    // A press is a click animated for 100 ms.
    const auto waitForPresses = [] { QTest::qWait(300); };
    auto *patterns = analyzer.child<QLineEdit>("E_User");
    auto *all = analyzer.child<QRadioButton>("RB_All_Users");
    auto *range = analyzer.child<QRadioButton>("RB_Range_Users");
    if (tampering == "pattern") {
        // Writing through accessibility does land in the disabled field, so the filter used later
        // shows that the run ignores what the field holds.
        QVERIFY(!patterns->isEnabled());
        QAccessible::queryAccessibleInterface(patterns)->setText(QAccessible::Value, "*");
        QCOMPARE(patterns->text(), QStringLiteral("*"));
    } else if (tampering == "all") {
        // The press on the hidden All is not taken. The button is then checked by code, so the run
        // below must see past a checked All.
        press(all);
        waitForPresses();
        QVERIFY(!all->isChecked());
        // Even checked by a program, All is not the account's choice.
        all->setChecked(true);
    } else {
        press(range);
        waitForPresses();
        QVERIFY(!range->isChecked());
        range->setChecked(true);
        // The range bounds 0 to 9 would cover every phone if the run took them.
        analyzer.child<QLineEdit>("E_User_From")->setText("0");
        analyzer.child<QLineEdit>("E_User_To")->setText("9");
    }
    // The commands of an administrator neither take a press nor run when
    // their button's signal comes anyway.
    for (const char *name : {"B_Users", "B_Params", "B_Import"}) {
        auto *command = analyzer.child<QToolButton>(name);
        press(command);
        emit command->clicked();
    }
    waitForPresses();
    QVERIFY(!analyzer.mainForm().findChild<QDialog *>("TF_Users")->isVisible());
    QVERIFY(!analyzer.mainForm().findChild<QDialog *>("TF_Params")->isVisible());
    QVERIFY(!analyzer.mainForm().findChild<QDialog *>("TF_Import")->isVisible());

    // Whatever the tampering, the filter of the run is Single with the account's own phones.
    analyzer.calculateReport();
    const ReportFilter used = analyzer.mainForm().reportFilter();
    QCOMPARE(used.phones, PhoneSelection::Single);
    QCOMPARE(used.phonePatterns, QStringLiteral("101,102"));
    // The window shows again what the report ran on.
    QVERIFY(analyzer.child<QRadioButton>("RB_Single_User")->isChecked());
    QCOMPARE(patterns->text(), QStringLiteral("101,102"));

    ReportFilter own;
    own.dateFrom = marchFirst;
    own.dateTo = marchLast;
    own.phones = PhoneSelection::Single;
    own.phonePatterns = "101,102";
    const AnalysisResults expected = expectedResults(dir, own);
    // Calls 1, 2, 3, 5 and 7 of March concern 101 or 102; 4, 6 and 8 do not.
    QCOMPARE(expected.HG_Details.rowCount(), 5);
    for (const ResultGrid grid : dashboardGrids)
        QCOMPARE(shownTable(analyzer, grid), expected.grid(grid));
    // The follow-up and the desks are the account's too: the caller missed
    // on 102 is followed up, the one missed on 103 (call 8) is not.
    const auto listOf = [&analyzer](const char *name) -> const GridTable & {
        return static_cast<const GridTableModel *>(analyzer.child<ResultGridView>(name)->model())
            ->table();
    };
    const GridTable followUps = listOf("HG_Follow_Up");
    // followUpList turns the engine's follow-up entries into the grid form that the window shows.
    QCOMPARE(followUps, followUpList(expected.followUp));
    QCOMPARE(followUps.rowCount(), 1);
    // The one row is the outside caller of call 2, who was missed on 102.
    QCOMPARE(followUps.text(0, 0), QStringLiteral("0033145678900"));
    QCOMPARE(listOf("HG_By_Extension"), expected.HG_By_Extension);
    // The printed report names the account's phones.
    auto *report = analyzer.mainForm().findChild<TF_Report *>();
    // The report is composed from the initial sections, and its page header must name the
    // account's phones, not what the controls were made to hold.
    const std::shared_ptr<const ComposedReport> composed
        = report->generate(initialReportSections());
    const ReportDocument &document = composed->document();
    QVERIFY(std::any_of(document.pageHeader.elements.begin(), document.pageHeader.elements.end(),
                        [](const ReportElement &element) {
                            const auto *text = std::get_if<ReportText>(&element);
                            return text && text->text == "Caller / Dialed: 101,102";
                        }));
}

void TestWindows::datePickersKeepFromBeforeTo()
{
    TestDataDir dir;
    RunningAnalyzer analyzer(dir);
    analyzer.logIn("ADMIN", "secret");
    auto *from = analyzer.child<QDateEdit>("E_Date_From");
    auto *to = analyzer.child<QDateEdit>("E_Date_To");
    // Both pickers start on today's date.
    QCOMPARE(from->date(), QDate::currentDate());
    QCOMPARE(to->date(), QDate::currentDate());

    // To set to the 10th takes From with it. From set to the 1st leaves To alone. From set to the
    // 20th pushes To along. To set to the 5th pulls From back.
    to->setDate(QDate(2026, 3, 10));
    QCOMPARE(from->date(), QDate(2026, 3, 10));
    from->setDate(QDate(2026, 3, 1));
    QCOMPARE(to->date(), QDate(2026, 3, 10));
    from->setDate(QDate(2026, 3, 20));
    QCOMPARE(to->date(), QDate(2026, 3, 20));
    to->setDate(QDate(2026, 3, 5));
    QCOMPARE(from->date(), QDate(2026, 3, 5));

    // Both keep to this century.
    from->setDate(QDate(1752, 9, 14));
    // Dates outside the range are clamped to its bounds: 14 September 1752 becomes 1 January 2000,
    // and 31 December 9999 becomes 31 December 2099.
    QCOMPARE(from->date(), QDate(2000, 1, 1));
    to->setDate(QDate(9999, 12, 31));
    QCOMPARE(to->date(), QDate(2099, 12, 31));
    for (const QDateEdit *picker : {from, to}) {
        QCOMPARE(picker->minimumDate(), QDate(2000, 1, 1));
        QCOMPARE(picker->maximumDate(), QDate(2099, 12, 31));
    }
}

void TestWindows::phoneInputsTakeWildcardsOnlyInThePatternList()
{
    TestDataDir dir;
    RunningAnalyzer analyzer(dir);
    analyzer.logIn("ADMIN", "secret");
    analyzer.child<QRadioButton>("RB_Single_User")->click();
    auto *patterns = analyzer.child<QLineEdit>("E_User");
    QVERIFY(patterns->isVisible());
    // In the pattern list each typed % becomes *, so "10%,%5" reads "10*,*5".
    QTest::keyClicks(patterns, "10%,%5");
    QCOMPARE(patterns->text(), QStringLiteral("10*,*5"));

    analyzer.child<QRadioButton>("RB_Range_Users")->click();
    QVERIFY(!patterns->isVisible());
    for (const char *name : {"E_User_From", "E_User_To"}) {
        auto *bound = analyzer.child<QLineEdit>(name);
        QVERIFY(bound->isVisible());
        // The range bounds drop both wildcards, so "1%0*3" leaves "103".
        QTest::keyClicks(bound, "1%0*3");
        QCOMPARE(bound->text(), QStringLiteral("103"));
    }
}

void TestWindows::focusedFieldsTakeTheFocusColour()
{
    TestDataDir dir;
    RunningAnalyzer analyzer(dir);
    analyzer.logIn("ADMIN", "secret");
    // The background that a focused field takes, as an RGB value.
    const QColor focusColour(217, 237, 247);
    for (const char *name : {"E_User", "E_User_From", "E_Date_From", "E_Search"}) {
        auto *field = analyzer.child<QWidget>(name);
        const QColor before = field->palette().color(QPalette::Base);
        QVERIFY(before != focusColour);
        // The focus events are sent straight to the field, so the colour change does not depend on
        // real focus or an active window. FocusOut must restore the colour the field had before.
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(field, &in);
        QCOMPARE(field->palette().color(QPalette::Base), focusColour);
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(field, &out);
        QCOMPARE(field->palette().color(QPalette::Base), before);
    }
}

void TestWindows::oneActionLooksTheSameInEveryWindow()
{
    TestDataDir dir;
    RunningAnalyzer analyzer(dir);
    TF_MainForm &main = analyzer.mainForm();
    // Icons are compared as images rendered at 24 pixels. A missing button gives a null image,
    // which never equals a non-null reference.
    const auto picture = [&](const QWidget *window, const char *button) {
        const auto *found = window->findChild<QAbstractButton *>(button);
        return found ? found->icon().pixmap(24).toImage() : QImage();
    };
    const QWidget *users = main.findChild<TF_Users *>();
    const QWidget *params = main.findChild<TF_Params *>();
    const struct
    {
        const QWidget *window;
        const char *button;
        const char *likeButton;
    } sameActions[] = {{users, "B_New_User", "B_Alert_New"},
                       {users, "B_Edit_User", "B_Alert_Modify"},
                       {users, "B_Del_User", "B_Alert_Del"},
                       {users, "B_Save_User", "B_Alert_Save"},
                       {users, "B_Cancel_User", "B_Alert_Cancel"},
                       {params, "B_Save", "B_Alert_Save"},
                       {params, "B_Cancel", "B_Alert_Cancel"},
                       {main.findChild<TF_Preview *>(), "B_Exit", "B_Exit"}};
    // The reference is always a button of the main form. The alert buttons set the pictures for
    // new, modify, delete, save and cancel, and the preview's Exit must look like the main form's
    // Exit.
    for (const auto &action : sameActions) {
        const QImage reference = picture(&main, action.likeButton);
        QVERIFY(!reference.isNull());
        QVERIFY2(picture(action.window, action.button) == reference, action.button);
    }
    const QImage close = picture(main.findChild<TF_AboutBox *>(), "B_Close");
    QVERIFY(!close.isNull());
    // The users and calls windows use the About box's Close picture.
    for (const QWidget *window :
         {users, static_cast<const QWidget *>(main.findChild<TF_Calls *>())})
        QCOMPARE(picture(window, "B_Close"), close);

    // A password shows the same character in the login and the users window.
    for (const auto *field :
         {analyzer.loginChild<QLineEdit>("E_Psw"), users->findChild<QLineEdit *>("E_Password")}) {
        // Both password fields mask with '*', as the style reports for that field.
        QCOMPARE(field->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, field),
                 int('*'));
    }
}

void TestWindows::reportFillsTheWindowWithTheEngineResults_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("typedPatterns");
    QTest::addColumn<PhoneSelection>("selection");
    QTest::addColumn<QString>("patterns");

    // In each row, the typed patterns are followed by the selection and the patterns the run must
    // use. "10 1, 0 6*" loses its blanks and becomes "101,06*".
    QTest::newRow("administrator, all phones") << "ADMIN"
                                               << "secret"
                                               << "" << PhoneSelection::All << "";
    QTest::newRow("administrator, single phones")
        << "ADMIN"
        << "secret"
        << "10 1, 0 6*" << PhoneSelection::Single << "101,06*";
    QTest::newRow("limited account") << "CLERK"
                                     << "clerk"
                                     << "" << PhoneSelection::Single << "101,102";
}

void TestWindows::reportFillsTheWindowWithTheEngineResults()
{
    QFETCH(QString, username);
    QFETCH(QString, password);
    QFETCH(QString, typedPatterns);
    QFETCH(PhoneSelection, selection);
    QFETCH(QString, patterns);
    TestDataDir dir;
    addLimitedAccount(dir);
    storeMarchCalls(dir);
    RunningAnalyzer analyzer(dir);
    analyzer.logIn(username, password);
    setPeriod(analyzer, marchFirst, marchLast);
    auto *patternField = analyzer.child<QLineEdit>("E_User");
    if (!typedPatterns.isEmpty()) {
        analyzer.child<QRadioButton>("RB_Single_User")->click();
        patternField->setText(typedPatterns);
    }

    // The spy is made before the click, so a reportEnded that comes early is not missed.
    QSignalSpy ended(&analyzer.mainForm(), &TF_MainForm::reportEnded);
    analyzer.child<QToolButton>("B_Filter")->click();
    // The filter bar takes no input while the run goes on.
    QVERIFY(!analyzer.child<QWidget>("P_Filter")->isEnabled());
    QVERIFY(ended.wait(20000));
    QVERIFY(analyzer.child<QWidget>("P_Filter")->isEnabled());
    // The blanks and dashes are gone from the field, and the run took the
    // patterns as they are left.
    QCOMPARE(patternField->text(), patterns);
    const ReportFilter used = analyzer.mainForm().reportFilter();
    QCOMPARE(used.phones, selection);
    QCOMPARE(used.phonePatterns, patterns);

    ReportFilter filter;
    filter.dateFrom = marchFirst;
    filter.dateTo = marchLast;
    filter.phones = selection;
    filter.phonePatterns = patterns;
    const AnalysisResults expected = expectedResults(dir, filter);
    QVERIFY(expected.succeeded());
    // More than one detail row, so the grid comparisons below check real rows and not only a
    // single or empty list.
    QVERIFY(expected.HG_Details.rowCount() > 1);
    for (const ResultGrid grid : dashboardGrids) {
        QCOMPARE(shownTable(analyzer, grid), expected.grid(grid));
        QVERIFY(!analyzer.child<ResultGridView>(resultGridName(grid))->isHidden());
    }
    for (const auto &[name, text] : ResultTexts::labels(expected))
        QCOMPARE(analyzer.child<QLabel>(name)->text(), text);
    if (username == "CLERK") {
        // Every detail row of the limited account has 101 or 102 in column 5 or column 6 of the
        // call's texts.
        for (qsizetype row = 0; row < expected.HG_Details.rowCount(); ++row) {
            const QStringList call = expected.HG_Details.rowTexts(row);
            QVERIFY(QStringList({"101", "102"}).contains(call[5])
                    || QStringList({"101", "102"}).contains(call[6]));
        }
    }
    // The sections follow the rows of their grids.
    QCOMPARE(analyzer.child<QWidget>("P_Missed")->height(),
             SectionHeights::missedPanel(expected.HG_Missed.rowCount()));
    QCOMPARE(analyzer.child<QWidget>("P_Top_Incoming_Callers")->height(),
             SectionHeights::topCallersPanel(expected.HG_Top_Incoming_Callers.rowCount()));
}

void TestWindows::failedReportShowsTheDatabaseText()
{
    TestDataDir dir;
    RunningAnalyzer analyzer(dir);
    analyzer.logIn("ADMIN", "secret");
    // The Calls table is dropped after login, so the next run fails inside the database.
    execStatement(dir.callLog(), "drop table Calls");

    analyzer.calculateReport();
    const ShownMessage shown = RunningAnalyzer::takeMessage(&analyzer.mainForm());
    QCOMPARE(shown.title, QStringLiteral("Calculate Report"));
    QCOMPARE(shown.icon, QMessageBox::Critical);
    // The message carries the database's own text, and the filter bar is usable again after the
    // failure.
    QVERIFY2(shown.text.contains("no such table: Calls"), qPrintable(shown.text));
    QVERIFY(analyzer.child<QWidget>("P_Filter")->isEnabled());
}

void TestWindows::cancelledReportKeepsTheResultsBefore()
{
    TestDataDir dir;
    storeMarchCalls(dir);
    RunningAnalyzer analyzer(dir);
    analyzer.logIn("ADMIN", "secret");
    calculateMarchReport(analyzer);
    // The March details, copied before the long run starts.
    const GridTable before = shownTable(analyzer, ResultGrid::Details);

    // A run of a whole year of many calls, held in its middle and stopped there.
    {
        // Twenty thousand calls on 2 May, inserted in one transaction so that filling the table
        // stays quick.
        TransactionGuard transaction(dir.callLog());
        for (int call = 0; call < 20000; ++call)
            execStatement(dir.callLog(),
                          "insert into Calls (Call_ID, Call_Date, Call_Time, Call_Rings, "
                          "Call_Direction, Call_Caller, "
                          "Call_Dialed, Call_Pick_Up, Call_Duration) values (?, '2026/05/02', "
                          "'10:00:00', '1', '1', "
                          "'101', '0146000000', '', '00:01:00')",
                          {QString::number(1000 + call)});
        transaction.commit();
    }
    // The whole year takes in the March calls and the May calls, so the run has many calls to
    // count.
    setPeriod(analyzer, QDate(2026, 1, 1), QDate(2026, 12, 31));
    QSignalSpy ended(&analyzer.mainForm(), &TF_MainForm::reportEnded);
    // The gate holds the report session in the middle of its run. waitUntilHeld returns how many
    // calls were counted when it held, and a count strictly between 0 and 20000 shows the hold
    // came mid-way.
    RunGate gate(*analyzer.mainForm().findChild<ReportSession *>());
    analyzer.child<QToolButton>("B_Filter")->click();
    auto *cancel = analyzer.child<QPushButton>("B_Cancel_Report");
    QVERIFY(cancel->isVisible());
    const qint64 counted = gate.waitUntilHeld();
    QVERIFY(counted > 0 && counted < 20000);
    // Cancel is clicked while the run is held and the gate is released only afterwards, so the run
    // finds the cancel before it can finish.
    cancel->click();
    gate.release();
    QVERIFY(ended.wait(20000));
    QVERIFY(!cancel->isVisible());
    // The details are still the March results, so a cancelled run leaves the window as it was.
    QCOMPARE(shownTable(analyzer, ResultGrid::Details), before);
}

void TestWindows::everyPageReadsTheCurrentCallLog_data()
{
    QTest::addColumn<bool>("folderMadeLater");
    // A path typed and cancelled stays in the dialog; saved later without
    // an edit, it does not reopen the call log.
    QTest::newRow("path saved without an edit") << false;
    // The log path names no folder at the start: the call log beside the
    // program is the current one, also once that folder exists.
    QTest::newRow("folder made after the start") << true;
}

void TestWindows::everyPageReadsTheCurrentCallLog()
{
    QFETCH(bool, folderMadeLater);
    TestDataDir home;
    storeMarchCalls(home);
    TestDataDir other;
    // The other call log holds one call and an alert rule for 101. Reading from it would show one
    // detail row and that rule.
    storeCalls(
        other,
        {{"90", "2026/03/09", "10:00:00", "1", "0", "0611111111", "101", "101", "00:01:00"}});
    AlertRule rule;
    rule.phone = "101";
    rule.mail = "it@example.org";
    AlertRuleStore(other.callLog()).save(rule);
    const QTemporaryDir links;
    const QString laterFolder = links.filePath("logs");
    // In this row, LogPath names a folder that does not exist at the start. The folder appears
    // only later, as a link to the other call log.
    if (folderMadeLater)
        home.setParams({{"LogPath", laterFolder}});

    RunningAnalyzer analyzer(home);
    analyzer.logIn("ADMIN", "secret");
    auto *params = analyzer.mainForm().findChild<TF_Params *>();
    // The parameters window is given a free TCP port before it is opened and saved.
    params->setServicePort(freeTcpPort());
    if (folderMadeLater) {
        QVERIFY(QFile::link(other.path(), laterFolder));
    } else {
        // A path is typed and then cancelled. The window is opened again and saved without an
        // edit, and the stored LogPath becomes the typed path.
        analyzer.child<QToolButton>("B_Params")->click();
        QTRY_VERIFY(params->isVisible());
        analyzer.child<QLineEdit>("E_LogPath")->setText(other.path());
        analyzer.child<QToolButton>("B_Cancel")->click();
        analyzer.child<QToolButton>("B_Params")->click();
        QTRY_VERIFY(params->isVisible());
        analyzer.child<QToolButton>("B_Save")->click();
        QTRY_VERIFY(!params->isVisible());
        QCOMPARE(Params::load(home.params()).LogPath, other.path());
    }

    // The report and the alert rules come from the same file.
    calculateMarchReport(analyzer);
    // Eight rows is the home March report, not the single call of the other log.
    QCOMPARE(shownTable(analyzer, ResultGrid::Details).rowCount(), 8);
    analyzer.child<QTabWidget>("PageControl1")
        ->setCurrentWidget(analyzer.child<QWidget>("TS_Alerts"));
    const QAbstractItemModel *rules = analyzer.child<ResultGridView>("HG_Alerts")->model();
    // One row with an empty phone, not the other log's rule for 101, so the alert rules come from
    // the same call log as the report.
    QCOMPARE(rules->rowCount(), 1);
    QCOMPARE(rules->index(0, 0).data().toString(), QString());
}

// One site: no choice to make. Once calls of named sites arrive, the filter
// bar offers them after "All sites", and the report of one site is that
// site's, although the other site numbers its calls alike.
void TestWindows::siteChoiceOffersTheSitesOfTheCallLog()
{
    TestDataDir dir;
    storeMarchCalls(dir);
    RunningAnalyzer analyzer(dir);
    analyzer.logIn("ADMIN", "secret");
    auto *sites = analyzer.child<QComboBox>("CB_Site");
    // With every call on the unnamed site, the site panel is hidden and only "All sites" is
    // offered.
    QVERIFY(analyzer.child<QWidget>("P_Site")->isHidden());
    QCOMPARE(sites->count(), 1);
    QCOMPARE(sites->itemText(0), QStringLiteral("All sites"));

    // Calls 4 and 5 go to Paris and the rest to Lyon. A further Paris call reuses ID 1 with other
    // numbers.
    execStatement(dir.callLog(), "update Calls set Site = 'Paris' where Call_ID in ('4', '5')");
    execStatement(dir.callLog(), "update Calls set Site = 'Lyon' where Site = ''");
    execStatement(dir.callLog(),
                  "insert into Calls (Site, Call_ID, Call_Date, Call_Time, Call_Rings, "
                  "Call_Direction, Call_Caller, Call_Dialed, Call_Pick_Up, Call_Duration) "
                  "values ('Paris', '1', '2026/03/02', '09:15:00', '1', '0', '0299999999', "
                  "'205', '205', '00:09:00')");
    // The list of sites is refreshed by a run, not by the database update alone.
    calculateMarchReport(analyzer);
    QVERIFY(!analyzer.child<QWidget>("P_Site")->isHidden());
    QStringList offered;
    for (int item = 0; item < sites->count(); ++item)
        offered.append(sites->itemText(item));
    QCOMPARE(offered, (QStringList {"All sites", "Lyon", "Paris"}));
    QCOMPARE(analyzer.mainForm().reportFilter().site, QString());
    // Nine rows: the eight March calls and the added Paris call.
    QCOMPARE(shownTable(analyzer, ResultGrid::Details).rowCount(), 9);

    // Index 2 is Paris, after "All sites" and "Lyon".
    sites->setCurrentIndex(2);
    calculateMarchReport(analyzer);
    ReportFilter filter;
    filter.dateFrom = marchFirst;
    filter.dateTo = marchLast;
    filter.site = "Paris";
    const AnalysisResults paris = expectedResults(dir, filter);
    // Paris has three calls: 4, 5 and its own call 1.
    QCOMPARE(paris.detailsListed, 3);
    QCOMPARE(shownTable(analyzer, ResultGrid::Details), paris.HG_Details);
    QCOMPARE(shownTable(analyzer, ResultGrid::Stats), paris.HG_Stats);
    QCOMPARE(analyzer.child<QLabel>("L_Records")->text(), ResultTexts::records(*paris.records));

    // The choice stays through a language switch and a new list of sites.
    chooseLanguage(analyzer, "fr");
    QCOMPARE(sites->itemText(0), QStringLiteral("Tous les sites"));
    QCOMPARE(sites->currentText(), QStringLiteral("Paris"));
    chooseLanguage(analyzer, "de");
    QCOMPARE(sites->itemText(0), QStringLiteral("Alle Standorte"));
    // Renaming Lyon to Berlin changes the list on the next run, and the chosen Paris is still
    // current afterwards.
    execStatement(dir.callLog(), "update Calls set Site = 'Berlin' where Site = 'Lyon'");
    calculateMarchReport(analyzer);
    QCOMPARE(sites->itemText(1), QStringLiteral("Berlin"));
    QCOMPARE(sites->currentText(), QStringLiteral("Paris"));
    // The case ends with the interface back in English.
    chooseLanguage(analyzer, "en");
}

void TestWindows::sectionsFoldAndOpen()
{
    TestDataDir dir;
    storeMarchCalls(dir);
    RunningAnalyzer analyzer(dir);
    analyzer.logIn("ADMIN", "secret");
    auto *missed = analyzer.child<QWidget>("P_Missed");
    auto *expand = analyzer.child<QToolButton>("I_Missed_Expand");
    auto *collapse = analyzer.child<QToolButton>("I_Missed_Collapse");
    // Before a run the list holds its heading and one empty row.
    QCOMPARE(missed->height(), 2 * 21 + 42);
    QVERIFY(expand->isHidden());

    collapse->click();
    QCOMPARE(missed->height(), SectionHeights::collapsed);
    QVERIFY(!expand->isHidden());
    QVERIFY(collapse->isHidden());

    // A run gives a folded section its new height for when it opens.
    calculateMarchReport(analyzer);
    QCOMPARE(shownTable(analyzer, ResultGrid::Missed).rowCount(), 3);
    // A run does not open a folded section, but it does set the height the section takes once
    // opened.
    QCOMPARE(missed->height(), SectionHeights::collapsed);
    expand->click();
    // Three missed calls plus the heading give 4 × 21 + 42 = 126.
    QCOMPARE(missed->height(), 4 * 21 + 42);
    QVERIFY(!collapse->isHidden());
    QVERIFY(expand->isHidden());

    // The collapse images of the other pages fold the statistics.
    auto *stats = analyzer.child<QWidget>("P_Stats");
    QCOMPARE(stats->height(), SectionHeights::stats);
    // The collapse image on the details page folds the statistics panel, and the statistics' own
    // expand image opens it again.
    analyzer.child<QToolButton>("I_Details_Collapse")->click();
    QCOMPARE(stats->height(), SectionHeights::collapsed);
    QVERIFY(!analyzer.child<QToolButton>("I_Stats_Expand")->isHidden());
    analyzer.child<QToolButton>("I_Stats_Expand")->click();
    QCOMPARE(stats->height(), SectionHeights::stats);
}

void TestWindows::topCallersLegendsShowEveryEntry_data()
{
    // Each row sets how many top callers are listed and the grid font size. The larger font checks
    // that the legend still shows every entry.
    QTest::addColumn<int>("topCallers");
    QTest::addColumn<int>("gridFontSize");
    QTest::newRow("top 5") << 5 << 8;
    QTest::newRow("top 10") << 10 << 8;
    QTest::newRow("top 10, big") << 10 << 11;
    QTest::newRow("top 11, big") << 11 << 11;
}

void TestWindows::topCallersLegendsShowEveryEntry()
{
    QFETCH(int, topCallers);
    QFETCH(int, gridFontSize);
    TestDataDir dir;
    dir.setParams({{"Top_Callers", QString::number(topCallers)}});
    // Fifteen outside numbers calling in and fifteen extensions calling out,
    // each as many times as its number.
    QList<QStringList> calls;
    // Caller k calls in k times from 06123456 followed by k as two digits. Extension 200 + k calls
    // out k times. The IDs are k × 100 + n, and the same ID with a 9 added for each outgoing call.
    // No two callers tie, so the top-N lists are well defined.
    for (int caller = 1; caller <= 15; ++caller) {
        const QString number = QStringLiteral("06123456%1").arg(caller, 2, 10, QLatin1Char('0'));
        const QString extension = QString::number(200 + caller);
        for (int call = 0; call < caller; ++call) {
            const QString id = QString::number(caller * 100 + call);
            calls.append(
                {id, "2026/03/02", "09:00:00", "2", "0", number, "101", "101", "00:01:00"});
            calls.append({id + "9", "2026/03/02", "10:00:00", "0", "1", extension, "0146000000", "",
                          "00:01:00"});
        }
    }
    storeCalls(dir, calls);
    RunningAnalyzer analyzer(dir);
    analyzer.logIn("ADMIN", "secret");
    analyzer.mainForm().SetGridFontSize(gridFontSize);
    calculateMarchReport(analyzer);
    QCoreApplication::processEvents();

    for (const auto &[grid, chart] :
         {std::pair {ResultGrid::TopOutgoingCallers, "Chart_Top_Outgoing_Callers"},
          {ResultGrid::TopIncomingCallers, "Chart_Top_Incoming_Callers"}}) {
        const GridTable &table = shownTable(analyzer, grid);
        // The top N callers plus a final "Others..." row.
        QCOMPARE(table.rowCount(), topCallers + 1);
        QStringList entries;
        for (qsizetype row = 0; row < table.rowCount(); ++row)
            entries.append(table.text(row, 0));
        QCOMPARE(entries.last(), QStringLiteral("Others..."));
        // The legend entries in sight must match the grid's first column, in order. The check
        // retries while the chart lays itself out.
        QTRY_COMPARE(legendEntriesInSight(*analyzer.child<PieChartControl>(chart)), entries);
    }
}

void TestWindows::longListsScrollInsideTheirSection()
{
    TestDataDir dir;
    {
        TransactionGuard transaction(dir.callLog());
        // Fifteen hundred calls that rang, went unanswered and lasted nothing, all on 9 March. The
        // run reports each one as missed.
        for (int call = 0; call < 1500; ++call)
            execStatement(dir.callLog(),
                          "insert into Calls (Call_ID, Call_Date, Call_Time, Call_Rings, "
                          "Call_Direction, Call_Caller, "
                          "Call_Dialed, Call_Pick_Up, Call_Duration) values (?, '2026/03/09', "
                          "'10:00:00', '2', '0', "
                          "'0612345678', '101', '', '00:00:00')",
                          {QString::number(100 + call)});
        transaction.commit();
    }
    RunningAnalyzer analyzer(dir);
    analyzer.logIn("ADMIN", "secret");
    analyzer.child<QTabWidget>("PageControl1")
        ->setCurrentWidget(analyzer.child<QWidget>("TS_Dashboard"));
    calculateMarchReport(analyzer);

    QCOMPARE(shownTable(analyzer, ResultGrid::Missed).rowCount(), 1500);
    // The section stops growing at maxUnscrolledRows rows.
    QCOMPARE(analyzer.child<QWidget>("P_Missed")->height(),
             SectionHeights::missedPanel(maxUnscrolledRows));
    // The rows below scroll inside the grid.
    auto *missed = analyzer.child<ResultGridView>("HG_Missed");
    QTRY_VERIFY(missed->verticalScrollBar()->maximum() > 0);
}

void TestWindows::helpPageFollowsShowHelp()
{
    TestDataDir dir;
    // With Show_Help set, the help page is shown and current at the start.
    dir.setParams({{"Show_Help", true}});
    RunningAnalyzer analyzer(dir);
    analyzer.logIn("ADMIN", "secret");
    auto *pages = analyzer.child<QTabWidget>("PageControl1");
    QVERIFY(tabShown(analyzer, "TS_Help"));
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TS_Help"));
    QVERIFY(analyzer.child<QLabel>("L_Help_Welcome")
                ->text()
                .startsWith("Welcome in Holvex Call Ringledger for Avaya"));

    // Calculating from the help page shows the dashboard.
    analyzer.child<QToolButton>("B_Filter_Help")->click();
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TS_Dashboard"));
    QTRY_VERIFY(analyzer.child<QWidget>("P_Filter")->isEnabled());

    pages->setCurrentWidget(analyzer.child<QWidget>("TS_Help"));
    auto *always = analyzer.child<QCheckBox>("CB_Help");
    QVERIFY(always->isChecked());
    // Unticking the box stores Show_Help as false at once, without a separate save.
    always->click();
    QVERIFY(!Params::load(dir.params()).Show_Help);
    analyzer.child<QPushButton>("B_Close_Help")->click();
    QVERIFY(!tabShown(analyzer, "TS_Help"));
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TS_Dashboard"));
}

void TestWindows::longestCallsCaptionFollowsTheParameters()
{
    TestDataDir dir;
    dir.setParams({{"Top_Duration", "3"}});
    storeMarchCalls(dir);
    RunningAnalyzer analyzer(dir);
    analyzer.logIn("ADMIN", "secret");
    // The parameters window is given a free TCP port before it is opened and saved.
    analyzer.mainForm().findChild<TF_Params *>()->setServicePort(freeTcpPort());
    auto *caption = analyzer.child<QLabel>("L_Top_Duration");
    QCOMPARE(caption->text(), QStringLiteral("Top 3 longest duration calls:"));

    // A value typed and cancelled is the current one: the caption shows it
    // once the dialog has closed, and the next run lists that many calls.
    analyzer.child<QToolButton>("B_Params")->click();
    auto *topDuration = analyzer.child<QLineEdit>("E_Top_Duration");
    QTRY_VERIFY(topDuration->isVisible());
    // While the dialog is open, the typed value does not reach the caption.
    topDuration->setText("7");
    QCOMPARE(caption->text(), QStringLiteral("Top 3 longest duration calls:"));
    // Cancel makes 7 the value in use for the caption and the next run, but the stored value stays
    // 3.
    analyzer.child<QToolButton>("B_Cancel")->click();
    QCOMPARE(caption->text(), QStringLiteral("Top 7 longest duration calls:"));
    QCOMPARE(Params::load(dir.params()).Top_Duration, QStringLiteral("3"));
    calculateMarchReport(analyzer);
    QCOMPARE(shownTable(analyzer, ResultGrid::TopDuration).rowCount(), 7);
    QCOMPARE(caption->text(), QStringLiteral("Top 7 longest duration calls:"));

    // Saved, it is the caption's in every language.
    analyzer.child<QToolButton>("B_Params")->click();
    QTRY_VERIFY(topDuration->isVisible());
    topDuration->setText("5");
    // Saving stores 5. The French caption must carry 5 and differ from the English text.
    analyzer.child<QToolButton>("B_Save")->click();
    QCOMPARE(Params::load(dir.params()).Top_Duration, QStringLiteral("5"));
    chooseLanguage(analyzer, "fr");
    QVERIFY2(caption->text().contains(QLatin1Char('5')), qPrintable(caption->text()));
    QVERIFY(caption->text() != QStringLiteral("Top 5 longest duration calls:"));
}

void TestWindows::printPreviewReportsTheWindowAsItStands()
{
    TestDataDir dir;
    dir.setParams({{"Show_Help", true}});
    storeMarchCalls(dir);
    RunningAnalyzer analyzer(dir);
    analyzer.logIn("ADMIN", "secret");
    calculateMarchReport(analyzer);
    // The details sorted by caller, and phones typed while all phones are chosen.
    auto *details
        = static_cast<GridTableModel *>(analyzer.child<ResultGridView>("HG_Details")->model());
    // Column 5 of the details, sorted descending, so the report must take the window's row order.
    details->sort(5, Qt::DescendingOrder);
    // A phone is typed while All is chosen. The report header still names the typed text.
    analyzer.child<QLineEdit>("E_User")->setText("101");
    // The outgoing calls hidden on the day chart's legend.
    analyzer.child<BarChartControl>("Chart_Days")->setSeriesShown(1, false);
    auto *pages = analyzer.child<QTabWidget>("PageControl1");
    pages->setCurrentWidget(analyzer.child<QWidget>("TS_Dashboard"));

    analyzer.child<QToolButton>("B_Preview")->click();
    auto *options = analyzer.mainForm().findChild<TF_Print_Options *>();
    QVERIFY(options->isVisible());
    // The print options window is not modal, and it hides once the preview opens.
    QVERIFY(!options->isModal());
    // The details section is ticked, so the composed report contains a Detail band.
    options->checkBox(ReportSection::Details)->setChecked(true);
    options->findChild<QPushButton *>("B_Preview")->click();
    auto *preview = analyzer.mainForm().findChild<TF_Preview *>();
    QVERIFY(preview->isVisible());
    QVERIFY(!options->isVisible());

    // The report reads the window as it stands.
    auto *report = analyzer.mainForm().findChild<TF_Report *>();
    const std::shared_ptr<const ComposedReport> composed = report->generate(options->sections());
    const ReportDocument &document = composed->document();
    const auto headerTexts = [&] {
        QStringList texts;
        for (const ReportElement &element : document.pageHeader.elements)
            if (const auto *text = std::get_if<ReportText>(&element))
                texts.append(text->text);
        return texts;
    };
    QVERIFY(headerTexts().contains("Caller / Dialed: 101"));
    QVERIFY(headerTexts().contains("From: 01/03/2026 To: 31/03/2026"));
    // The details are the last list, before the charts.
    const auto lastList
        = std::find_if(document.bands.rbegin(), document.bands.rend(),
                       [](const ReportBand &band) { return band.kind == ReportBandKind::Detail; });
    QVERIFY(lastList != document.bands.rend());
    const ReportBand &lines = *lastList;
    // The band prints as many rows as the sorted model holds, and its first row matches the
    // model's first row in columns 0 to 8.
    QCOMPARE(lines.printCount(), details->rowCount());
    for (int column = 0; column < 9; ++column)
        QCOMPARE(lines.source->text(0, column), details->table().text(0, column));
    // The charts are pictures of the window's: the day chart without the
    // series its legend hides, the hour chart with every series.
    const auto chartHolds = [&](const BarChartControl *chart, int series) {
        const QString title
            = chart->objectName() == "Chart_Days" ? "Chart by day" : "Chart by hour";
        const auto band = std::find_if(
            document.bands.begin(), document.bands.end(), [&](const ReportBand &candidate) {
                const auto *text = std::get_if<ReportText>(&candidate.elements.front());
                return text && text->text == title;
            });
        const QImage &picture = std::get<ReportPicture>(band->elements.back()).image;
        const SeriesColour colour = chart->barChart().series[series].colour;
        for (int y = 0; y < picture.height(); y += 2)
            for (int x = 0; x < picture.width(); x += 2)
                if (picture.pixelColor(x, y) == QColor(colour.red, colour.green, colour.blue))
                    return true;
        return false;
    };
    const auto *days = analyzer.child<BarChartControl>("Chart_Days");
    const auto *hours = analyzer.child<BarChartControl>("Chart_Hours");
    // The day chart keeps series 0 and loses hidden series 1. The hour chart still draws series 1.
    QVERIFY(chartHolds(days, 0));
    QVERIFY(!chartHolds(days, 1));
    QVERIFY(chartHolds(hours, 1));

    // Back from the preview, the activation runs again: the help page comes
    // to the front as at the start.
    preview->close();
    analyzer.mainForm().activateWindow();
    QTRY_COMPARE(pages->currentWidget()->objectName(), QStringLiteral("TS_Help"));
}

void TestWindows::languageSwitchRetranslatesOpenWindows()
{
    TestDataDir dir;
    storeMarchCalls(dir);
    RunningAnalyzer analyzer(dir);
    // The rule for every missed call is stored before login, so the Alerts page lists it.
    AlertRule missedCalls;
    missedCalls.phone = QString(AlertRule::missedCallPhone);
    missedCalls.mail = "reception@example.com";
    AlertRuleStore(dir.callLog()).save(missedCalls);
    analyzer.logIn("ADMIN", "secret");
    calculateMarchReport(analyzer);
    analyzer.child<QTabWidget>("PageControl1")
        ->setCurrentWidget(analyzer.child<QWidget>("TS_Alerts"));
    analyzer.child<QToolButton>("B_About")->click();
    auto *aboutVersion = analyzer.child<QLabel>("L_Version_Caption");
    QTRY_VERIFY(aboutVersion->isVisible());
    auto *filter = analyzer.child<QToolButton>("B_Filter");
    auto *details = analyzer.child<QLabel>("L_Details");
    auto *pages = analyzer.child<QTabWidget>("PageControl1");
    const QString englishDetails = details->text();
    // Eight March calls in the details count.
    QCOMPARE(englishDetails, QStringLiteral("Calls details: (8)"));

    chooseLanguage(analyzer, "fr");
    QCOMPARE(aboutVersion->text(), QStringLiteral("Version :"));
    QCOMPARE(filter->toolTip(), QStringLiteral("Calculer le rapport"));
    QCOMPARE(pages->tabText(0), QStringLiteral("Tableau de bord"));
    // The label text is translated, but the count of eight stays.
    QVERIFY(details->text() != englishDetails);
    QVERIFY(details->text().contains("(8)"));
    const auto *stats = analyzer.child<ResultGridView>("HG_Stats")->model();
    QCOMPARE(stats->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nombre d'appels"));
    QCOMPARE(stats->index(0, 0).data().toString(), QStringLiteral("Entrant"));
    // The rule of every missed call is named in the language in use, not as stored.
    const auto *rules = analyzer.child<ResultGridView>("HG_Alerts")->model();
    QCOMPARE(rules->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Numéro de téléphone"));
    QCOMPARE(rules->index(0, 0).data().toString(), QStringLiteral("Appel manqué"));
    // The menu ticks the language in use, and the choice is remembered.
    const QList<QAction *> entries = analyzer.child<QMenu>("Language1")->actions();
    // Only the French entry is ticked.
    for (const QAction *entry : entries)
        QCOMPARE(entry->isChecked(), entry->data().toString() == "fr");
    // A new InterfaceLanguage on the same translations reads the stored choice, "fr".
    QCOMPARE(InterfaceLanguage(TRANSLATIONS_DIR).currentLanguage(), QStringLiteral("fr"));

    chooseLanguage(analyzer, "en");
    QCOMPARE(aboutVersion->text(), QStringLiteral("Version:"));
    QCOMPARE(filter->toolTip(), QStringLiteral("Calculate Report"));
    QCOMPARE(details->text(), englishDetails);
    QCOMPARE(stats->index(0, 0).data().toString(), QStringLiteral("Incoming"));
    QCOMPARE(rules->index(0, 0).data().toString(), QStringLiteral("Missed call"));
}

void TestWindows::noTextIsCutInAnyLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "en";
    QTest::newRow("French") << "fr";
    QTest::newRow("German") << "de";
}

void TestWindows::noTextIsCutInAnyLanguage()
{
    QFETCH(QString, language);
    TestDataDir dir;
    storeMarchCalls(dir);
    RunningAnalyzer analyzer(dir);
    TF_MainForm &main = analyzer.mainForm();
    analyzer.logIn("ADMIN", "secret");
    calculateMarchReport(analyzer);
    const auto click = [&](const char *button) { analyzer.child<QToolButton>(button)->click(); };
    // Every window shown once in English, then switched as the user does,
    // and looked at in its smallest size.
    const auto showSmallest = [](QWidget *window) {
        window->show();
        // Each window is reduced to its minimum size, where texts are most likely to be cut.
        window->resize(window->minimumSize());
        QCoreApplication::processEvents();
    };
    const QList<QWidget *> windows {
        main.findChild<TF_AboutBox *>(), main.findChild<TF_Params *>(),
        main.findChild<TF_Users *>(),    main.findChild<TF_Calls *>(),
        main.findChild<TF_Import *>(),   main.findChild<TF_Print_Options *>()};
    // Each window is shown once in English and hidden again before the switch, so its English
    // layout exists when it retranslates.
    for (QWidget *window : windows) {
        window->show();
        QCoreApplication::processEvents();
        window->hide();
    }
    chooseLanguage(analyzer, language);

    showSmallest(&main);
    auto *pages = analyzer.child<QTabWidget>("PageControl1");
    // Every page of the tab widget is checked, because the cut texts of hidden pages would be
    // skipped.
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        QCoreApplication::processEvents();
        QCOMPARE(cutTexts(main), QStringList());
    }
    pages->setCurrentIndex(0);
    // The parameters, users and About windows are opened, and the call window is given call 3, so
    // they hold the texts a user meets.
    click("B_Params");
    click("B_Users");
    click("B_About");
    main.findChild<TF_Calls *>()->ShowCallId("3");
    for (QWidget *window : windows) {
        showSmallest(window);
        // On failure, the message names the window and lists its cut texts.
        QVERIFY2(cutTexts(*window).isEmpty(),
                 qPrintable(window->objectName() + QStringLiteral(": ")
                            + cutTexts(*window).join(QStringLiteral(", "))));
        window->hide();
    }
    // The main form's tool button opens the print options. The push button found next is the one
    // in the options window, because the main form's control of that name is a tool button.
    click("B_Preview");
    analyzer.child<QPushButton>("B_Preview")->click();
    auto *preview = main.findChild<TF_Preview *>();
    QTRY_VERIFY(preview->isVisible());
    // showNormal leaves any maximized or full-screen state, so the resize to the minimum size
    // takes effect.
    preview->showNormal();
    showSmallest(preview);
    QCOMPARE(cutTexts(*preview), QStringList());
    preview->close();
}

void TestWindows::placementIsStoredAtCloseAndAppliedAtStart_data()
{
    // Each row gives the grid size chosen before exit, the size stored at close and the size used
    // at the next start.
    QTest::addColumn<int>("chosenSize");
    QTest::addColumn<int>("storedSize");
    QTest::addColumn<int>("sizeAtStart");

    QTest::newRow("big") << 11 << 11 << 11;
    QTest::newRow("normal") << 8 << 8 << 8;
    // 9 is stored as chosen, but the next start uses 8. Of the rows shown, only 8 and 11 are kept
    // as they are.
    QTest::newRow("another size counts as normal") << 9 << 9 << 8;
}

void TestWindows::placementIsStoredAtCloseAndAppliedAtStart()
{
    QFETCH(int, chosenSize);
    QFETCH(int, storedSize);
    QFETCH(int, sizeAtStart);
    TestDataDir dir;
    const QRect placed(70, 60, 1100, 800);
    {
        RunningAnalyzer analyzer(dir);
        analyzer.logIn("ADMIN", "secret");
        // Without stored placement, the main form opens at 1020 × 863 with grid font size 8.
        QCOMPARE(analyzer.mainForm().size(), QSize(1020, 863));
        QCOMPARE(analyzer.child<ResultGridView>("HG_Stats")->gridFontSize(), 8);
        analyzer.mainForm().move(placed.topLeft());
        analyzer.mainForm().resize(placed.size());
        analyzer.mainForm().SetGridFontSize(chosenSize);
        // Exit stores the placement as the window stands and hides the main form.
        analyzer.child<QToolButton>("B_Exit")->click();
        QVERIFY(!analyzer.mainForm().isVisible());
    }
    const QSettings stored(m_settings->iniFile(true), QSettings::IniFormat);
    // The placement and the size are stored under this group in the INI file of the case's
    // settings directory.
    const QString key = "SOFTWARE/Holvex/Pbxtally/";
    QCOMPARE(stored.value(key + "Left").toInt(), placed.x());
    QCOMPARE(stored.value(key + "Top").toInt(), placed.y());
    QCOMPARE(stored.value(key + "Width").toInt(), placed.width());
    QCOMPARE(stored.value(key + "Height").toInt(), placed.height());
    QCOMPARE(stored.value(key + "Size").toInt(), storedSize);

    RunningAnalyzer next(dir);
    QCOMPARE(next.mainForm().pos(), placed.topLeft());
    QCOMPARE(next.mainForm().size(), placed.size());
    QCOMPARE(next.child<ResultGridView>("HG_Details")->gridFontSize(), sizeAtStart);
    // The page panel's font takes the same point size as the grids.
    QCOMPARE(next.child<QWidget>("P_Pages")->font().pointSize(), sizeAtStart);
    // The left dashboard column takes half the window.
    QCOMPARE(next.child<QWidget>("ScrollBox_Left")->width(), placed.width() / 2);
    // The first column of the alerts grid is 115 pixels wide after the start.
    QCOMPARE(next.child<ResultGridView>("HG_Alerts")->columnWidth(0), 115);
}

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
