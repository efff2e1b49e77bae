/*
 * Tests the parameters dialog against a real analyzer data module on a temporary directory. Each
 * case builds a ParamsWindow, which prepares the directory, creates the module, builds the dialog
 * over a CurrentParams and points the dialog's service commands at a local receiver. Tests find
 * controls by object name, type into them and click buttons. They then compare three places: the
 * record reloaded from disk, the CurrentParams the analysis reads, and the commands the receiver
 * got. Message boxes the dialog opens are found among its children and accepted so the case can go
 * on.
 */
#include "settings/currentparams.h"
#include "settings/tf_params.h"
#include "settingsfixture.h"
#include "shared/database.h"
#include "shared/params.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// A country name that matches no Country row the tests insert, used where the dialog must fall
// back.
const QString atlantis = QStringLiteral("Atlantis");

// Replaces the installation's countries by a few known rows.
void useCountries(TestDataDir &dir, const QString &mobileRows)
{
    // Both tables are emptied first so only the rows given here remain; mobileRows is a raw SQL
    // values list such as ('France', '6') and is appended to the insert as it stands.
    execStatement(dir.callLog(), QStringLiteral("delete from Mobile"));
    execStatement(dir.callLog(), QStringLiteral("delete from Country"));
    execStatement(dir.callLog(),
                  QStringLiteral("insert into Mobile (Country, Prefix) values ") + mobileRows);
    // The Country rows are fixed in this order, which localCountryAndMobilePrefixes compares as
    // names Luxembourg, France, Belgium and codes 352, 33, 32.
    execStatement(dir.callLog(),
                  QStringLiteral("insert into Country (Country, Country_Code) values "
                                 "('Luxembourg', '352'), ('France', '33'), ('Belgium', '32')"));
}

// The parameters dialog of an analyzer on its own data directory, editing
// the current parameters and sending its commands to a receiver of the test.
struct ParamsWindow
{
    // Members are built in declaration order, not in this list's order: receiver, data, current,
    // then dialog. So prepare runs and the data module is created before the dialog reads it.
    explicit ParamsWindow(const std::function<void(TestDataDir &)> &prepare = {})
        : data(prepare)
        , dialog(data.dataMod, current)
    {
        // Service commands go to the receiver's port, so commandsBeforeMarker can see what the
        // dialog sent.
        dialog.setServicePort(receiver.port());
    }

    // Each accessor stops the whole run through control() when the dialog has no child of that
    // type and name.
    QLineEdit &edit(const char *name) { return control<QLineEdit>(dialog, name); }
    QComboBox &combo(const char *name) { return control<QComboBox>(dialog, name); }
    QCheckBox &check(const char *name) { return control<QCheckBox>(dialog, name); }
    // QAbstractButton covers push and tool buttons alike, so any button name works here.
    void click(const char *name) { control<QAbstractButton>(dialog, name).click(); }

    // Reads the record back from the data directory's params file, apart from what the dialog or
    // CurrentParams hold in memory.
    Params stored() const { return Params::load(data.dir.params()); }

    // Shows the dialog with the three fields a test message needs.
    void openWithMailFields()
    {
        // The dialog is opened before typing, so these edits count as made while it is shown.
        dialog.open();
        edit("E_Mail_Server").setText("127.0.0.1");
        edit("E_Mail_From").setText("pbx@example.org");
        edit("E_Mail_To").setText("it@example.org");
    }

    // Sends a command of the test's own and waits for it: every command the
    // dialog sent before has arrived by then, and nothing more.
    QList<QByteArray> commandsBeforeMarker()
    {
        // The dialog itself never sends this one.
        dialog.SendServiceCommand(ControlCommand::Port);
        // qWaitFor processes events and polls until the newest closed connection is the marker, or
        // gives up after its default timeout. The result relies on the receiver listing
        // connections in the order they closed.
        if (!QTest::qWaitFor([this] {
                const QList<QByteArray> closed = receiver.closedConnections();
                return !closed.isEmpty() && closed.constLast() == "SERVICE PORT\r\n";
            }))
            return {"(marker not received)"};
        QList<QByteArray> commands = receiver.closedConnections();
        // Drops the marker itself; an empty result means the dialog sent nothing.
        commands.removeLast();
        return commands;
    }

    // Declared first, so its port exists when the constructor passes it on. It is destroyed last,
    // after the dialog.
    CollectorStandIn receiver;
    AnalyzerData data;
    CurrentParams current;
    // Last member: built after, and destroyed before, the module and the CurrentParams it refers
    // to.
    TF_Params dialog;
};

} // namespace

