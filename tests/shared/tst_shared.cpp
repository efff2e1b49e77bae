/*
 * Exercises the shared layer of the program with Qt Test: text splitting, a two-level settings
 * store, the data module that opens the parameters and call-log databases, installation of a new
 * data directory, password hashing and logins, parsing of dates, times, durations and whole
 * numbers, the collector's control words, parameter rules and saving, alert rules, user accounts
 * and call-direction codes. Most slots build a throwaway data directory through TestDataDir or
 * QTemporaryDir, so each starts from its own files and leaves nothing behind. Each data-driven
 * slot pairs a _data function that adds columns and rows with a body that fetches them under the
 * same names. initTestCase runs before every other slot and sets the hashing cost the later slots
 * rely on.
 */
#include "shared/alertrules.h"
#include "shared/calldirection.h"
#include "shared/calltexts.h"
#include "shared/collectorprotocol.h"
#include "shared/database.h"
#include "shared/datamod.h"
#include "shared/failure.h"
#include "shared/installation.h"
#include "shared/passwordhash.h"
#include "shared/registry.h"
#include "shared/splittext.h"
#include "shared/sqlitehandle.h"
#include "shared/users.h"
#include "support/testdatadir.h"

#include <QSettings>
#include <QSqlQuery>
#include <QtTest>

#include <sqlite3.h>

// Each private slot is one test case that QTest runs in declaration order; a slot whose name ends
// in _data supplies the rows for the slot of the same name without the suffix, and QTest calls the
// body once per row.
class TestShared : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void splitText_data();
    void splitText();
    void registryValues_data();
    void registryValues();
    void registryPrefersTheUsersValue();
    void registryRefusesOtherTypes();
    void callLogLocation_data();
    void callLogLocation();
    void dataModuleEmptiesMarkerFile();
    void olderParamsFileGainsTheReturnWindow();
    void missingDatabaseFails();
    void integersReadBackAlikeQuotedOrNot();
    void textComparesIgnoreCase();
    void initRefusesToOverwrite();
    void installationData();
    void passwordHash();
    void callTexts_data();
    void callTexts();
    void wholeNumbers_data();
    void wholeNumbers();
    void controlCommands_data();
    void controlCommands();
    void paramsRoundTrip();
    void portRule_data();
    void portRule();
    void paramsRefusedWriteNothing_data();
    void paramsRefusedWriteNothing();
    void alertRulesRoundTrip();
    void usersRoundTripAndLogin();
    void loginReplacesOldPasswordForms_data();
    void loginReplacesOldPasswordForms();
    void emptyFileIsNotADatabase_data();
    void emptyFileIsNotADatabase();
    void readingWritesNothing();
    void directionCodes();
    void connectionsWithoutMutex();
};

namespace {

// Quotes of both kinds and commas, the characters a statement built by hand
// would trip over.
QString awkward(const QString &base)
{
    // Round-trip tests store this and compare what comes back with the same string, so any quoting
    // that mangles it, or a statement that ends early at the quote and the double dash, shows as a
    // mismatch or a failure.
    return base + QStringLiteral(" O'Neil, \"q\" ');--");
}

} // namespace

void TestShared::initTestCase()
{
    // Installations made here without TestDataDir need cheap hashes too.
    PasswordHash::setIterationsForTesting(1000);
}

// The rows pin down the splitting rules: items are trimmed of blanks and control characters, empty
// inner and leading items are kept, one trailing empty or blank item is dropped, and empty text
// gives no items. Example: ",," splits into three empty pieces, the last is dropped, and two empty
// strings remain.
void TestShared::splitText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("inner empty item kept") << "a,,b" << QStringList {"a", "", "b"};
    QTest::newRow("final empty item dropped") << "a,b," << QStringList {"a", "b"};
    QTest::newRow("leading empty item") << ",a" << QStringList {"", "a"};
    QTest::newRow("empty text") << "" << QStringList {};
    QTest::newRow("blanks and controls trimmed") << " a\t, b \r\n" << QStringList {"a", "b"};
    QTest::newRow("blank last item dropped") << "a,  " << QStringList {"a"};
    QTest::newRow("no separator") << "  abc " << QStringList {"abc"};
    QTest::newRow("only separators") << ",," << QStringList {"", ""};
}

void TestShared::splitText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    // The comma is passed as the separator; the expected list comes straight from the row.
    QCOMPARE(SplitText(text, u','), items);
}

namespace {

// Points both stores of the registry helpers into a temporary directory; a
// machine store that cannot be written lies below a plain file.
class RegistryStores
{
public:
    // Opening blocker for writing creates an empty regular file. A machine directory placed below
    // it can never be created, because one part of its path is a file, so writes to the machine
    // scope fail and the helpers have to fall back to the user scope.
    explicit RegistryStores(bool machineWritable)
    {
        QFile blocker(m_dir.filePath(QStringLiteral("blocker")));
        blocker.open(QIODevice::WriteOnly);
        machineDir = machineWritable ? m_dir.filePath(QStringLiteral("machine"))
                                     : blocker.fileName() + QStringLiteral("/machine");
        userDir = m_dir.filePath(QStringLiteral("user"));
        // QSettings::setPath changes the INI location for its scope in the whole process; RegInit
        // runs after both scopes point into this object's temporary directory, and each slot
        // builds its own RegistryStores, so no slot sees another slot's values.
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, machineDir);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, userDir);
        RegInit();
    }

    // The INI file that QSettings uses below a scope path for the program's organization and
    // application; the tests open it directly to seed values or to check what the helpers wrote.
    static QString file(const QString &dir) { return dir + QStringLiteral("/Holvex/Pbxtally.ini"); }

    QString machineDir;
    QString userDir;

private:
    QTemporaryDir m_dir;
};

// registryValues shows that a value written under this backslash key lands at the slash-separated
// path in the INI file, and that a key with or without the closing backslash names the same place.
const QString placementKey = QStringLiteral("\\SOFTWARE\\Holvex\\Pbxtally\\");

} // namespace

