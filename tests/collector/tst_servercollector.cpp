#include "../cli/clirun.h"
#include "collector/commandlistener.h"
#include "collector/tpbxtally.h"
#include "collectorclient/servicelink.h"
#include "collectorfixture.h"
#include "shared/database.h"
#include "shared/installation.h"
#include "shared/passwordhash.h"
#include "support/pgtestserver.h"
#include "support/testdatadir.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlRecord>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

// The collector on either engine with a site, and on PostgreSQL through a
// restart of the server under it.
class TestServerCollector : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void stampsTheSite_data();
    void stampsTheSite();
    void serverRestartLosesAndDoublesNothing();
    void commandsAreAdministratorsRows();
    void collectorRoleHasWhatItNeeds();

private:
    std::unique_ptr<PgTestServer> m_server;
};

namespace {

// A collector of one site on a free port, its calls on one engine.
class SiteCollector
{
public:
    // With a role, the collector logs in as that role, a member of the
    // collectors' group role with the password role + "-pw".
    SiteCollector(PgTestServer *server, const QString &site, const QString &role = {})
        : m_location(ProgramRole::Collector, m_files.path())
        , m_port(freeTcpPort())
    {
        m_location.setSite(site);
        if (server) {
            m_location.setStore(server->newDatabase());
            createServerInstallation(m_location.store(),
                                     {QStringLiteral("secret12"), QStringLiteral("France")});
            m_storeConnection = DatabaseConnection(m_location.store(), DatabaseAccess::ReadWrite);
        }
        if (server && !role.isEmpty()) {
            server->psql(m_location.store().value("dbname"),
                         QStringLiteral("create role %1 login password '%1-pw' in role "
                                        "pbxtally_collector")
                             .arg(role));
            m_location.setStore(
                StoreLocation::fromText(QStringLiteral("postgresql://%1:%1-pw@127.0.0.1:%2/%3")
                                            .arg(role)
                                            .arg(server->port())
                                            .arg(m_location.store().value("dbname"))));
        }
        execStatement(server ? callLog() : m_files.params(),
                      QStringLiteral("update Params set Mail_Server = 'localhost', "
                                     "Service_Port = ?"),
                      {QString::number(m_port)});
        m_service = std::make_unique<TPbxtally>(m_location);
        m_service->open();
        m_service->ServiceStart();
    }
    ~SiteCollector() { m_service->ServiceStop(); }

    QSqlDatabase callLog() const
    {
        return m_storeConnection.isOpen() ? m_storeConnection.database() : m_files.callLog();
    }

    void send(const QByteArray &bytes) const
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_port);
        QVERIFY(socket.waitForConnected(5000));
        socket.write(bytes);
        QVERIFY(socket.waitForBytesWritten(5000));
        socket.disconnectFromHost();
        if (socket.state() != QAbstractSocket::UnconnectedState)
            socket.waitForDisconnected(5000);
    }

    // Rows of a select; an empty list while the server cannot answer.
    Rows rows(const QString &statement) const
    {
        Rows result;
        try {
            QSqlQuery query = execStatement(callLog(), statement);
            while (query.next()) {
                QStringList row;
                for (int column = 0; column < query.record().count(); ++column)
                    row.append(query.value(column).toString());
                result.append(row);
            }
        } catch (const Failure &) { }
        return result;
    }

    const StoreLocation &store() const { return m_location.store(); }
    QString dataDir() const { return m_files.path(); }

    void reconnect()
    {
        m_storeConnection = DatabaseConnection(m_location.store(), DatabaseAccess::ReadWrite);
    }

    QByteArray rejected() const
    {
        QFile file(m_files.file(QStringLiteral("Pbxtally.rejected")));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

private:
    TestDataDir m_files;
    DataLocation m_location;
    quint16 m_port;
    DatabaseConnection m_storeConnection;
    std::unique_ptr<TPbxtally> m_service;
};