// The parameters dialog: what it loads into the current parameters at
// creation, what it leaves there for the analysis, and how it saves.
class TestParams : public QObject
{
    Q_OBJECT

private slots:
    void loadsTheRecordIntoTheControls();
    void localCountryAndMobilePrefixes_data();
    void localCountryAndMobilePrefixes();
    void analysisReadsWhatTheDialogLeftEvenAfterCancel();
    void savesInOrderAndTellsTheService();
    void testMailSavesThenAsksForTheTestMessage();
    void testMailWithAMissingFieldOnlyTells_data();
    void testMailWithAMissingFieldOnlyTells();
    void fieldsTakeNoMoreThanTheirLimit_data();
    void fieldsTakeNoMoreThanTheirLimit();
    void noCallAlertFieldsLoadAndSave();
    void refusedValueSavesNothing_data();
    void refusedValueSavesNothing();
    void callLogReopenedOnlyWhenItsPlaceMayHaveChanged_data();
    void callLogReopenedOnlyWhenItsPlaceMayHaveChanged();
    void callLogMissingAtTheNewPathShowsTheDatabaseText();
    void unreadableCountryTablesAreReported();
    void folderBrowserSetsTheLogPath();
    void focusedFieldsAreHighlighted();
    void languageChangeKeepsTheChosenGridSize();
    void languageChangeWidensTheOffText();
};

void TestParams::loadsTheRecordIntoTheControls()
{
    // Every field the dialog shows gets a distinct stored value, so a control that reads the wrong
    // key fails its compare. Flags and the return window are given as ints, the rest as text.
    ParamsWindow window([](TestDataDir &dir) {
        dir.setParams({{"LogPath", ""},
                       {"Internal_Nbr_Asterisk", "4"},
                       {"Answering_Machine", "Voice Mail"},
                       {"Prefix", "0"},
                       {"IntlCode", "00"},
                       {"Top_Duration", "12"},
                       {"Top_Callers", "7"},
                       {"Show_0_Rings", 1},
                       {"Country", "France"},
                       {"Show_Local_Country", 0},
                       {"Mail_Server", "mail.example.org"},
                       {"Mail_Port", "587"},
                       {"Mail_From", "pbx@example.org"},
                       {"Mail_To", "it@example.org"},
                       {"Show_Help", 0},
                       {"Return_Window", 48},
                       {"Mail_Security", "starttls"},
                       {"Mail_User", "alerts"},
                       {"Mail_Password", "Secret pw"},
                       {"Mail_Accept_Self_Signed", 1}});
    });
    // An empty LogPath shows the program's own folder, ending with a separator.
    QCOMPARE(window.edit("E_LogPath").text(), window.data.dataMod.location().programDir());
    // programDir() is compared whole above; this also pins the trailing separator, which the saved
    // LogPath keeps as well.
    QVERIFY(window.edit("E_LogPath").text().endsWith(u'/'));
    QCOMPARE(window.edit("E_Internal_Numbers").text(), "4");
    QCOMPARE(window.edit("E_Answering_Machine").text(), "Voice Mail");
    QCOMPARE(window.edit("E_Prefix").text(), "0");
    QCOMPARE(window.edit("E_Intl_Code").text(), "00");
    QCOMPARE(window.edit("E_Top_Duration").text(), "12");
    QCOMPARE(window.edit("E_Top_Callers").text(), "7");
    QVERIFY(window.check("CB_Show_0_Rings").isChecked());
    QCOMPARE(window.combo("CB_Country").currentText(), "France");
    QVERIFY(!window.check("CB_Show_Local_Country").isChecked());
    QCOMPARE(window.edit("E_Mail_Server").text(), "mail.example.org");
    QCOMPARE(window.edit("E_Mail_Port").text(), "587");
    QCOMPARE(window.edit("E_Mail_From").text(), "pbx@example.org");
    QCOMPARE(window.edit("E_Mail_To").text(), "it@example.org");
    QVERIFY(!window.check("CB_Help").isChecked());
    // The security combo keeps the record's word as item data and shows a label for it, so both
    // are checked.
    QCOMPARE(window.combo("CB_Mail_Security").currentData().toString(), "starttls");
    QCOMPARE(window.combo("CB_Mail_Security").currentText(), "STARTTLS");
    QCOMPARE(window.edit("E_Mail_User").text(), "alerts");
    QCOMPARE(window.edit("E_Mail_Password").text(), "Secret pw");
    // The password is loaded as stored but shown masked.
    QCOMPARE(window.edit("E_Mail_Password").echoMode(), QLineEdit::Password);
    QVERIFY(window.check("CHB_Mail_Accept_Self_Signed").isChecked());
    auto *returnWindow = window.dialog.findChild<QSpinBox *>("E_Return_Window");
    QCOMPARE(returnWindow->value(), 48);
    // Creating the dialog already fills CurrentParams, before the dialog is ever shown.
    QVERIFY(!window.current.params().Show_Help);
    QCOMPARE(window.current.params().Top_Duration, "12");
    // The whole Country table, in table order.
    const CountryList &countries = window.current.countryTables().countries;
    // Only sizes are compared: every Country row is loaded, and codes pair one-to-one with names.
    QCOMPARE(countries.names.size(), window.data.dir.count("Country"));
    QCOMPARE(countries.codes.size(), countries.names.size());

    // Saving writes the folder shown, and the return window and the mail
    // security as changed.
    returnWindow->setValue(6);
    QComboBox &security = window.combo("CB_Mail_Security");
    // findData selects by the stored word, independent of the label's language.
    security.setCurrentIndex(security.findData("tls"));
    window.edit("E_Mail_Port").setText("465");
    window.check("CHB_Mail_Accept_Self_Signed").setChecked(false);
    window.click("B_Save");
    QCOMPARE(window.stored().Mail_Security, "tls");
    // The password was not touched and passes through the save unchanged.
    QCOMPARE(window.stored().Mail_Password, "Secret pw");
    QVERIFY(!window.stored().Mail_Accept_Self_Signed);
    QCOMPARE(window.stored().LogPath, window.data.dataMod.location().programDir());
    QCOMPARE(window.stored().Return_Window, 6);
    // The saved return window also reaches the analysis settings, not just the file.
    QCOMPARE(window.current.analysisSettings().Return_Window, 6);
}

