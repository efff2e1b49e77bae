#include "shared/calltexts.h"
#include "shared/database.h"
#include "shared/datamod.h"
#include "shared/failure.h"
#include "shared/installation.h"
#include "shared/logimport.h"
#include "shared/passwordhash.h"
#include "shared/registry.h"
#include "shared/splittext.h"
#include "support/testdatadir.h"

#include <QBuffer>
#include <QSqlQuery>
#include <QtTest>

class TestShared : public QObject
{
    Q_OBJECT

private slots:
    void splitText_data();
    void splitText();
    void registryValues();
    void registryRefusesOtherTypes();
    void callLogLocation_data();
    void callLogLocation();
    void dataModuleEmptiesMarkerFile();
    void missingDatabaseFails();
    void integersReadBackAlikeQuotedOrNot();
    void textComparesIgnoreCase();
    void initRefusesToOverwrite();
    void installationData();
    void passwordHash();
    void callTexts_data();
    void callTexts();
    void logLines_data();
    void logLines();
};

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
    QCOMPARE(SplitText(text, u','), items);
}

void TestShared::registryValues()
{
    QTemporaryDir dir;
    qputenv("PBXTALLY_REGISTRY", dir.filePath(QStringLiteral("registry.ini")).toUtf8());
    RegInit();
    const QString key = QStringLiteral("\\SOFTWARE\\Holvex\\Pbxtally\\");
    QCOMPARE(RegReadInteger(key, QStringLiteral("Left"), 17), 17);
    QVERIFY(RegWriteInteger(key, QStringLiteral("Left"), -40));
    QCOMPARE(RegReadInteger(key, QStringLiteral("Left"), 17), -40);
    // A key that did not exist is created by the write.
    QVERIFY(RegWriteInteger(QStringLiteral("\\SOFTWARE\\Other"), QStringLiteral("Size"), 11));
    QCOMPARE(RegReadInteger(QStringLiteral("\\SOFTWARE\\Other\\"), QStringLiteral("Size"), 8), 11);
    QCOMPARE(RegReadInteger(key, QStringLiteral("Size"), 8), 8);
}

void TestShared::registryRefusesOtherTypes()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("registry.ini"));
    QFile ini(file);
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[SOFTWARE]\nHolvex\\Pbxtally\\Width=wide\n");
    ini.close();
    qputenv("PBXTALLY_REGISTRY", file.toUtf8());
    RegInit();
    try {
        RegReadInteger(QStringLiteral("\\SOFTWARE\\Holvex\\Pbxtally\\"), QStringLiteral("Width"),
                       0);
        QFAIL("a text value was read as an integer");
    } catch (const Failure &failure) {
        QCOMPARE(failure.text(), QStringLiteral("Invalid data type for 'Width'"));
    }
}

void TestShared::callLogLocation_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("logPath"); // "@" stands for an existing other directory
    QTest::addColumn<bool>("usesLogPath");
    QTest::newRow("analyzer, existing LogPath") << "Pbxtally"
                                                << "@" << true;
    QTest::newRow("analyzer, LogPath without closing separator") << "Pbxtally"
                                                                 << "@-" << true;
    QTest::newRow("analyzer, empty LogPath") << "Pbxtally"
                                             << "" << false;
    QTest::newRow("analyzer, LogPath that does not exist") << "Pbxtally"
                                                           << "/nonexistent/x/" << false;
    QTest::newRow("collector ignores LogPath") << "Pbxtally_srv"
                                               << "@" << false;
    QTest::newRow("collector with an extension") << "PBXTALLY_SRV.EXE"
                                                 << "@" << false;
}

void TestShared::callLogLocation()
{
    QFETCH(QString, program);
    QFETCH(QString, logPath);
    QFETCH(bool, usesLogPath);
    TestDataDir home;
    TestDataDir other;
    QString stored = logPath;
    if (logPath.startsWith(u'@'))
        stored = logPath == QLatin1String("@") ? other.path() + u'/' : other.path();
    home.setParams({{QStringLiteral("LogPath"), stored}});

    TF_DataMod dataMod(DataLocation(home.file(program), QString()));
    dataMod.DataModuleCreate();
    const QString expected = (usesLogPath ? other.path() : home.path()) + u'/';
    QCOMPARE(dataMod.callLogDir(), expected);
    QVERIFY(dataMod.Conn_Logs().isOpen());
}

void TestShared::dataModuleEmptiesMarkerFile()
{
    TestDataDir home;
    QFile marker(home.file(QStringLiteral("Pbxtally.txt")));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.write("left over");
    marker.close();
    TF_DataMod dataMod(DataLocation(QStringLiteral("/usr/bin/Pbxtally"), home.path()));
    dataMod.DataModuleCreate();
    QCOMPARE(QFileInfo(marker.fileName()).size(), 0);
    QCOMPARE(dataMod.T_Params().text(QStringLiteral("IntlCode")), QStringLiteral("00"));
}