QByteArray numberedLines(int from, int to)
{
    QByteArray lines;
    for (int n = from; n < to; ++n)
        lines += incomingLine("R" + QByteArray::number(n)) + "\r\n";
    return lines;
}

} // namespace

void TestServerCollector::initTestCase()
{
    PasswordHash::setIterationsForTesting(1000);
    m_server = std::make_unique<PgTestServer>();
    if (!m_server->isRunning())
        QSKIP(qPrintable(m_server->problem()));
}

void TestServerCollector::cleanupTestCase()
{
    m_server.reset();
}

void TestServerCollector::stampsTheSite_data()
{
    QTest::addColumn<bool>("server");
    QTest::newRow("SQLite") << false;
    QTest::newRow("PostgreSQL") << true;
}

void TestServerCollector::stampsTheSite()
{
    QFETCH(bool, server);
    SiteCollector collector(server ? m_server.get() : nullptr, QStringLiteral("Lyon-Part-Dieu"));
    // A later line of the same call replaces it, within one batch too;
    // Latin-1 names arrive as they were meant; a bad line is kept aside.
    collector.send(incomingLine("A1", "2009/03/14 10:22:05", "00:01:10") + "\r\n"
                   + incomingLine("a1", "2009/03/14 10:22:05", "00:02:20") + "\r\n"
                   + recordLine({{0, "2009/03/14 11:00:00"},
                                 {1, "00:00:05"},
                                 {2, "1"},
                                 {3, "0612"},
                                 {4, "I"},
                                 {5, "201"},
                                 {6, "201"},
                                 {8, "0"},
                                 {9, "B2"},
                                 {12, "M\xfcller\\tab"}})
                   + "\r\n" + "2009/03/14 12:00:00,too few\r\n");
    const QString select = QStringLiteral(
        "select Site, upper(Call_ID), Call_Duration, Call_Caller || ' ' || Call_Dialed || ' ' || "
        "Call_Pick_Up from Calls order by Call_ID");
    QTRY_COMPARE(collector.rows(select).size(), 2);
    const Rows rows = collector.rows(select);
    QCOMPARE(rows[0].mid(0, 3),
             QStringList({QStringLiteral("Lyon-Part-Dieu"), QStringLiteral("A1"),
                          QStringLiteral("00:02:20")}));
    QCOMPARE(rows[1][0], QStringLiteral("Lyon-Part-Dieu"));
    QVERIFY2(rows[1][3].contains(QStringLiteral("M\u00fcller\\tab")), qPrintable(rows[1][3]));
    QTRY_VERIFY(collector.rejected().contains("too few"));

    // pbxtallyctl status finds the collector's store and site in the data
    // directory, and reads that site's calls there.
    QJsonObject status;
    QTRY_COMPARE((status = QJsonDocument::fromJson(
                               pbxtallyctl({QStringLiteral("status"), QStringLiteral("--data-dir"),
                                            collector.dataDir(), QStringLiteral("--json")})
                                   .out.toUtf8())
                               .object())
                     .value(QStringLiteral("rejected_today"))
                     .toInt(),
                 1);
    QCOMPARE(status.value(QStringLiteral("collector_running")), QJsonValue(true));
    QCOMPARE(status.value(QStringLiteral("last_call")).toString(),
             QStringLiteral("2009-03-14T11:00:00"));
    const QJsonObject store = status.value(QStringLiteral("store")).toObject();
    QCOMPARE(store.value(QStringLiteral("engine")).toString(),
             server ? QStringLiteral("postgresql") : QStringLiteral("sqlite"));
    QCOMPARE(store.value(QStringLiteral("description")).toString(),
             server ? collector.store().textWithoutPassword()
                    : QDir(collector.dataDir()).filePath(QStringLiteral("Pbxtally.mdb")));
    QCOMPARE(store.value(QStringLiteral("site")).toString(), QStringLiteral("Lyon-Part-Dieu"));
    // A later line of a stored call, in a batch of its own among new calls,
    // replaces the stored row.
    collector.send(incomingLine("B3", "2009/03/14 13:00:00", "00:00:30") + "\r\n"
                   + incomingLine("a1", "2009/03/14 10:22:05", "00:04:40") + "\r\n");
    QTRY_COMPARE(collector.rows(select).size(), 3);
    QTRY_COMPARE(collector.rows(select)[0][2], QStringLiteral("00:04:40"));
    // citext folds letters beyond ASCII too: two lines of one call whose
    // identifiers differ in such a letter's case, in one batch, are one call,
    // the later line's (a batch holding both twice would fail for good).
    if (server) {
        collector.send(incomingLine("\xc9"
                                    "7",
                                    "2009/03/15 10:00:00", "00:01:00")
                       + "\r\n"
                       + incomingLine("\xe9"
                                      "7",
                                      "2009/03/15 10:00:00", "00:03:00")
                       + "\r\n");
        QTRY_COMPARE(collector.rows(QStringLiteral("select Call_Duration from Calls where "
                                                   "Call_Date = '2009/03/15'")),
                     Rows({{QStringLiteral("00:03:00")}}));
        QVERIFY(!collector.rejected().contains("2009/03/15"));
    }
}