void TestParams::localCountryAndMobilePrefixes_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("mobileRows");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("prefixes");

    // France's entry has blanks and a trailing comma; the expected list 6, 61, 62 shows that each
    // entry is trimmed and empty ones dropped.
    const QString rows = "('Luxembourg', '6'), ('France', '6, 61 ,62,'), ('Belgium', '4')";
    QTest::newRow("exact name, blanks and a trailing comma")
        << "France" << rows << "France" << QStringList {"6", "61", "62"};
    // The box shows the table's form of the name, but prefixes need the exact name.
    QTest::newRow("name in other letter case") << "FRANCE" << rows << "France" << QStringList();
    // An unknown stored name selects the first table row, Luxembourg, and gives no prefixes, since
    // no Mobile row names Atlantis.
    QTest::newRow("unknown country: the first entry")
        << atlantis << rows << "Luxembourg" << QStringList();
    // Two Mobile rows for France: only the later one, '7,', gives the prefixes, so rows are not
    // merged.
    QTest::newRow("later matching row wins") << "France"
                                             << "('France', '6'), ('France', '7,')"
                                             << "France" << QStringList {"7"};
    // With no Mobile rows, the box keeps the stored text even though it names no Country row.
    QTest::newRow("no Mobile rows: the stored text stays")
        << atlantis << QString() << atlantis << QStringList();
}

void TestParams::localCountryAndMobilePrefixes()
{
    QFETCH(QString, stored);
    QFETCH(QString, mobileRows);
    QFETCH(QString, shown);
    QFETCH(QStringList, prefixes);

    // Captures the fetched row by reference; the lambda runs inside the ParamsWindow constructor,
    // before the data module is created.
    ParamsWindow window([&](TestDataDir &dir) {
        dir.setParams({{"Country", stored}});
        if (mobileRows.isEmpty()) {
            // An empty mobileRows would leave the insert with no values, so a throwaway row is
            // inserted and then deleted again.
            useCountries(dir, "('x', '1')");
            execStatement(dir.callLog(), "delete from Mobile");
        } else {
            useCountries(dir, mobileRows);
        }
    });
    const QComboBox &country = window.combo("CB_Country");
    QCOMPARE(country.currentText(), shown);
    // In the no-Mobile row the shown text is not one of the items, so only the edit text is
    // compared.
    if (!mobileRows.isEmpty())
        QCOMPARE(country.itemText(country.currentIndex()), shown);
    // The prefixes reach both the country tables and the analysis settings. The analysis country
    // is what the box shows, not the stored text.
    QCOMPARE(window.current.countryTables().mobile.prefixes, prefixes);
    QCOMPARE(window.current.analysisSettings().MobilePrefixes, prefixes);
    QCOMPARE(window.current.analysisSettings().Country, shown);
    QCOMPARE(window.current.countryTables().countries.names,
             QStringList({"Luxembourg", "France", "Belgium"}));
    QCOMPARE(window.current.countryTables().countries.codes, QStringList({"352", "33", "32"}));
}