void TestShared::registryValues_data()
{
    QTest::addColumn<bool>("machineWritable");
    QTest::newRow("machine store") << true;
    QTest::newRow("user store where the machine's cannot be written") << false;
}

void TestShared::registryValues()
{
    // Both rows run the same steps; only the store that is expected to receive the writes differs.
    QFETCH(bool, machineWritable);
    const RegistryStores stores(machineWritable);
    // Nothing is stored yet, so the default 17 comes back.
    QCOMPARE(RegReadInteger(placementKey, QStringLiteral("Left"), 17), 17);
    QVERIFY(RegWriteInteger(placementKey, QStringLiteral("Left"), -40));
    QCOMPARE(RegReadInteger(placementKey, QStringLiteral("Left"), 17), -40);
    // A key that did not exist is created by the write.
    QVERIFY(RegWriteInteger(QStringLiteral("\\SOFTWARE\\Other"), QStringLiteral("Size"), 11));
    // Written without the closing backslash and read with it: both spellings reach the same value,
    // 11.
    QCOMPARE(RegReadInteger(QStringLiteral("\\SOFTWARE\\Other\\"), QStringLiteral("Size"), 8), 11);
    // Size exists only under the other key, so the program's key still returns the default 8.
    QCOMPARE(RegReadInteger(placementKey, QStringLiteral("Size"), 8), 8);

    // The write lands in the machine file when that store can be written, otherwise in the user
    // file.
    const QString written
        = RegistryStores::file(machineWritable ? stores.machineDir : stores.userDir);
    QSettings store(written, QSettings::IniFormat);
    QCOMPARE(store.value(QStringLiteral("SOFTWARE/Holvex/Pbxtally/Left")).toInt(), -40);
    // The user file exists only when the machine store was refused, so a writable machine store
    // leaves the user scope untouched.
    QCOMPARE(QFile::exists(RegistryStores::file(stores.userDir)), !machineWritable);
}

void TestShared::registryPrefersTheUsersValue()
{
    const RegistryStores stores(true);
    QSettings machine(RegistryStores::file(stores.machineDir), QSettings::IniFormat);
    machine.setValue(QStringLiteral("SOFTWARE/Holvex/Pbxtally/Top"), 5);
    machine.setValue(QStringLiteral("SOFTWARE/Holvex/Pbxtally/Width"), 800);
    // sync writes the change to disk before the helpers read the file, as QSettings may otherwise
    // keep it in memory only.
    machine.sync();
    QSettings user(RegistryStores::file(stores.userDir), QSettings::IniFormat);
    user.setValue(QStringLiteral("SOFTWARE/Holvex/Pbxtally/Top"), 9);
    user.sync();
    // Top is set in both stores and the user's 9 wins over the machine's 5, while Width exists
    // only in the machine store and 800 comes from there: the lookup falls through for each value,
    // not for the store as a whole.
    QCOMPARE(RegReadInteger(placementKey, QStringLiteral("Top"), 0), 9);
    QCOMPARE(RegReadInteger(placementKey, QStringLiteral("Width"), 0), 800);
}

void TestShared::registryRefusesOtherTypes()
{
    const RegistryStores stores(true);
    QSettings machine(RegistryStores::file(stores.machineDir), QSettings::IniFormat);
    machine.setValue(QStringLiteral("SOFTWARE/Holvex/Pbxtally/Width"), QStringLiteral("wide"));
    machine.sync();
    try {
        // A stored text that is not an integer is reported as a Failure that names the value,
        // instead of coming back as the default 0.
        RegReadInteger(placementKey, QStringLiteral("Width"), 0);
        QFAIL("a text value was read as an integer");
    } catch (const Failure &failure) {
        QCOMPARE(failure.text(), QStringLiteral("Invalid data type for 'Width'"));
    }
}

void TestShared::callLogLocation_data()
{
    QTest::addColumn<ProgramRole>("role");
    QTest::addColumn<QString>("logPath"); // "@" stands for an existing other directory
    QTest::addColumn<bool>("usesLogPath");
    // With "@" the body stores the other directory with a closing slash; with "@-" it stores the
    // same directory without one. Only the role, and whether LogPath is empty or names an existing
    // directory, decide which directory is used.
    QTest::newRow("analyzer, existing LogPath") << ProgramRole::Analyzer << "@" << true;
    QTest::newRow("analyzer, LogPath without closing separator")
        << ProgramRole::Analyzer << "@-" << true;
    QTest::newRow("analyzer, empty LogPath") << ProgramRole::Analyzer << "" << false;
    QTest::newRow("analyzer, LogPath that does not exist")
        << ProgramRole::Analyzer << "/nonexistent/x/" << false;
    QTest::newRow("collector ignores LogPath") << ProgramRole::Collector << "@" << false;
}

void TestShared::callLogLocation()
{
    QFETCH(ProgramRole, role);
    QFETCH(QString, logPath);
    QFETCH(bool, usesLogPath);
    TestDataDir home;
    TestDataDir other;
    QString stored = logPath;
    if (logPath.startsWith(u'@'))
        stored = logPath == QLatin1String("@") ? other.path() + u'/' : other.path();
    home.setParams({{QStringLiteral("LogPath"), stored}});

    // DataLocation combines the role and the home directory; DataModuleCreate opens the
    // connections, after which callLogDir is known.
    TF_DataMod dataMod(DataLocation(role, home.path()));
    dataMod.DataModuleCreate();
    // The expected directory always ends in exactly one slash, whichever form was stored, and is
    // the home directory for an empty or missing LogPath or for the collector.
    const QString expected = (usesLogPath ? other.path() : home.path()) + u'/';
    QCOMPARE(dataMod.callLogDir(), expected);
    // The call-log connection must be open whichever directory was chosen.
    QVERIFY(dataMod.Conn_Logs().isOpen());
}

