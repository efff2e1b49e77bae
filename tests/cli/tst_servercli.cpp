#include "clirun.h"
#include "shared/database.h"
#include "shared/installation.h"
#include "shared/passwordhash.h"
#include "support/pgtestserver.h"
#include "support/testdatadir.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// pbxtallyctl import and report against a PostgreSQL call log.
class TestServerCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void importTwiceThenReport();
    void importDryRunComparesWithTheSite_data();
    void importDryRunComparesWithTheSite();
    void unusableServerIsNamed_data();
    void unusableServerIsNamed();
    void migrateTwiceAddsNothingTheSecondTime();
    void migrateFromAMissingDirectory();
    void statusReadsTheCallsOfTheServer();

private:
    std::unique_ptr<PgTestServer> m_server;
};

namespace {

QByteArray callLine(const QByteArray &id, const QByteArray &start)
{
    return start + ",00:01:10,4,0612345678,I,201,201,,0," + id + ",,,Reception,,";
}

const QStringList marchReport
    = {QStringLiteral("--from"),     QStringLiteral("2026-03-01"), QStringLiteral("--to"),
       QStringLiteral("2026-03-31"), QStringLiteral("--format"),   QStringLiteral("json")};

// Rows as psql prints them, unaligned.
QString psqlText(const QList<QStringList> &rows)
{
    QStringList lines;
    for (const QStringList &row : rows)
        lines.append(row.join(u'|'));
    return lines.join(u'\n');
}

// A loopback port that nothing listens on.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

} // namespace

void TestServerCli::initTestCase()
{
    PasswordHash::setIterationsForTesting(1000);
    m_server = std::make_unique<PgTestServer>();
    if (!m_server->isRunning())
        QSKIP(qPrintable(m_server->problem()));
}

void TestServerCli::cleanupTestCase()
{
    m_server.reset();
}

void TestServerCli::importTwiceThenReport()
{
    const StoreLocation store = m_server->newDatabase();
    createServerInstallation(store, {QStringLiteral("secret12"), QStringLiteral("France")});
    QTemporaryDir dir;
    QFile log(dir.filePath(QStringLiteral("march.log")));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write(callLine("A1", "2026/03/02 10:00:00") + "\r\n" + callLine("A2", "2026/03/03 11:00:00")
              + "\r\n" + "HX-PARAMS\r\n" + callLine("A3", "2026/13/45 11:00:00") + "\r\n"
              + callLine("A1", "2026/03/02 10:00:00") + "\r\n");
    log.close();
    const QStringList import {
        QStringLiteral("import"), QStringLiteral("--database"), QString::fromUtf8(store.conninfo()),
        QStringLiteral("--site"), QStringLiteral("Lyon"),       log.fileName()};

    for (int round = 0; round < 2; ++round) {
        const Run run = pbxtallyctl(import);
        // The line with a date that is none is named, the others are stored.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QLatin1String("line 4 of march.log was not stored")),
                 qPrintable(run.err));
        QVERIFY2(run.out.contains(QLatin1String("5 lines imported from march.log.")),
                 qPrintable(run.out));
        QCOMPARE(m_server->psql(store.value("dbname"),
                                QStringLiteral("select string_agg(Site || ':' || Call_ID, ' ' "
                                               "order by Call_ID) from Calls")),
                 QStringLiteral("Lyon:A1 Lyon:A2"));
    }

    const Run report
        = pbxtallyctl(QStringList {QStringLiteral("report"), QStringLiteral("--database"),
                                   QString::fromUtf8(store.conninfo())}
                      + marchReport);
    QCOMPARE(report.err, QString());
    QCOMPARE(report.exitCode, 0);
    const QJsonObject results = QJsonDocument::fromJson(report.out.toUtf8()).object();
    QCOMPARE(results.value(QStringLiteral("L_Details")).toString(),
             QStringLiteral("Calls details: (2)"));
}

void TestServerCli::importDryRunComparesWithTheSite_data()
{
    QTest::addColumn<bool>("server");
    QTest::newRow("SQLite") << false;
    QTest::newRow("PostgreSQL") << true;
}