void TestShared::missingDatabaseFails()
{
    QTemporaryDir empty;
    TF_DataMod dataMod(DataLocation(QStringLiteral("/usr/bin/Pbxtally"), empty.path()));
    try {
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
    QCOMPARE(dir.rows(QStringLiteral(
                 "select count(*) from Calls where Call_Direction = '2' and Call_Rings = 7")),
             (QList<QStringList> {{"2"}}));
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
    QCOMPARE(dir.rows(QStringLiteral("select count(*) from Calls where Call_ID = 'AB' "
                                     "and Call_Caller in ('SALES (205)')")),
             (QList<QStringList> {{"1"}}));
}

void TestShared::initRefusesToOverwrite()
{
    QTemporaryDir dir;
    createDataDirectory(dir.path(), {QStringLiteral("pw"), QString()});
    const QString callLog = dir.filePath(QStringLiteral("Pbxtally.mdb"));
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
    TF_DataMod dataMod(DataLocation(QStringLiteral("/usr/bin/Pbxtally"), dir.path()));
    dataMod.DataModuleCreate();
    const ParamsRecord &params = dataMod.T_Params();
    QCOMPARE(params.text(QStringLiteral("Country")), QStringLiteral("France"));
    QCOMPARE(params.text(QStringLiteral("Service_Port")), QStringLiteral("9000"));
    QCOMPARE(params.text(QStringLiteral("Top_Callers")), QStringLiteral("5"));
    QCOMPARE(params.text(QStringLiteral("Mail_Server")), QString());
    QVERIFY(params.flag(QStringLiteral("Show_Help")));
    QVERIFY(!params.flag(QStringLiteral("Show_0_Rings")));

    const QList<QStringList> admin
        = dir.rows(QStringLiteral("select Username, Password, Admin from Users"));
    QCOMPARE(admin.size(), 1);
    QCOMPARE(admin[0][0], QStringLiteral("ADMIN"));
    QCOMPARE(admin[0][2], QStringLiteral("1"));
    QVERIFY(PasswordHash::matches(admin[0][1], QStringLiteral("SECRET")));
}

void TestShared::passwordHash()
{
    const QString stored = PasswordHash::make(QStringLiteral("O'Neil pw"));
    QVERIFY(!stored.contains(QLatin1String("O'Neil")));
    QVERIFY(PasswordHash::matches(stored, QStringLiteral("O'Neil pw")));
    QVERIFY(PasswordHash::matches(stored, QStringLiteral("o'neil PW")));
    QVERIFY(!PasswordHash::matches(stored, QStringLiteral("O'Neil pw ")));
    QVERIFY(!PasswordHash::matches(stored, QString()));
    QVERIFY(!PasswordHash::matches(QStringLiteral("O'Neil pw"), QStringLiteral("O'Neil pw")));
    QVERIFY(PasswordHash::make(QStringLiteral("x")) != PasswordHash::make(QStringLiteral("x")));
}

void TestShared::callTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("date"); // yyyymmdd, or -1
    QTest::addColumn<int>("time"); // seconds, or -1
    QTest::addColumn<int>("duration"); // seconds, or -1
    QTest::newRow("date") << "2024/02/29" << 20240229 << -1 << -1;
    QTest::newRow("no such day") << "2023/02/29" << -1 << -1 << -1;
    QTest::newRow("dashes") << "2024-02-29" << -1 << -1 << -1;
    QTest::newRow("short") << "2024/2/29" << -1 << -1 << -1;
    QTest::newRow("time") << "23:59:59" << -1 << 86399 << 86399;
    QTest::newRow("long duration") << "25:00:00" << -1 << -1 << 90000;
    QTest::newRow("minutes over 59") << "00:60:00" << -1 << -1 << -1;
    QTest::newRow("sign") << "+1:00:00" << -1 << -1 << -1;
}

void TestShared::callTexts()
{
    QFETCH(QString, text);
    QFETCH(int, date);
    QFETCH(int, time);
    QFETCH(int, duration);
    const std::optional<QDate> readDate = readDateText(text);
    QCOMPARE(readDate ? readDate->year() * 10000 + readDate->month() * 100 + readDate->day() : -1,
             date);
    QCOMPARE(readTimeText(text).value_or(-1), time);
    QCOMPARE(readDurationText(text).value_or(-1), duration);
}

void TestShared::logLines_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QList<QByteArray> {"a", "b"};
    QTest::newRow("LF only") << QByteArray("a\nb\n") << QList<QByteArray> {"a", "b"};
    QTest::newRow("last line without ending") << QByteArray("a\nb") << QList<QByteArray> {"a", "b"};
    QTest::newRow("blank lines kept") << QByteArray("\n\na\n") << QList<QByteArray> {"", "", "a"};
    QTest::newRow("lone CR dropped") << QByteArray("a\rb\n") << QList<QByteArray> {"ab"};
    QTest::newRow("Ctrl+Z ends the file")
        << QByteArray("a\nb\x1a\nc\n") << QList<QByteArray> {"a", "b"};
    QTest::newRow("Ctrl+Z at a line start") << QByteArray("a\n\x1a"
                                                          "b\n")
                                            << QList<QByteArray> {"a"};
    QTest::newRow("empty file") << QByteArray() << QList<QByteArray> {};
    QTest::newRow("Latin-1 bytes unchanged")
        << QByteArray("\xe9t\xe9\n") << QList<QByteArray> {"\xe9t\xe9"};
    QByteArray longLine(200000, 'x');
    QTest::newRow("line across blocks") << longLine + "\r\nz" << QList<QByteArray> {longLine, "z"};
}

void TestShared::logLines()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<QByteArray>, lines);
    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    LogLineReader reader(buffer);
    QList<QByteArray> read;
    QByteArray line;
    while (reader.readLine(line))
        read.append(line);
    QCOMPARE(read, lines);
}

QTEST_GUILESS_MAIN(TestShared)
#include "tst_shared.moc"