void TestServerCollector::serverRestartLosesAndDoublesNothing()
{
    SiteCollector collector(m_server.get(), QStringLiteral("Nord"));
    const QString count = QStringLiteral("select count(*), count(distinct Call_ID) from Calls");
    collector.send(numberedLines(0, 500));
    QTRY_COMPARE(collector.rows(count).value(0).value(0), QStringLiteral("500"));

    m_server->stop();
    collector.send(numberedLines(250, 800)); // half of them again
    m_server->start();
    collector.reconnect();
    collector.send(numberedLines(800, 1000));
    QTRY_COMPARE_WITH_TIMEOUT(collector.rows(count).value(0),
                              QStringList({QStringLiteral("1000"), QStringLiteral("1000")}), 30000);
    QCOMPARE(collector.rejected(), QByteArray());
}

void TestServerCollector::commandsAreAdministratorsRows()
{
    SiteCollector collector(m_server.get(), QString());
    const QString dbname = collector.store().value("dbname");
    m_server->psql(dbname,
                   QStringLiteral("create role boss login password 'boss-pw' in role "
                                  "pbxtally_admin; "
                                  "create role clerk login password 'clerk-pw' in role "
                                  "pbxtally_limited"));
    const auto psqlAs = [&](const QString &role, const QString &sql) {
        return m_server->psql(dbname, sql, role, role + QStringLiteral("-pw"));
    };
    const QString addRule = QStringLiteral(
        "insert into Alerts (Phone, E_Mail, Latest_Date) values ('0612345678', 'a@example.com', "
        "'')");
    const QString insertCommand = QStringLiteral("insert into Commands (Command) values ('%1')");
    const QString fired = QStringLiteral("select count(*) from Alerts where Latest_Date <> ''");
    int call = 0;
    // Calls go on until one after the reload fires the rules added so far.
    const auto rulesFire = [&](int rules) {
        QTRY_VERIFY_WITH_TIMEOUT(
            (collector.send(incomingLine("N" + QByteArray::number(++call)) + "\r\n"),
             collector.rows(fired) == Rows({{QString::number(rules)}})),
            20000);
    };

    // Anyone may NOTIFY, whatever the payload: without a row nothing is
    // reloaded, and a limited role may insert none.
    psqlAs(QStringLiteral("boss"), addRule);
    psqlAs(QStringLiteral("clerk"), QStringLiteral("notify pbxtally_control, 'QF-ETPCI'"));
    QVERIFY(psqlAs(QStringLiteral("clerk"), insertCommand.arg(u"QF-ETPCI"))
                .contains(u"permission denied"));
    QVERIFY(psqlAs(QStringLiteral("boss"), insertCommand.arg(u"SERVICE PORT"))
                .contains(u"violates check constraint"));
    QTest::qWait(500);
    collector.send(incomingLine("N0") + "\r\n");
    QTRY_COMPARE(collector.rows(QStringLiteral("select count(*) from Calls")),
                 Rows({{QStringLiteral("1")}}));
    QCOMPARE(collector.rows(fired), Rows({{QStringLiteral("0")}}));

    // An administrator's row acts, though its psql quit at once.
    psqlAs(QStringLiteral("boss"), insertCommand.arg(u"QF-ETPCI"));
    rulesFire(1);

    // The analyzer's link on a PostgreSQL store inserts the row on its own
    // connection; nothing goes over TCP.
    const DatabaseConnection boss(
        StoreLocation::fromText(QStringLiteral("postgresql://boss:boss-pw@127.0.0.1:%1/%2")
                                    .arg(m_server->port())
                                    .arg(dbname)),
        DatabaseAccess::ReadWrite);
    execStatement(boss.database(), addRule);
    ServiceLink link;
    link.setPort(freeTcpPort());
    link.useStore(boss.database());
    link.send(ControlCommand::Alerts);
    QVERIFY(link.isIdle());
    rulesFire(2);

    // A row inserted while the server was restarted and the collector had
    // not listened again yet (no notification reached it) runs once it
    // does. Should the collector have been back before the row, the test
    // restarts again.
    bool insertedWhileAway = false;
    for (int attempt = 0; attempt < 5 && !insertedWhileAway; ++attempt) {
        m_server->restart();
        psqlAs(QStringLiteral("boss"),
               (attempt == 0 ? addRule + u';' : QString()) + insertCommand.arg(u"QF-ETPCI"));
        insertedWhileAway
            = m_server->psql(dbname,
                             QStringLiteral("select count(*) from pg_stat_activity where "
                                            "application_name = '%1'")
                                 .arg(QLatin1StringView(commandSessionName)))
            == u"0";
    }
    QVERIFY(insertedWhileAway);
    collector.reconnect();
    rulesFire(3);
}