// The dry run reads the parameters (the prefix "0" makes the outgoing line's
// dialed number the stored one) and the calls of the collector's site, with
// the call identifier's case ignored; on PostgreSQL as a role that may only
// read, and nothing changes.
void TestServerCli::importDryRunComparesWithTheSite()
{
    QFETCH(bool, server);
    TestDataDir files;
    StoreLocation store;
    DatabaseConnection storeConnection;
    if (server) {
        store = m_server->newDatabase();
        createServerInstallation(store, {QStringLiteral("secret12"), QStringLiteral("France")});
        storeConnection = DatabaseConnection(store, DatabaseAccess::ReadWrite);
    }
    const QSqlDatabase db = server ? storeConnection.database() : files.callLog();
    execStatement(server ? db : files.params(), QStringLiteral("update Params set Prefix = '0'"));
    const QString insert = QStringLiteral(
        "insert into Calls (Site, Call_ID, Call_Date, Call_Time, Call_Rings, Call_Direction, "
        "Call_Caller, Call_Dialed, Call_Pick_Up, Call_Duration) values (?, ?, '2026/03/02', ?, "
        "0, 1, 'Sales (205)', '145678901', '', ?)");
    execStatement(db, insert,
                  {QStringLiteral("Lyon"), QStringLiteral("7"), QStringLiteral("10:00:00"),
                   QStringLiteral("00:02:00")});
    execStatement(db, insert,
                  {QStringLiteral("Lyon"), QStringLiteral("K8"), QStringLiteral("10:05:00"),
                   QStringLiteral("00:01:00")});
    execStatement(db, insert,
                  {QStringLiteral("Nice"), QStringLiteral("9"), QStringLiteral("10:10:00"),
                   QStringLiteral("00:02:00")});
    const QString everyCall = QStringLiteral(
        "select string_agg(Site || Call_ID || Call_Duration, ' ' order by Site, Call_ID) from "
        "Calls");
    const QString before = server ? m_server->psql(store.value("dbname"), everyCall) : QString();

    QTemporaryDir dir;
    QFile log(dir.filePath(QStringLiteral("calls.log")));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write("2026/03/02 10:00:00,00:02:00,0,205,O,,0145678901,,0,7,,,Sales,,\r\n"
              "2026/03/02 10:05:00,00:02:00,0,205,O,,0145678901,,0,k8,,,Sales,,\r\n"
              "2026/03/02 10:10:00,00:02:00,0,205,O,,0145678901,,0,9,,,Sales,,\r\n"
              "2026/03/02 10:15:00,00:02:00,zero,205,O,,0145678901,,0,10,,,Sales,,\r\n");
    log.close();

    QStringList arguments {QStringLiteral("import"), QStringLiteral("--dry-run"),
                           QStringLiteral("--site"), QStringLiteral("Lyon"),
                           QStringLiteral("--json")};
    if (server) {
        m_server->psql(store.value("dbname"),
                       QStringLiteral("create role previewer login password 'preview-pw'; "
                                      "grant select on Params, Calls to previewer"));
        arguments << QStringLiteral("--database")
                  << QStringLiteral("postgresql://previewer:preview-pw@127.0.0.1:%1/%2")
                         .arg(m_server->port())
                         .arg(store.value("dbname"));
    } else {
        arguments << QStringLiteral("--data-dir") << files.path();
    }
    const Run run = pbxtallyctl(arguments << log.fileName());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    const QJsonObject counts = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(counts.value(QStringLiteral("new")).toInt(), 1);
    QCOMPARE(counts.value(QStringLiteral("updated")).toInt(), 1);
    QCOMPARE(counts.value(QStringLiteral("identical")).toInt(), 1);
    QCOMPARE(counts.value(QStringLiteral("rejected")).toObject().value(u"lines").toInt(), 1);
    if (server)
        QCOMPARE(m_server->psql(store.value("dbname"), everyCall), before);
}

void TestServerCli::unusableServerIsNamed_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<QString>("cause");
    for (const QString &command :
         {QStringLiteral("import"), QStringLiteral("import --dry-run"), QStringLiteral("report")}) {
        QTest::addRow("%s, no server", qPrintable(command))
            << command << false << QStringLiteral("Connection refused");
        QTest::addRow("%s, no schema", qPrintable(command))
            << command << true << QStringLiteral("holds no call log");
    }
}