void TestParams::analysisReadsWhatTheDialogLeftEvenAfterCancel()
{
    ParamsWindow window;
    // Snapshot of the record, used later to prove that Cancel wrote nothing to disk.
    const Params before = window.stored();
    QSignalSpy changed(&window.current, &CurrentParams::changed);
    window.dialog.open();
    window.edit("E_Top_Callers").setText("42");
    window.edit("E_Top_Duration").setText("9");
    window.edit("E_Intl_Code").setText("1");
    window.edit("E_Answering_Machine").setText("Voicemail");
    // Each flag is flipped from its stored value, so it changes whatever the record held.
    window.check("CB_Show_0_Rings").setChecked(!before.Show_0_Rings);
    window.check("CB_Show_Local_Country").setChecked(!before.Show_Local_Country);
    window.check("CB_Help").setChecked(!before.Show_Help);
    // Typing tells nobody: those who show a value learn of it once, at the close.
    QCOMPARE(changed.count(), 0);
    // Cancel hides the dialog yet keeps the edited values in CurrentParams, and changed fires
    // exactly once.
    window.click("B_Cancel");
    QVERIFY(!window.dialog.isVisible());
    QCOMPARE(changed.count(), 1);

    // Params equality compares the reloaded record with the snapshot taken before any edit.
    QVERIFY(window.stored() == before);
    // The analysis sees every edited field despite Cancel, both through its settings and through
    // params().
    const AnalysisSettings settings = window.current.analysisSettings();
    QCOMPARE(settings.Top_Callers, "42");
    QCOMPARE(settings.Top_Duration, "9");
    QCOMPARE(window.current.params().Top_Duration, "9");
    QCOMPARE(settings.IntlCode, "1");
    QCOMPARE(window.current.params().IntlCode, "1");
    QCOMPARE(settings.Answering_Machine, "Voicemail");
    QCOMPARE(settings.Show_0_Rings, !before.Show_0_Rings);
    QCOMPARE(settings.Show_Local_Country, !before.Show_Local_Country);
    QCOMPARE(window.current.params().Show_Local_Country, !before.Show_Local_Country);
    QCOMPARE(window.current.params().Show_Help, !before.Show_Help);

    // Showing the dialog again reloads nothing; closing it unchanged tells nobody.
    window.dialog.open();
    // The controls still hold 42, so showing the dialog did not refill them from the record.
    QCOMPARE(window.edit("E_Top_Callers").text(), "42");
    window.click("B_Cancel");
    // A second close with no edits leaves the count at one.
    QCOMPARE(changed.count(), 1);
}

void TestParams::savesInOrderAndTellsTheService()
{
    // A known one-row Mobile table, so the save does not depend on the installation's country
    // data.
    ParamsWindow window([](TestDataDir &dir) { useCountries(dir, "('Belgium', '4')"); });
    QSignalSpy sizes(&window.dialog, &TF_Params::gridFontSizeChosen);
    // setMainGridFontSize selects the combo entry for a size: 8 shows Normal and 9 shows Big. The
    // last call sets 8 again, so the choice starts at Normal.
    window.dialog.setMainGridFontSize(8);
    QCOMPARE(window.combo("CB_Grid_Font_Size").currentText(), "Normal");
    window.dialog.setMainGridFontSize(9);
    QCOMPARE(window.combo("CB_Grid_Font_Size").currentText(), "Big");
    window.dialog.setMainGridFontSize(8);
    window.dialog.open();

    window.edit("E_Internal_Numbers").setText("3");
    window.edit("E_Prefix").setText("9");
    window.edit("E_Top_Callers").setText("15");
    // A country not in the list is written as typed.
    window.combo("CB_Country").setEditText("Ruritania");
    window.edit("E_Mail_Port").setText("465");
    window.check("CB_Help").setChecked(false);
    // Choosing index 1 and saving makes the dialog emit one gridFontSizeChosen carrying 11.
    window.combo("CB_Grid_Font_Size").setCurrentIndex(1);
    // The spy starts after all edits, so its single count comes from the save alone.
    QSignalSpy changed(&window.current, &CurrentParams::changed);
    window.click("B_Save");

    QVERIFY(!window.dialog.isVisible());
    // One save tells those who show a value once.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(window.current.params().Top_Callers, "15");
    const Params stored = window.stored();
    QCOMPARE(stored.Internal_Nbr_Asterisk, "3");
    QCOMPARE(stored.Prefix, "9");
    QCOMPARE(stored.Top_Callers, "15");
    QCOMPARE(stored.Country, "Ruritania");
    QCOMPARE(stored.Mail_Port, "465");
    QVERIFY(!stored.Show_Help);
    // Service_Port was not edited and is saved as 9000.
    QCOMPARE(stored.Service_Port, "9000");
    // The data module's copy follows the record.
    QVERIFY(window.data.dataMod.T_Params() == stored);
    QCOMPARE(sizes.count(), 1);
    QCOMPARE(sizes.constFirst().constFirst().toInt(), 11);
    // After the save, the dialog sends exactly one command to the service, HX-PARAMS.
    QCOMPARE(window.commandsBeforeMarker(), QList<QByteArray>({"HX-PARAMS\r\n"}));
}