void TestShared::olderParamsFileGainsTheReturnWindow()
{
    TestDataDir home;
    // A parameters file made before the return window and the secure mail
    // settings existed.
    const QStringList added {"Return_Window", "Mail_Security", "Mail_User", "Mail_Password",
                             "Mail_Accept_Self_Signed"};
    // Dropping these columns from a new file gives the layout of a file made before they existed.
    for (const QString &column : added)
        execStatement(home.params(),
                      QStringLiteral("alter table Params drop column %1").arg(column));
    // A value other than the default, which the upgrade must keep.
    execStatement(home.params(), QStringLiteral("update Params set Top_Callers = '7'"));
    // Asked on the data module's own connection, which reads the file's schema as it is.
    const auto columns = [](const TF_DataMod &dataMod) {
        QSqlQuery query = execStatement(
            dataMod.Conn_Params(), QStringLiteral("select name from pragma_table_info('Params')"));
        QStringList names;
        while (query.next())
            names.append(query.value(0).toString());
        return names;
    };
    // The values the added columns must have when they are absent or just added: the default
    // return window, security "none", empty user and password, and self-signed certificates
    // refused.
    const auto hasDefaults = [](const Params &params) {
        return params.Return_Window == Params::defaultReturnWindow
            && params.Mail_Security == QStringLiteral("none") && params.Mail_User.isEmpty()
            && params.Mail_Password.isEmpty() && !params.Mail_Accept_Self_Signed;
    };

    // A reader takes the defaults and leaves the file as it is.
    TF_DataMod reader(DataLocation(ProgramRole::Analyzer, home.path()));
    // openForReading must use the defaults without adding the columns to the file.
    reader.openForReading();
    QVERIFY(hasDefaults(reader.T_Params()));
    for (const QString &column : added)
        QVERIFY(!columns(reader).contains(column));

    // A writer adds the columns with their defaults, every other value kept.
    for (int start = 0; start < 2; ++start) {
        TF_DataMod writer(DataLocation(ProgramRole::Analyzer, home.path()));
        writer.DataModuleCreate();
        QVERIFY(hasDefaults(writer.T_Params()));
        QCOMPARE(writer.T_Params().Top_Callers, QStringLiteral("7"));
        for (const QString &column : added)
            QVERIFY2(columns(writer).contains(column), qPrintable(column));
    }
}

void TestShared::dataModuleEmptiesMarkerFile()
{
    TestDataDir home;
    // Leftover content is put in the marker file first, so an emptied file proves that
    // DataModuleCreate truncated it.
    QFile marker(home.file(QStringLiteral("Pbxtally.txt")));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.write("left over");
    marker.close();
    TF_DataMod dataMod(DataLocation(ProgramRole::Analyzer, home.path()));
    dataMod.DataModuleCreate();
    QCOMPARE(QFileInfo(marker.fileName()).size(), 0);
    // The parameters were still loaded after the marker was emptied.
    QCOMPARE(dataMod.T_Params().IntlCode, QStringLiteral("00"));
}

void TestShared::missingDatabaseFails()
{
    QTemporaryDir empty;
    TF_DataMod dataMod(DataLocation(ProgramRole::Analyzer, empty.path()));
    try {
        // With no data files in the directory, DataModuleCreate must throw a Failure whose text
        // names the file and carries SQLite's own open error.
        dataMod.DataModuleCreate();
        QFAIL("a missing database file was opened");
    } catch (const Failure &failure) {
        QVERIFY2(failure.text().contains(QLatin1String("Pbxtally.dat")),
                 qPrintable(failure.text()));
        QVERIFY2(failure.text().contains(QLatin1String("unable to open database file")),
                 qPrintable(failure.text()));
    }
    // Nothing may be created in passing.
    QVERIFY(!QFile::exists(empty.filePath(QStringLiteral("Pbxtally.dat"))));
}

void TestShared::integersReadBackAlikeQuotedOrNot()
{
    TestDataDir dir;
    execStatement(dir.callLog(),
                  QStringLiteral("insert into Calls (Call_ID, Call_Rings, Call_Direction) "
                                 "values ('a', 7, 2), ('b', '7', '2')"));
    execStatement(dir.callLog(),
                  QStringLiteral("insert into Users (Username, Admin) values ('U', '0')"));
    QCOMPARE(dir.rows(QStringLiteral("select Call_Rings, Call_Direction from Calls")),
             (QList<QStringList> {{"7", "2"}, {"7", "2"}}));
    // The count of 2 shows that both rows match a comparison written with the quoted '2' and the
    // bare 7, whichever form each was inserted in.
    QCOMPARE(dir.rows(QStringLiteral(
                 "select count(*) from Calls where Call_Direction = '2' and Call_Rings = 7")),
             (QList<QStringList> {{"2"}}));
    // The name stored as 'U' is found with 'u', and the Admin stored as the text '0' reads back as
    // false.
    QSqlQuery admin = execStatement(dir.callLog(),
                                    QStringLiteral("select Admin from Users where Username = 'u'"));
    QVERIFY(admin.next());
    QCOMPARE(admin.value(0).toBool(), false);
}

void TestShared::textComparesIgnoreCase()
{
    TestDataDir dir;
    execStatement(dir.callLog(),
                  QStringLiteral("insert into Calls (Call_ID, Call_Date, Call_Time, Call_Caller) "
                                 "values ('ab', '2026/01/02', '10:00:00', 'Sales (205)')"));
    // Both the equality and the IN test match despite the different letter case, so a count of 1
    // shows text comparisons on these columns ignore case.
    QCOMPARE(dir.rows(QStringLiteral("select count(*) from Calls where Call_ID = 'AB' "
                                     "and Call_Caller in ('SALES (205)')")),
             (QList<QStringList> {{"1"}}));
}

void TestShared::initRefusesToOverwrite()
{
    QTemporaryDir dir;
    // A first, complete installation in an empty directory.
    createDataDirectory(dir.path(), {QStringLiteral("pw"), QString()});
    const QString callLog = dir.filePath(QStringLiteral("Pbxtally.mdb"));
    // The call log's bytes are saved before the second run, to prove afterwards that the refused
    // run changed nothing.
    const QByteArray before = [&] {
        QFile file(callLog);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    try {
        createDataDirectory(dir.path(), {QStringLiteral("other"), QString()});
        QFAIL("an existing installation was overwritten");
    } catch (const Failure &failure) {
        QVERIFY2(failure.text().contains(QLatin1String("already exists")),
                 qPrintable(failure.text()));
    }
    QFile after(callLog);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);

    // Only one of the two files present: still refused, and the other is not made.
    QTemporaryDir half;
    QFile params(half.filePath(QStringLiteral("Pbxtally.dat")));
    QVERIFY(params.open(QIODevice::WriteOnly));
    params.close();
    // An empty Pbxtally.dat alone is enough for a refusal, and Pbxtally.mdb must not be made on
    // the way.
    QVERIFY_THROWS_EXCEPTION(Failure, createDataDirectory(half.path(), {}));
    QVERIFY(!QFile::exists(half.filePath(QStringLiteral("Pbxtally.mdb"))));
}