void TestServerCli::unusableServerIsNamed()
{
    QFETCH(QString, command);
    QFETCH(bool, reachable);
    QFETCH(QString, cause);
    const QString secret = QStringLiteral("Sesame4711");
    QString url;
    if (reachable) {
        const StoreLocation empty = m_server->newDatabase();
        m_server->psql(empty.value("dbname"),
                       QStringLiteral("create role reader login password '%1'").arg(secret));
        url = QStringLiteral("postgresql://reader:%1@127.0.0.1:%2/%3")
                  .arg(secret)
                  .arg(m_server->port())
                  .arg(empty.value("dbname"));
    } else {
        url = QStringLiteral("postgresql://reader:%1@127.0.0.1:%2/calls")
                  .arg(secret)
                  .arg(closedPort());
    }
    QTemporaryDir dir;
    QFile log(dir.filePath(QStringLiteral("one.log")));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write(callLine("B1", "2026/03/02 10:00:00") + "\r\n");
    log.close();
    const QStringList words = command.split(u' ');
    const QStringList arguments = words.first() == QLatin1String("import")
        ? words + QStringList {QStringLiteral("--database"), url, log.fileName()}
        : words + QStringList {QStringLiteral("--database"), url} + marchReport;

    const Run run = pbxtallyctl(arguments);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith(QStringLiteral("pbxtallyctl %1: ").arg(words.first())),
             qPrintable(run.err));
    QVERIFY2(run.err.contains(QLatin1String("127.0.0.1")), qPrintable(run.err));
    QVERIFY2(run.err.contains(cause), qPrintable(run.err));
    QVERIFY2(!run.err.contains(secret) && !run.out.contains(secret), qPrintable(run.err));
}

void TestServerCli::migrateTwiceAddsNothingTheSecondTime()
{
    TestDataDir source;
    source.setParams({{QStringLiteral("Prefix"), QStringLiteral("0")},
                      {QStringLiteral("Mail_To"), QStringLiteral("boss@example.com")}});
    execStatement(source.callLog(),
                  QStringLiteral("insert into Users (Username, Password, Admin, Phones) values "
                                 "('Lyon', 'pbkdf2-sha256$1000$c2FsdA==$aGFzaA==', 0, '20*')"));
    execStatement(source.callLog(),
                  QStringLiteral("insert into Alerts (Phone, E_Mail, Latest_Date, Only_Missed) "
                                 "values ('201', 'a@example.com', '2026-03-01 10:00:00', 0)"));
    // More calls than one batch holds, one with a name beyond ASCII.
    constexpr int calls = 1234;
    {
        TransactionGuard transaction(source.callLog());
        for (int n = 0; n < calls; ++n)
            execStatement(source.callLog(),
                          QStringLiteral("insert into Calls (Call_ID, Call_Date, Call_Time, "
                                         "Call_Rings, Call_Direction, Call_Caller, Call_Dialed, "
                                         "Call_Pick_Up, Call_Duration) values (?, '2026/03/02', "
                                         "'10:00:00', 2, 0, ?, '201', '201', '00:01:00')"),
                          {QStringLiteral("M%1").arg(n),
                           n == 7 ? QStringLiteral("M\u00fcller") : QStringLiteral("0145678901")});
        transaction.commit();
    }
    const StoreLocation target = m_server->newDatabase();
    createServerInstallation(target, {QStringLiteral("secret12"), QStringLiteral("France")});
    const QStringList migrate {QStringLiteral("migrate"),
                               QStringLiteral("--from"),
                               source.path(),
                               QStringLiteral("--to"),
                               QString::fromUtf8(target.conninfo()),
                               QStringLiteral("--site"),
                               QStringLiteral("Paris")};

    const Run first = pbxtallyctl(migrate);
    QCOMPARE(first.err, QString());
    QCOMPARE(first.exitCode, 0);
    // The source's ADMIN replaces the one init made.
    for (const char *line : {"Parameters: updated.", "Users: 1 added, 1 updated, 0 unchanged.",
                             "Alert rules: 1 added, 0 updated, 0 unchanged.",
                             "Calls: 1234 added, 0 updated, 0 unchanged."})
        QVERIFY2(first.out.contains(QLatin1String(line)), qPrintable(first.out));

    const Run second = pbxtallyctl(migrate);
    QCOMPARE(second.exitCode, 0);
    for (const char *line : {"Parameters: unchanged.", "Users: 0 added, 0 updated, 2 unchanged.",
                             "Alert rules: 0 added, 0 updated, 1 unchanged.",
                             "Calls: 0 added, 0 updated, 1234 unchanged."})
        QVERIFY2(second.out.contains(QLatin1String(line)), qPrintable(second.out));

    const QString dbname = target.value("dbname");
    QCOMPARE(m_server->psql(dbname,
                            QStringLiteral("select count(*), count(distinct Call_ID), "
                                           "min(Site), max(Site) from Calls")),
             QStringLiteral("%1|%1|Paris|Paris").arg(calls));
    QCOMPARE(m_server->psql(dbname,
                            QStringLiteral("select Call_Caller, Call_Rings, "
                                           "Call_Direction from Calls where Call_ID = "
                                           "'m7'")),
             QStringLiteral("M\u00fcller|2|0"));
    QCOMPARE(m_server->psql(dbname,
                            QStringLiteral("select Username, Password, Admin, Phones "
                                           "from Users order by Username")),
             psqlText(source.rows(QStringLiteral(
                 "select Username, Password, case Admin when 1 then 't' else 'f' end, Phones "
                 "from Users order by Username"))));
    QCOMPARE(m_server->psql(dbname, QStringLiteral("select Prefix, Mail_To from Params")),
             QStringLiteral("0|boss@example.com"));
    QCOMPARE(m_server->psql(dbname, QStringLiteral("select Phone, Latest_Date from Alerts")),
             QStringLiteral("201|2026-03-01 10:00:00"));
}