void TestParams::testMailSavesThenAsksForTheTestMessage()
{
    ParamsWindow window;
    window.openWithMailFields();
    // The button saves first and then asks for the message. The receiver gets HX-PARAMS and
    // HX-TEST in that order, the dialog stays open, and no message box appears.
    window.click("B_Test_Mail");

    // QTRY_COMPARE keeps processing events until both commands have arrived.
    QTRY_COMPARE(window.receiver.closedConnections(),
                 QList<QByteArray>({"HX-PARAMS\r\n", "HX-TEST\r\n"}));
    QVERIFY(window.dialog.isVisible());
    QVERIFY(!openMessageBox(window.dialog));
    // The mail fields typed before the click were written to the record by the button.
    QCOMPARE(window.stored().Mail_To, "it@example.org");
    QCOMPARE(window.stored().Mail_Server, "127.0.0.1");
}

void TestParams::testMailWithAMissingFieldOnlyTells_data()
{
    QTest::addColumn<QString>("emptyField");
    QTest::newRow("server") << "E_Mail_Server";
    QTest::newRow("from") << "E_Mail_From";
    QTest::newRow("to") << "E_Mail_To";
}

void TestParams::testMailWithAMissingFieldOnlyTells()
{
    QFETCH(QString, emptyField);
    ParamsWindow window;
    const Params before = window.stored();
    window.openWithMailFields();
    // Clearing any one of the three fields is enough for the refusal.
    window.edit(qPrintable(emptyField)).clear();
    window.click("B_Test_Mail");

    QMessageBox *box = openMessageBox(window.dialog);
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), "Send Test Mail");
    QCOMPARE(box->icon(), QMessageBox::Critical);
    // The same text names all three fields, whichever one is empty.
    QCOMPARE(box->text(), "You must fill in \"Mail Server\", \"Mail From\" & \"Mail To\" fields.");
    box->accept();
    QVERIFY(window.dialog.isVisible());
    // Nothing is saved and no command is sent, so the check happens before any save.
    QVERIFY(window.stored() == before);
    QCOMPARE(window.commandsBeforeMarker(), QList<QByteArray>());
}

void TestParams::fieldsTakeNoMoreThanTheirLimit_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("kept");
    // Each row types seven digits; kept is what the field's limit lets through, from two digits up
    // to five for the mail port.
    QTest::newRow("internal numbers") << "E_Internal_Numbers"
                                      << "12";
    QTest::newRow("top duration") << "E_Top_Duration"
                                  << "123";
    QTest::newRow("top callers") << "E_Top_Callers"
                                 << "123";
    QTest::newRow("prefix") << "E_Prefix"
                            << "12";
    QTest::newRow("international code") << "E_Intl_Code"
                                        << "12";
    QTest::newRow("mail port: five digits") << "E_Mail_Port"
                                            << "12345";
}

void TestParams::fieldsTakeNoMoreThanTheirLimit()
{
    QFETCH(QString, field);
    QFETCH(QString, kept);
    ParamsWindow window;
    // Shown, so keyClicks reaches the edit as typing would.
    window.dialog.show();
    QLineEdit &edit = window.edit(qPrintable(field));
    // Cleared first so the loaded value does not count against the limit.
    edit.clear();
    QTest::keyClicks(&edit, "1234567");
    QCOMPARE(edit.text(), kept);
}

void TestParams::refusedValueSavesNothing_data()
{
    QTest::addColumn<QVariantHash>("stored");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    // named is the part of the error text that must appear. stored presets the record, and typed
    // goes into field when field is not empty.
    QTest::addColumn<QString>("named");

    // A stored value over its limit is shown whole, not silently cut.
    QTest::newRow("stored top duration over its limit")
        << QVariantHash {{"Top_Duration", "1000"}} << QString() << QString() << "Top duration";
    // Each row breaks one rule; an empty field means the preset record alone is refused at save.
    QTest::newRow("mail port above 65535") << QVariantHash() << "E_Mail_Port"
                                           << "70000"
                                           << "Mail port";
    QTest::newRow("mail port not a number") << QVariantHash() << "E_Mail_Port"
                                            << "smtp"
                                            << "Mail port";
    QTest::newRow("mail user without a password") << QVariantHash() << "E_Mail_User"
                                                  << "alerts"
                                                  << "Mail password";
    // A preset pair can be refused even though each value alone would pass.
    QTest::newRow("tls on the plain port 25")
        << QVariantHash {{"Mail_Security", "tls"}, {"Mail_Port", "25"}} << QString() << QString()
        << "Mail security: port 25";
    // A word another program wrote is shown as it stands, and refused.
    QTest::newRow("stored security word unknown")
        << QVariantHash {{"Mail_Security", "ssl"}} << QString() << QString()
        << "Mail security: \"ssl\"";
    // The broken collector port comes with a typed mail server, and the refusal names the
    // collector port.
    QTest::newRow("mail server set, collector port broken")
        << QVariantHash {{"Service_Port", "x9000"}} << "E_Mail_Server"
        << "127.0.0.1"
        << "Collector port";
    QTest::newRow("business hours not a time") << QVariantHash() << "E_Business_Hours_From"
                                               << "8h"
                                               << "Business hours from";
    // An end of 07:00 is refused as earlier than the start.
    QTest::newRow("business hours ending before they begin")
        << QVariantHash() << "E_Business_Hours_To"
        << "07:00"
        << "Business hours to";
    QTest::newRow("business days as names") << QVariantHash() << "E_Business_Days"
                                            << "Mon-Fri"
                                            << "Business days";
    // Alert minutes are set while the record names no recipient.
    QTest::newRow("no-call alert without a recipient")
        << QVariantHash {{"No_Call_Alert_Minutes", 30}} << QString() << QString()
        << "No-call alert";
}