void TestShared::installationData()
{
    TestDataDir dir;
    // Every country has a calling code; the mobile table names the same countries.
    QCOMPARE(dir.rows(QStringLiteral("select count(*) from Country where Country_Code = '' "
                                     "or Country_Code glob '*[^0-9]*'")),
             (QList<QStringList> {{"0"}}));
    QCOMPARE(dir.rows(QStringLiteral("select count(*) from Mobile where Country not in "
                                     "(select Country from Country)")),
             (QList<QStringList> {{"0"}}));
    QCOMPARE(dir.rows(QStringLiteral("select Country_Code from Country where Country = 'France'")),
             (QList<QStringList> {{"33"}}));
    // The values the installation used by TestDataDir writes: France, collector port 9000, five
    // top callers, no mail server, help shown and calls with no rings hidden.
    const Params params = Params::load(dir.params());
    QCOMPARE(params.Country, QStringLiteral("France"));
    QCOMPARE(params.Service_Port, QStringLiteral("9000"));
    QCOMPARE(params.Top_Callers, QStringLiteral("5"));
    QCOMPARE(params.Mail_Server, QString());
    QVERIFY(params.Show_Help);
    QVERIFY(!params.Show_0_Rings);

    const QList<QStringList> admin
        = dir.rows(QStringLiteral("select Username, Password, Admin from Users"));
    // Exactly one account, ADMIN, flagged admin with 1, whose password column holds a hash that
    // matches SECRET.
    QCOMPARE(admin.size(), 1);
    QCOMPARE(admin[0][0], QStringLiteral("ADMIN"));
    QCOMPARE(admin[0][2], QStringLiteral("1"));
    QVERIFY(PasswordHash::matches(admin[0][1], QStringLiteral("SECRET")));
}

void TestShared::passwordHash()
{
    const QString stored = PasswordHash::make(QStringLiteral("O'Neil pw"));
    // The plain password does not appear in the stored form.
    QVERIFY(!stored.contains(QLatin1String("O'Neil")));
    QVERIFY(PasswordHash::matches(stored, QStringLiteral("O'Neil pw")));
    // Letter case is ignored when matching, but a trailing blank is not.
    QVERIFY(PasswordHash::matches(stored, QStringLiteral("o'neil PW")));
    QVERIFY(!PasswordHash::matches(stored, QStringLiteral("O'Neil pw ")));
    // An empty typed password never matches.
    QVERIFY(!PasswordHash::matches(stored, QString()));
    // A stored value that is not a hash never matches, even when it equals the typed text.
    QVERIFY(!PasswordHash::matches(QStringLiteral("O'Neil pw"), QStringLiteral("O'Neil pw")));
    // Two calls on the same password give different stored forms.
    QVERIFY(PasswordHash::make(QStringLiteral("x")) != PasswordHash::make(QStringLiteral("x")));
    // A hash made by another PBKDF2 implementation (Python's hashlib) matches.
    QVERIFY(PasswordHash::matches(QStringLiteral("pbkdf2-sha256$1000$MDEyMzQ1Njc4OWFiY2RlZg==$"
                                                 "yfv4HilkCojjwr+Y8MaAaADqVP5sLM2bb9WwykggnWo="),
                                  QStringLiteral("O'Neil pw")));
}

void TestShared::callTexts_data()
{
    // Each text goes through all three readers; a column holds -1 where that reader must refuse
    // the text. Example: 23:59:59 is 23*3600 + 59*60 + 59 = 86399 seconds both as a time of day
    // and as a duration, while 25:00:00 is no time of day but a duration of 90000 seconds.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("date"); // yyyymmdd, or -1
    QTest::addColumn<int>("time"); // seconds, or -1
    QTest::addColumn<int>("duration"); // seconds, or -1
    QTest::newRow("date") << QByteArray("2024/02/29") << 20240229 << -1 << -1;
    // There was no leap year then, so February 29 is refused.
    QTest::newRow("no such day") << QByteArray("2023/02/29") << -1 << -1 << -1;
    QTest::newRow("dashes") << QByteArray("2024-02-29") << -1 << -1 << -1;
    // A one-digit month is refused; each date field must have its full width.
    QTest::newRow("short") << QByteArray("2024/2/29") << -1 << -1 << -1;
    QTest::newRow("time") << QByteArray("23:59:59") << -1 << 86399 << 86399;
    QTest::newRow("long duration") << QByteArray("25:00:00") << -1 << -1 << 90000;
    // Sixty minutes is refused even as a duration; only the hours of a duration may go past their
    // usual range.
    QTest::newRow("minutes over 59") << QByteArray("00:60:00") << -1 << -1 << -1;
    // A leading sign is refused by all three readers.
    QTest::newRow("sign") << QByteArray("+1:00:00") << -1 << -1 << -1;
    // Read as bytes: a Latin-1 superscript digit is no digit.
    QTest::newRow("superscript in a date") << QByteArray("2024/02/2\xb9") << -1 << -1 << -1;
    QTest::newRow("superscript in a time") << QByteArray("23:59:5\xb9") << -1 << -1 << -1;
}

void TestShared::callTexts()
{
    QFETCH(QByteArray, text);
    QFETCH(int, date);
    QFETCH(int, time);
    QFETCH(int, duration);
    const std::optional<QDate> readDate = readDateText(text);
    // The date is folded into a number to compare with the row: 2024/02/29 gives 2024*10000 +
    // 2*100 + 29 = 20240229.
    QCOMPARE(readDate ? readDate->year() * 10000 + readDate->month() * 100 + readDate->day() : -1,
             date);
    QCOMPARE(readTimeText(text).value_or(-1), time);
    QCOMPARE(readDurationText(text).value_or(-1), duration);
}