void TestServerCli::migrateFromAMissingDirectory()
{
    const StoreLocation target = m_server->newDatabase();
    createServerInstallation(target, {QStringLiteral("secret12"), QStringLiteral("France")});
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("gone"));
    const Run run = pbxtallyctl({QStringLiteral("migrate"), QStringLiteral("--from"), missing,
                                 QStringLiteral("--to"), QString::fromUtf8(target.conninfo())});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith(QLatin1String("pbxtallyctl migrate: ")), qPrintable(run.err));
    QVERIFY2(run.err.contains(missing + QStringLiteral("/Pbxtally.dat")), qPrintable(run.err));
    QCOMPARE(m_server->psql(target.value("dbname"), QStringLiteral("select count(*) from Calls")),
             QStringLiteral("0"));
}

// The collector of the data directory never ran: the figures come from the
// server named on the command line, the data directory holds nothing.
void TestServerCli::statusReadsTheCallsOfTheServer()
{
    const StoreLocation store = m_server->newDatabase();
    createServerInstallation(store, {QStringLiteral("secret12"), QStringLiteral("France")});
    QTemporaryDir dir;
    QFile log(dir.filePath(QStringLiteral("today.log")));
    QVERIFY(log.open(QIODevice::WriteOnly));
    const QByteArray today = QDate::currentDate().toString(u"yyyy/MM/dd").toLatin1();
    log.write(callLine("B1", today + " 00:00:03") + "\r\n" + callLine("B2", today + " 00:00:04")
              + "\r\n" + callLine("B0", "2026/03/02 10:00:00") + "\r\n");
    log.close();
    const QString conninfo = QString::fromUtf8(store.conninfo());
    QCOMPARE(pbxtallyctl(
                 {QStringLiteral("import"), QStringLiteral("--database"), conninfo, log.fileName()})
                 .exitCode,
             0);
    const QTemporaryDir dataDir;
    const Run run
        = pbxtallyctl({QStringLiteral("status"), QStringLiteral("--data-dir"), dataDir.path(),
                       QStringLiteral("--database"), conninfo, QStringLiteral("--json")});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    const QJsonObject status = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(status.value(QStringLiteral("collector_running")), QJsonValue(false));
    QCOMPARE(status.value(QStringLiteral("calls_today")).toInt(), 2);
    QCOMPARE(status.value(QStringLiteral("last_call")).toString(),
             QDate::currentDate().toString(Qt::ISODate) + QStringLiteral("T00:00:04"));
    QCOMPARE(status.value(QStringLiteral("store")).toObject(),
             (QJsonObject {{QStringLiteral("engine"), QStringLiteral("postgresql")},
                           {QStringLiteral("description"), store.textWithoutPassword()},
                           {QStringLiteral("site"), QString()}}));
    QCOMPARE(QDir(dataDir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());
}

QTEST_GUILESS_MAIN(TestServerCli)
#include "tst_servercli.moc"