// The no-call alert's fields show the record and write what they show.
void TestParams::noCallAlertFieldsLoadAndSave()
{
    // The mail server and recipient are set so that alert minutes are accepted, and each
    // business-hours field holds a distinct value.
    ParamsWindow window([](TestDataDir &dir) {
        dir.setParams({{"Mail_Server", "mail.example.org"},
                       {"Mail_To", "it@example.org"},
                       {"No_Call_Alert_Minutes", 45},
                       {"Business_Hours_From", "07:30"},
                       {"Business_Hours_To", "19:00"},
                       {"Business_Days", "123456"}});
    });
    auto *minutes = window.dialog.findChild<QSpinBox *>("E_No_Call_Alert_Minutes");
    QVERIFY(minutes);
    QCOMPARE(minutes->value(), 45);
    QCOMPARE(window.edit("E_Business_Hours_From").text(), "07:30");
    QCOMPARE(window.edit("E_Business_Hours_To").text(), "19:00");
    QCOMPARE(window.edit("E_Business_Days").text(), "123456");

    window.dialog.open();
    minutes->setValue(0);
    // Zero shows the special text Off instead of a number and is saved as 0.
    QCOMPARE(minutes->text(), "Off");
    // 24:00 and all seven day digits are accepted and saved as typed.
    window.edit("E_Business_Hours_To").setText("24:00");
    window.edit("E_Business_Days").setText("1234567");
    window.click("B_Save");
    QVERIFY(!window.dialog.isVisible());
    const Params stored = window.stored();
    QCOMPARE(stored.No_Call_Alert_Minutes, 0);
    // The start was not edited and is written as it was loaded.
    QCOMPARE(stored.Business_Hours_From, "07:30");
    QCOMPARE(stored.Business_Hours_To, "24:00");
    QCOMPARE(stored.Business_Days, "1234567");
}

void TestParams::refusedValueSavesNothing()
{
    QFETCH(QVariantHash, stored);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, named);

    ParamsWindow window([&](TestDataDir &dir) { dir.setParams(stored); });
    const Params before = window.stored();
    window.dialog.open();
    // Unrelated edits are made too, so a partial save would show up in the record.
    window.edit("E_Answering_Machine").setText("Voicemail");
    window.check("CB_Help").setChecked(!before.Show_Help);
    if (!field.isEmpty())
        window.edit(qPrintable(field)).setText(typed);
    window.click("B_Save");

    QMessageBox *box = openMessageBox(window.dialog);
    QVERIFY(box);
    QCOMPARE(box->icon(), QMessageBox::Critical);
    QCOMPARE(box->windowTitle(), "Save Parameters");
    // QVERIFY2 prints the whole message when the named part is missing.
    QVERIFY2(box->text().contains(named), qPrintable(box->text()));
    box->accept();
    QVERIFY(window.dialog.isVisible());
    // Neither the file nor the data module's copy changes, and no command reaches the service.
    QVERIFY(window.stored() == before);
    QVERIFY(window.data.dataMod.T_Params() == before);
    QCOMPARE(window.commandsBeforeMarker(), QList<QByteArray>());
}

void TestParams::callLogReopenedOnlyWhenItsPlaceMayHaveChanged_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("reopened");
    // Only edits made while the dialog is shown to the answering machine or the log path make the
    // save reopen the call log; top callers does not.
    QTest::newRow("nothing edited") << QString() << false;
    QTest::newRow("top callers edited") << "E_Top_Callers" << false;
    QTest::newRow("answering machine edited") << "E_Answering_Machine" << true;
    QTest::newRow("log path edited") << "E_LogPath" << true;
}