void TestShared::wholeNumbers_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<qint64>("value");
    QTest::newRow("digits") << QByteArray("42") << true << qint64(42);
    QTest::newRow("zero") << QByteArray("0") << true << qint64(0);
    QTest::newRow("minus") << QByteArray("-5") << true << qint64(-5);
    QTest::newRow("plus") << QByteArray("+5") << true << qint64(5);
    // Eighteen digits is the longest accepted text, so 1000000000000000000, with nineteen digits,
    // is refused although it would fit in a qint64.
    QTest::newRow("18 digits") << QByteArray("999999999999999999") << true
                               << qint64(999999999999999999);
    QTest::newRow("19 digits") << QByteArray("1000000000000000000") << false << qint64(0);
    QTest::newRow("empty") << QByteArray() << false << qint64(0);
    QTest::newRow("sign alone") << QByteArray("-") << false << qint64(0);
    QTest::newRow("two signs") << QByteArray("+-5") << false << qint64(0);
    QTest::newRow("blank after") << QByteArray("5 ") << false << qint64(0);
    QTest::newRow("blank before") << QByteArray(" 5") << false << qint64(0);
    QTest::newRow("letter") << QByteArray("4s") << false << qint64(0);
    // The length 6 keeps the NUL and the text after it in the array; the reader must look at all
    // six bytes instead of stopping at the NUL and accepting 7.
    QTest::newRow("NUL inside") << QByteArray("7\0junk", 6) << false << qint64(0);
    QTest::newRow("Latin-1 superscript two") << QByteArray("\xb2") << false << qint64(0);
}

void TestShared::wholeNumbers()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, isNumber);
    QFETCH(qint64, value);
    const std::optional<qint64> number = readWholeNumber(text);
    QCOMPARE(number.has_value(), isNumber);
    // The value is checked only for rows that expect a number.
    if (isNumber)
        QCOMPARE(*number, value);
}

void TestShared::controlCommands_data()
{
    // Matching is exact on the bytes: lower case, a trailing blank or a kept carriage return each
    // give None, so a line must reach controlCommand without its line end.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("command");
    QTest::newRow("parameters") << QByteArray("HX-PARAMS") << int(ControlCommand::Params);
    QTest::newRow("alert rules") << QByteArray("QF-ETPCI") << int(ControlCommand::Alerts);
    QTest::newRow("test message") << QByteArray("HX-TEST") << int(ControlCommand::Test);
    QTest::newRow("port") << QByteArray("SERVICE PORT") << int(ControlCommand::Port);
    QTest::newRow("lower case") << QByteArray("hx-params") << int(ControlCommand::None);
    QTest::newRow("blank after") << QByteArray("HX-TEST ") << int(ControlCommand::None);
    QTest::newRow("line end kept") << QByteArray("HX-TEST\r") << int(ControlCommand::None);
    QTest::newRow("empty") << QByteArray() << int(ControlCommand::None);
}

// The words on the wire both ways: what the analyzer sends is what the
// collector takes.
void TestShared::controlCommands()
{
    QFETCH(QByteArray, line);
    QFETCH(int, command);
    QCOMPARE(int(controlCommand(line)), command);
    // None has no word on the wire, so only real commands are turned back into bytes and compared
    // with the line.
    if (command != int(ControlCommand::None))
        QCOMPARE(controlCommandWord(ControlCommand(command)).toByteArray(), line);
}

void TestShared::paramsRoundTrip()
{
    TestDataDir dir;
    Params params = Params::load(dir.params());
    params.LogPath = awkward(QStringLiteral("/srv"));
    params.Answering_Machine = awkward(QStringLiteral("Box"));
    params.Country = awkward(QStringLiteral("Land"));
    params.Mail_Server = awkward(QStringLiteral("smtp"));
    params.Mail_From = awkward(QStringLiteral("from"));
    params.Mail_To = awkward(QStringLiteral("to"));
    // Quote characters in the short fields, one and two characters long, check quoting where the
    // length limits leave no room for padding.
    params.Prefix = QStringLiteral("'");
    params.IntlCode = QStringLiteral("\",");
    params.Internal_Nbr_Asterisk = QStringLiteral("4");
    params.Top_Duration = QStringLiteral("100");
    params.Top_Callers = QStringLiteral("7");
    params.Mail_Port = QStringLiteral("587");
    params.Show_0_Rings = true;
    params.Show_Local_Country = false;
    params.Show_Help = false;
    params.Service_Port = QStringLiteral("9100"); // installation data: never written
    params.Return_Window = 72;
    params.Mail_Security = QStringLiteral("starttls");
    params.Mail_User = awkward(QStringLiteral("user"));
    // Kept as typed, letter case and all.
    params.Mail_Password = QStringLiteral("Pa'ss \"wOrd");
    params.Mail_Accept_Self_Signed = true;
    params.save(dir.params());

    const Params read = Params::load(dir.params());
    // Pointers to members let one comparison cover every text field; a mismatch reports the two
    // values.
    for (const auto member :
         {&Params::LogPath, &Params::Answering_Machine, &Params::Country, &Params::Mail_Server,
          &Params::Mail_From, &Params::Mail_To, &Params::Prefix, &Params::IntlCode,
          &Params::Internal_Nbr_Asterisk, &Params::Top_Duration, &Params::Top_Callers,
          &Params::Mail_Port, &Params::Mail_Security, &Params::Mail_User, &Params::Mail_Password})
        QCOMPARE(read.*member, params.*member);
    QCOMPARE(read.Show_0_Rings, true);
    QCOMPARE(read.Show_Local_Country, false);
    QCOMPARE(read.Show_Help, false);
    QCOMPARE(read.Return_Window, 72);
    QVERIFY(read.Mail_Accept_Self_Signed);
    // Service_Port read back is still the installed 9000, not the 9100 set above.
    QCOMPARE(read.Service_Port, QStringLiteral("9000"));
    // save updated the existing row instead of adding a second one.
    QSqlQuery rows = execStatement(dir.params(), QStringLiteral("select count(*) from Params"));
    QVERIFY(rows.next());
    QCOMPARE(rows.value(0).toInt(), 1);

    // saveShowHelp turns the flag back on in the file, and a fresh load sees it.
    Params::saveShowHelp(dir.params(), true);
    QVERIFY(Params::load(dir.params()).Show_Help);

    // An empty table gets its row.
    execStatement(dir.params(), QStringLiteral("delete from Params"));
    params.save(dir.params());
    QCOMPARE(Params::load(dir.params()).Mail_From, params.Mail_From);
}