void TestServerCollector::collectorRoleHasWhatItNeeds()
{
    // A collector that logs in with a role of the collectors' group stores
    // and replaces calls, hears a command, marks the rule that fired, and
    // may change nothing else.
    SiteCollector collector(m_server.get(), QStringLiteral("Nantes"), QStringLiteral("keeper"));
    execStatement(collector.callLog(),
                  QStringLiteral("insert into Alerts (Phone, E_Mail, Latest_Date) values "
                                 "('0612345678', 'a@example.com', '')"));
    execStatement(collector.callLog(),
                  QStringLiteral("insert into Commands (Command) values ('QF-ETPCI')"));
    int call = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        (collector.send(incomingLine("K" + QByteArray::number(++call)) + "\r\n"),
         collector.rows(QStringLiteral("select count(*) from Alerts where Latest_Date <> ''"))
             == Rows({{QStringLiteral("1")}})),
        20000);
    // One connection keeps the two lines in their order.
    collector.send(incomingLine("K0", "2009/03/14 10:22:05", "00:01:10") + "\r\n"
                   + incomingLine("K0", "2009/03/14 10:22:05", "00:02:20") + "\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(collector.rows(QStringLiteral("select Site, Call_Duration from "
                                                            "Calls where Call_ID = 'K0'")),
                              Rows({{QStringLiteral("Nantes"), QStringLiteral("00:02:20")}}),
                              20000);
    QCOMPARE(collector.rejected(), QByteArray());

    const QString dbname = collector.store().value("dbname");
    for (const char *refused : {"update Params set Prefix = '9'", "select * from Users",
                                "delete from Calls", "update Alerts set E_Mail = 'b@example.com'",
                                "insert into Commands (Command) values ('QF-ETPCI')"})
        QVERIFY2(m_server
                     ->psql(dbname, QString::fromLatin1(refused), QStringLiteral("keeper"),
                            QStringLiteral("keeper-pw"))
                     .contains(u"permission denied"),
                 refused);
}

QTEST_GUILESS_MAIN(TestServerCollector)
#include "tst_servercollector.moc"