void TestParams::callLogReopenedOnlyWhenItsPlaceMayHaveChanged()
{
    QFETCH(QString, field);
    QFETCH(bool, reopened);
    ParamsWindow window;
    // Edits before the dialog is shown do not count.
    window.edit("E_Answering_Machine").setText("Before");
    // The connection name identifies the open call log: a reopening gives a new name.
    const QString connection = window.data.dataMod.Conn_Logs().connectionName();
    window.dialog.open();
    if (!field.isEmpty()) {
        QLineEdit &edit = window.edit(qPrintable(field));
        // The log path gets the data directory itself, where the call log exists, so the reopening
        // succeeds; the other fields get 12.
        edit.setText(field == "E_LogPath" ? window.data.dir.path() : QStringLiteral("12"));
    }
    window.click("B_Save");
    QVERIFY(!openMessageBox(window.dialog));
    QCOMPARE(window.data.dataMod.Conn_Logs().connectionName() != connection, reopened);
    // In every row the call log is open after the save.
    QVERIFY(window.data.dataMod.Conn_Logs().isOpen());
}

void TestParams::callLogMissingAtTheNewPathShowsTheDatabaseText()
{
    ParamsWindow window;
    // An empty directory holds no call log file, so the reopening after the save fails.
    const QTemporaryDir empty;
    window.dialog.open();
    window.edit("E_LogPath").setText(empty.path());
    window.click("B_Save");

    QMessageBox *box = openMessageBox(window.dialog);
    QVERIFY(box);
    // The error text shows the database's own message, which includes the file name.
    QVERIFY2(box->text().contains("Pbxtally.mdb"), qPrintable(box->text()));
    box->accept();
    // The record is written; the steps after the reopening do not run.
    QCOMPARE(window.stored().LogPath, empty.path());
    QVERIFY(window.dialog.isVisible());
    // The call log stays closed, and no HX-PARAMS is sent.
    QVERIFY(!window.data.dataMod.Conn_Logs().isOpen());
    QCOMPARE(window.commandsBeforeMarker(), QList<QByteArray>());
}

void TestParams::unreadableCountryTablesAreReported()
{
    // A parent window is given so the error box, opened while the dialog is being built, can be
    // found as its child.
    QWidget mainWindow;
    // Dropping Mobile makes reading the country tables fail during the dialog's construction.
    AnalyzerData data([](TestDataDir &dir) { execStatement(dir.callLog(), "drop table Mobile"); });
    CurrentParams current;
    TF_Params dialog(data.dataMod, current, &mainWindow);
    QMessageBox *box = openMessageBox(mainWindow);
    QVERIFY(box);
    QVERIFY2(box->text().contains("Mobile"), qPrintable(box->text()));
    QCOMPARE(box->icon(), QMessageBox::Critical);
    box->accept();
    // The dialog is still built: the prefixes stay empty and the analysis country is the stored
    // one.
    QVERIFY(current.countryTables().mobile.prefixes.isEmpty());
    QCOMPARE(current.analysisSettings().Country, data.dataMod.T_Params().Country);
}

void TestParams::folderBrowserSetsTheLogPath()
{
    ParamsWindow window;
    // A second data directory to point the log path at.
    const TestDataDir other;
    window.dialog.open();
    // The space bar in the path opens the browser as the button does.
    QLineEdit &logPath = window.edit("E_LogPath");
    logPath.setFocus();
    QTest::keyClick(&logPath, Qt::Key_Space);
    // The browser is a child of the dialog created by the key press, and the same object is reused
    // by the button further down.
    auto *browser = window.dialog.findChild<QFileDialog *>();
    QVERIFY(browser);
    QTRY_VERIFY(browser->isVisible());
    QCOMPARE(browser->windowTitle(), "Select Folder to log files");
    QCOMPARE(browser->labelText(QFileDialog::LookIn), "Plase select folder");
    // It opens at the filesystem root and picks directories, not files.
    QCOMPARE(browser->directory().absolutePath(), QDir::rootPath());
    QCOMPARE(browser->fileMode(), QFileDialog::Directory);

    // Emitting fileSelected acts as the user's choice; the dialog appends a separator to the
    // folder it puts in the field.
    emit browser->fileSelected(other.path());
    browser->hide();
    QCOMPARE(logPath.text(), other.path() + u'/');

    window.click("B_Save");
    QCOMPARE(window.stored().LogPath, other.path() + u'/');
    // Saving moves the module's call log to Pbxtally.mdb in the chosen folder and opens the
    // connection there.
    QCOMPARE(window.data.dataMod.callLogFile(), other.file("Pbxtally.mdb"));
    QVERIFY(window.data.dataMod.Conn_Logs().databaseName().contains(other.file("Pbxtally.mdb")));

    // Cancelled, it changes nothing.
    window.dialog.open();
    window.click("B_Browse_Path");
    QTRY_VERIFY(browser->isVisible());
    // Rejecting the browser leaves the field as it was.
    browser->reject();
    QCOMPARE(logPath.text(), other.path() + u'/');
}