void TestShared::portRule_data()
{
    QTest::addColumn<QString>("mailServer");
    QTest::addColumn<QString>("servicePort");
    QTest::addColumn<int>("port"); // -1: refused
    QTest::addColumn<QString>("error");
    // Without a mail server the collector port is 9000 and Service_Port is not parsed at all, so
    // "junk" passes. With one, Service_Port is trimmed and must be an integer from 1 to 65535, and
    // each refusal ends with the quoted text.
    QTest::newRow("no mail server: 9000 whatever the port") << ""
                                                            << "junk" << 9000 << QString();
    QTest::newRow("mail server: Service_Port") << "smtp"
                                               << "9100" << 9100 << QString();
    QTest::newRow("blanks around the number") << "smtp"
                                              << " 9100 " << 9100 << QString();
    QTest::newRow("highest port") << "smtp"
                                  << "65535" << 65535 << QString();
    QTest::newRow("not a number") << "smtp"
                                  << "90a0" << -1 << "'90a0' is not a valid integer value";
    QTest::newRow("empty") << "smtp"
                           << "" << -1 << "'' is not a valid integer value";
    QTest::newRow("zero") << "smtp"
                          << "0" << -1 << "'0' is not a valid port number";
    QTest::newRow("too high") << "smtp"
                              << "65536" << -1 << "'65536' is not a valid port number";
    QTest::newRow("negative") << "smtp"
                              << "-1" << -1 << "'-1' is not a valid port number";
}

void TestShared::portRule()
{
    QFETCH(QString, mailServer);
    QFETCH(QString, servicePort);
    QFETCH(int, port);
    QFETCH(QString, error);
    Params params;
    params.Mail_Server = mailServer;
    params.Service_Port = servicePort;
    try {
        // collectorPort throws for a refused port, so validate is reached only for accepted rows
        // and must then pass too; the catch checks that the row did expect a refusal and that the
        // message ends as given.
        QCOMPARE(int(params.collectorPort()), port);
        params.validate();
    } catch (const Failure &failure) {
        QCOMPARE(port, -1);
        QVERIFY2(failure.text().endsWith(error), qPrintable(failure.text()));
    }
}

void TestShared::paramsRefusedWriteNothing_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("error");
    // Each row breaks one rule with a value written straight into the file. Mail_Server is set for
    // every row, which makes the rules that concern the mail settings and the collector port
    // apply.
    QTest::newRow("internal numbers") << "Internal_Nbr_Asterisk"
                                      << "123"
                                      << "Internal numbers: \"123\" is longer than 2 characters.";
    QTest::newRow("top duration") << "Top_Duration"
                                  << "1000"
                                  << "Top duration: \"1000\" is longer than 3 characters.";
    QTest::newRow("top callers") << "Top_Callers"
                                 << "1000"
                                 << "Top callers: \"1000\" is longer than 3 characters.";
    QTest::newRow("prefix") << "Prefix"
                            << "000"
                            << "Outgoing calls prefix: \"000\" is longer than 2 characters.";
    QTest::newRow("international code")
        << "IntlCode"
        << "011"
        << "International code: \"011\" is longer than 2 characters.";
    QTest::newRow("mail port too long") << "Mail_Port"
                                        << "100000"
                                        << "Mail port: \"100000\" is longer than 5 characters.";
    QTest::newRow("mail port not a port")
        << "Mail_Port"
        << "7000x"
        << "Mail port: \"7000x\" is not a port number (1 to 65535).";
    // A year is 365 * 24 = 8760 hours, so 8761 is one hour over the limit.
    QTest::newRow("return window over a year")
        << "Return_Window"
        << "8761"
        << "Return window: 8761 hours is not between 1 and 8760.";
    QTest::newRow("mail security unknown")
        << "Mail_Security"
        << "ssl"
        << "Mail security: \"ssl\" is not one of none, starttls, tls.";
    // Only Mail_Security changes in this row, so the refusal comes from the mail port already in
    // the file, which the message gives as 25.
    QTest::newRow("tls on the plain port 25")
        << "Mail_Security"
        << "tls"
        << "Mail security: port 25 talks plain text first; TLS on connect cannot work there "
           "(choose starttls).";
    QTest::newRow("mail user without password")
        << "Mail_User"
        << "alerts"
        << "Mail password: the mail user \"alerts\" needs a password.";
    QTest::newRow("port rule") << "Service_Port"
                               << "nine"
                               << "Collector port: 'nine' is not a valid integer value";
}

void TestShared::paramsRefusedWriteNothing()
{
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(QString, error);
    TestDataDir dir;
    // setParams puts the broken value into the file directly, without any validation.
    dir.setParams({{QStringLiteral("Mail_Server"), QStringLiteral("smtp")}, {column, value}});
    Params params = Params::load(dir.params());
    // A harmless change that must not reach the file when save refuses.
    params.Answering_Machine = QStringLiteral("changed");
    // validate must refuse first, and then save must refuse with the exact text of the row.
    QVERIFY_THROWS_EXCEPTION(Failure, params.validate());
    try {
        params.save(dir.params());
        QFAIL("a value out of its limits was saved");
    } catch (const Failure &failure) {
        QCOMPARE(failure.text(), error);
    }
    // Answering_Machine still empty proves save wrote nothing before it refused.
    QCOMPARE(Params::load(dir.params()).Answering_Machine, QString());
}