void TestParams::focusedFieldsAreHighlighted()
{
    ParamsWindow window;
    window.dialog.show();
    // Focus moves only within the active window, so the dialog is activated and the test waits for
    // it.
    QApplication::setActiveWindow(&window.dialog);
    QVERIFY(QTest::qWaitForWindowActive(&window.dialog));
    // The dialog's Base color is what an unfocused field shows.
    const QColor plain = window.dialog.palette().color(QPalette::Base);
    QLineEdit &logPath = window.edit("E_LogPath");
    QComboBox &country = window.combo("CB_Country");
    QLineEdit &mailPort = window.edit("E_Mail_Port");

    logPath.setFocus();
    QTRY_VERIFY(logPath.hasFocus());
    // A focused field takes this highlight as its Base color; focusing the next one returns the
    // previous field to plain.
    QCOMPARE(logPath.palette().color(QPalette::Base), QColor(217, 237, 247));
    country.setFocus();
    QTRY_VERIFY(country.hasFocus());
    QCOMPARE(country.palette().color(QPalette::Base), QColor(217, 237, 247));
    QCOMPARE(logPath.palette().color(QPalette::Base), plain);
    // The mail port edit is not highlighted when focused, and focusing it clears the country's
    // highlight.
    mailPort.setFocus();
    QTRY_VERIFY(mailPort.hasFocus());
    QCOMPARE(mailPort.palette().color(QPalette::Base), plain);
    QCOMPARE(country.palette().color(QPalette::Base), plain);
}

void TestParams::languageChangeKeepsTheChosenGridSize()
{
    ParamsWindow window;
    // Sizes 9 and 11 both show Big; this choice must survive retranslation.
    window.dialog.setMainGridFontSize(11);
    QComboBox &sizes = window.combo("CB_Grid_Font_Size");
    // Texts not listed come back empty, which Qt treats as untranslated, so they keep their source
    // form.
    TextTranslator translator({{"TF_Params/Parameters", "Paramètres"},
                               {"TF_Params/Normal", "Normale"},
                               {"TF_Params/Big", "Grande"},
                               {"TF_Params/TLS on connect", "TLS dès la connexion"}});
    QCoreApplication::installTranslator(&translator);
    // processEvents delivers the LanguageChange event that the dialog retranslates on.
    QCoreApplication::processEvents();
    QCOMPARE(window.dialog.windowTitle(), "Paramètres");
    QCOMPARE(sizes.currentText(), "Grande");
    QCOMPARE(sizes.itemText(0), "Normale");
    QComboBox &security = window.combo("CB_Mail_Security");
    // The item is found by its data, because its label has changed.
    QCOMPARE(security.itemText(security.findData("tls")), "TLS dès la connexion");

    QSignalSpy chosen(&window.dialog, &TF_Params::gridFontSizeChosen);
    window.dialog.open();
    window.click("B_Save");
    QCOMPARE(chosen.count(), 1);
    // The save after retranslation still emits 11, so the size is not read back from the
    // translated label.
    QCOMPARE(chosen.constFirst().constFirst().toInt(), 11);

    QCoreApplication::removeTranslator(&translator);
    // Removing the translator brings back the source texts, and the choice still shows Big.
    QCoreApplication::processEvents();
    QCOMPARE(window.dialog.windowTitle(), "Parameters");
    QCOMPARE(sizes.currentText(), "Big");
}

// A spin box whose special text grows with the language must grow too,
// else French shows "activée" of "Désactivée": the opposite of what it says.
void TestParams::languageChangeWidensTheOffText()
{
    ParamsWindow window;
    window.dialog.open();
    auto *minutes = window.dialog.findChild<QSpinBox *>(QStringLiteral("E_No_Call_Alert_Minutes"));
    QVERIFY(minutes);
    // A fresh record has the alert at 0, so the special text is showing.
    QCOMPARE(minutes->value(), 0);
    // A translation much longer than the source text Off.
    TextTranslator translator({{"TF_Params/Off", "Désactivée pour de bon"}});
    QCoreApplication::installTranslator(&translator);
    QCoreApplication::processEvents();
    QCOMPARE(minutes->text(), QStringLiteral("Désactivée pour de bon"));
    // QTRY polls while layouts settle; if the box stays narrower than its hint, the message prints
    // both widths.
    QTRY_VERIFY2(
        minutes->width() >= minutes->sizeHint().width(),
        qPrintable(
            QStringLiteral("%1 < %2").arg(minutes->width()).arg(minutes->sizeHint().width())));
    // The translator is a local object, so it is removed before it goes out of scope.
    QCoreApplication::removeTranslator(&translator);
    window.dialog.close();
}

// The factory that main passes to runTestClasses.
std::unique_ptr<QObject> newTestParams()
{
    return std::make_unique<TestParams>();
}

#include "tst_params.moc"