void TestShared::alertRulesRoundTrip()
{
    TestDataDir dir;
    const AlertRuleStore store(dir.callLog());
    // An id of 0 marks a rule not yet stored; save inserts it and returns the new id. The
    // missed-call rule uses AlertRule::missedCallPhone as its phone.
    AlertRule missed {
        0, QString(AlertRule::missedCallPhone), awkward(QStringLiteral("desk")), false, {}};
    AlertRule phone {0, awkward(QStringLiteral("201")), awkward(QStringLiteral("boss")), true, {}};
    missed.id = store.save(missed);
    phone.id = store.save(phone);
    // Ids grow with each insert, and the rule saved first is listed first.
    QVERIFY(missed.id > 0 && phone.id > missed.id);
    QVERIFY(store.list().at(0).isMissedCallRule());

    // Saving a rule empties the date the collector wrote.
    QVERIFY(store.markFired(phone.id, QStringLiteral("2026-01-02 10:00:00")));
    // markFired stores the date on the rule, and list returns it.
    QCOMPARE(store.list().at(1).latestDate, QStringLiteral("2026-01-02 10:00:00"));
    phone.mail = awkward(QStringLiteral("other"));
    phone.onlyMissed = false;
    // Saving a rule whose id exists updates it in place and returns the same id.
    QCOMPARE(store.save(phone), phone.id);
    const QList<AlertRule> rules = store.list();
    QCOMPARE(rules.size(), 2);
    QCOMPARE(rules[1].phone, phone.phone);
    QCOMPARE(rules[1].mail, phone.mail);
    QCOMPARE(rules[1].onlyMissed, false);
    QCOMPARE(rules[1].latestDate, QString());

    // A rule deleted meanwhile is stored anew; a deleted one is gone.
    store.remove(phone.id);
    // markFired on a removed id reports false.
    QVERIFY(!store.markFired(phone.id, QStringLiteral("2026-01-02 10:00:00")));
    const qint64 again = store.save(phone);
    QVERIFY(again != phone.id);
    store.remove(missed.id);
    QCOMPARE(store.list().size(), 1);
    // The remaining rule is the one stored again under its new id.
    QCOMPARE(store.list().at(0).id, again);
}

void TestShared::usersRoundTripAndLogin()
{
    TestDataDir dir;
    const UserStore store(dir.callLog());
    UserAccount user {0, awkward(QStringLiteral("BOB")), {}, false, awkward(QStringLiteral("1*"))};
    const QString password = awkward(QStringLiteral("pw"));
    // insert stores a hash of the password and returns the new id.
    user.id = store.insert(user, password);

    const QList<UserAccount> users = store.list();
    QCOMPARE(users.size(), 2); // after ADMIN
    QCOMPARE(users[0].username, QStringLiteral("ADMIN"));
    QCOMPARE(users[1].username, user.username);
    QCOMPARE(users[1].phones, user.phones);
    QVERIFY(users[1].hasPassword());
    // Only the hash is stored, never the plain password.
    QVERIFY(!users[1].passwordHash.contains(QLatin1String("O'Neil")));

    // Name and password match regardless of letter case; nothing else does.
    QVERIFY(store.login(user.username.toLower(), password.toUpper()));
    QVERIFY(!store.login(user.username, password + u' '));
    QVERIFY(!store.login(user.username, QString()));
    // Quote-laden text is matched literally as a name and a password and finds no account.
    QVERIFY(!store.login(QStringLiteral("BOB' or '1'='1"), QStringLiteral("x' or '1'='1")));
    const std::optional<UserAccount> admin
        = store.login(QStringLiteral("admin"), QStringLiteral("SeCrEt"));
    QVERIFY(admin && admin->admin);

    // An update without a new password keeps the stored one.
    UserAccount changed = users[1];
    changed.passwordHash.clear(); // what a window that never saw the hash would pass
    changed.admin = true;
    changed.phones.clear();
    // std::nullopt keeps the stored hash; the cleared passwordHash in the account is not written,
    // so the old password still logs in.
    store.update(changed, std::nullopt);
    const std::optional<UserAccount> loggedIn = store.login(user.username, password);
    QVERIFY(loggedIn);
    QVERIFY(loggedIn->admin);
    QCOMPARE(loggedIn->phones, QString());
    // A new password replaces the old one, and the old one then fails.
    store.update(changed, QStringLiteral("new"));
    QVERIFY(!store.login(user.username, password));
    QVERIFY(store.login(user.username, QStringLiteral("NEW")));
    // An empty password is stored as none and never logs in.
    store.update(changed, QString());
    QVERIFY(!store.list().at(1).hasPassword());

    // Removal by name ignores letter case.
    store.removeByName(user.username.toLower());
    QCOMPARE(store.list().size(), 1);
    // Saving the account that another session removed meanwhile says so.
    try {
        store.update(changed, std::nullopt);
        QFAIL("the save of a removed account succeeded");
    } catch (const Failure &failure) {
        QVERIFY2(failure.text().contains(QLatin1String("no longer exists")),
                 qPrintable(failure.text()));
    }
    QCOMPARE(store.list().size(), 1);
}

void TestShared::loginReplacesOldPasswordForms_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<bool>("replaced");
    // New hashes take the rounds TestDataDir sets; these took fewer.
    PasswordHash::setIterationsForTesting(500);
    // This hash is made at 500 rounds, below the cost set for the rest of the run, so a login must
    // find it in need of a new hash.
    const QString weak = PasswordHash::make(QStringLiteral("Old Pw"));
    // Put back to the value initTestCase set, so the current hash and every later slot use that
    // cost.
    PasswordHash::setIterationsForTesting(1000);
    const QString current = PasswordHash::make(QStringLiteral("Old Pw"));

    // Plain stored text that equals the typed one apart from letter case logs in and is replaced
    // by a hash.
    QTest::newRow("as typed, right") << "Old Pw"
                                     << "old pw" << true << true;
    QTest::newRow("as typed, wrong") << "Old Pw"
                                     << "Old Pw2" << false << false;
    QTest::newRow("as typed, a quote") << "O'Neil"
                                       << "o'neil" << true << true;
    QTest::newRow("fewer rounds, right") << weak << "OLD PW" << true << true;
    QTest::newRow("fewer rounds, wrong") << weak << "new pw" << false << false;
    // A hash already at the current cost logs in and is left as it is.
    QTest::newRow("current rounds") << current << "old pw" << true << false;
    // An empty column never logs in and is left alone.
    QTest::newRow("no password") << ""
                                 << "x" << false << false;
}

void TestShared::loginReplacesOldPasswordForms()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, loggedIn);
    QFETCH(bool, replaced);
    TestDataDir dir;
    // A row as an earlier program or a hand-made insert leaves it.
    execStatement(dir.callLog(),
                  QStringLiteral("insert into Users (Username, Password, Admin, Phones) "
                                 "values ('CLERK', ?, 0, '101')"),
                  {stored});
    // value(0).value(0) gives an empty string when the row or column is missing instead of
    // failing.
    const auto storedNow = [&dir] {
        return dir.rows(QStringLiteral("select Password from Users where Username = 'CLERK'"))
            .value(0)
            .value(0);
    };

    const std::optional<UserAccount> account = UserStore(dir.callLog()).login("clerk", typed);
    QCOMPARE(account.has_value(), loggedIn);
    const QString after = storedNow();
    // Replacement is seen as the column changing from what was inserted.
    QCOMPARE(after != stored, replaced);
    if (!replaced)
        return;
    // The account returned already carries the new hash, which is a hash at the current cost.
    QCOMPARE(account->passwordHash, after);
    QVERIFY(PasswordHash::isHash(after));
    QVERIFY(!PasswordHash::needsRehash(after));
    // The hash stands for the password as the login matched it, and is kept.
    QVERIFY(UserStore(dir.callLog()).login("CLERK", typed.toUpper()));
    QCOMPARE(storedNow(), after);
    // A wrong password still fails against the new hash.
    QVERIFY(!UserStore(dir.callLog()).login("CLERK", typed + 'x'));
}

void TestShared::emptyFileIsNotADatabase_data()
{
    QTest::addColumn<QString>("emptied");
    QTest::addColumn<bool>("readOnly");
    // Four rows: each of the two data files emptied, once opened by a writer and once by a reader.
    for (const char *file : {"Pbxtally.dat", "Pbxtally.mdb"}) {
        QTest::addRow("%s, read and written", file) << file << false;
        QTest::addRow("%s, only read", file) << file << true;
    }
}

void TestShared::emptyFileIsNotADatabase()
{
    QFETCH(QString, emptied);
    QFETCH(bool, readOnly);
    QTemporaryDir home;
    // A complete installation first, so the emptied file is the only thing wrong.
    createDataDirectory(home.path(), {QStringLiteral("secret12"), QStringLiteral("France")});
    const QString path = home.filePath(emptied);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.close();

    TF_DataMod dataMod(DataLocation(ProgramRole::Analyzer, home.path()));
    try {
        // SQLite would take a zero-length file as a new empty database, so the module must check
        // for it and throw this exact text with the full path instead of opening it.
        readOnly ? dataMod.openForReading() : dataMod.DataModuleCreate();
        QFAIL("an empty file was opened as a database");
    } catch (const Failure &failure) {
        QCOMPARE(failure.text(),
                 QStringLiteral("Cannot open the database %1: the file is empty, not a database")
                     .arg(path));
    }
    // Left as it was: not turned into a database in passing.
    QCOMPARE(QFileInfo(path).size(), 0);
    // No -wal file appears, so no write-ahead log was started on the empty file.
    QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
}

void TestShared::readingWritesNothing()
{
    TestDataDir home;
    execStatement(
        home.callLog(),
        QStringLiteral("insert into Calls (Call_ID, Call_Date) values ('1', '2026/03/02')"));
    TF_DataMod dataMod(DataLocation(ProgramRole::Analyzer, home.path()));
    // openForReading loads the parameters and opens the call log for queries only.
    dataMod.openForReading();
    QCOMPARE(dataMod.T_Params().Country, QStringLiteral("France"));
    QSqlQuery calls
        = execStatement(dataMod.Conn_Logs(), QStringLiteral("select count(*) from Calls"));
    QVERIFY(calls.next());
    QCOMPARE(calls.value(0).toInt(), 1);
    // A delete on the reader's connection throws a Failure, so that connection cannot change the
    // call log.
    QVERIFY_THROWS_EXCEPTION(
        Failure, execStatement(dataMod.Conn_Logs(), QStringLiteral("delete from Calls")));
    // Pbxtally.txt marks a program's start; a reader is none.
    QVERIFY(!QFile::exists(home.file(QStringLiteral("Pbxtally.txt"))));
}

void TestShared::directionCodes()
{
    for (const CallDirection direction :
         {CallDirection::Incoming, CallDirection::Outgoing, CallDirection::Internal})
        QCOMPARE(directionFromCode(directionCode(direction)), direction);
    // Every direction survives a round trip through its code; an unknown code and an empty one
    // both give None.
    QCOMPARE(directionFromCode(u"3"), CallDirection::None);
    QCOMPARE(directionFromCode(u""), CallDirection::None);
    QCOMPARE(directionCode(CallDirection::Outgoing), u"1");
    // directionWord gives the readable name for a direction.
    QCOMPARE(QLatin1StringView(directionWord(CallDirection::Internal)), u"Internal");
}

void TestShared::connectionsWithoutMutex()
{
    // Every connection belongs to one thread, so the engine's own locking of
    // a connection is pure cost on the collector's write path.
    TestDataDir dir;
    // sqlite3_db_mutex returns null when the connection was opened without its own mutex, which is
    // what this asserts.
    QCOMPARE(sqlite3_db_mutex(sqliteHandle(dir.callLog())), nullptr);
}

// QTEST_GUILESS_MAIN builds a main with a QCoreApplication and no GUI; the moc include supplies
// the meta-object for Q_OBJECT, needed because the class is declared in this source file.
QTEST_GUILESS_MAIN(TestShared)
#include "tst_shared.moc"
