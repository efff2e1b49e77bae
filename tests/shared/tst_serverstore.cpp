#include "shared/alertrules.h"
#include "shared/database.h"
#include "shared/datamod.h"
#include "shared/failure.h"
#include "shared/installation.h"
#include "shared/passwordhash.h"
#include "shared/schemaupgrade.h"
#include "shared/storelocation.h"
#include "shared/users.h"
#include "support/pgtestserver.h"
#include "support/testdatadir.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <memory>

// The data layer on PostgreSQL: choosing the store, the schema and its
// letter-case rules, the same behaviour as on the SQLite files, and the
// failures of a server that is not there or refuses.
class TestServerStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void storeLocation_data();
    void storeLocation();
    void badLocationHidesThePassword();
    void initMakesTheSchemaAndKeepsAnExistingOne();
    void lettersCompareWithoutCase_data();
    void lettersCompareWithoutCase();
    void sameStoresOnBothEngines_data();
    void sameStoresOnBothEngines();
    void upgradeOnTheServer();
    void unusableServerSaysWhyAndWhere_data();
    void unusableServerSaysWhyAndWhere();

private:
    std::unique_ptr<PgTestServer> m_server;
};

namespace {

// A fresh installation on one engine, with a data module of the given role.
class EngineHome
{
public:
    EngineHome(PgTestServer *server, ProgramRole role = ProgramRole::Collector)
        : m_location(role, m_files.path())
    {
        if (server) {
            m_location.setStore(server->newDatabase());
            createServerInstallation(m_location.store(),
                                     {QStringLiteral("secret12"), QStringLiteral("France")});
        }
        m_dataMod = std::make_unique<TF_DataMod>(m_location);
        m_dataMod->DataModuleCreate();
    }

    TF_DataMod &dataMod() { return *m_dataMod; }
    // TestDataDir's, and the one given to the server's installation.
    QString adminPassword() const
    {
        return m_location.store().isServer() ? QStringLiteral("secret12")
                                             : QStringLiteral("secret");
    }
    QSqlDatabase callLog() const { return m_dataMod->Conn_Logs(); }

private:
    TestDataDir m_files;
    DataLocation m_location;
    std::unique_ptr<TF_DataMod> m_dataMod;
};

int countOf(const QSqlDatabase &db, const QString &statement, const QVariantList &values = {})
{
    QSqlQuery query = execStatement(db, statement, values);
    return query.next() ? query.value(0).toInt() : -1;
}

} // namespace

void TestServerStore::initTestCase()
{
    PasswordHash::setIterationsForTesting(1000);
    m_server = std::make_unique<PgTestServer>();
    if (!m_server->isRunning())
        QSKIP(qPrintable(m_server->problem()));
}

void TestServerStore::cleanupTestCase()
{
    m_server.reset();
}

void TestServerStore::storeLocation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("password");
    QTest::newRow("url") << "postgresql://ops:s3cr%40t@db1.example.org:5433/calls?sslmode=require"
                         << "postgresql://ops@db1.example.org:5433/calls?sslmode=require"
                         << "db1.example.org"
                         << "s3cr@t";
    QTest::newRow("url without password") << "postgres://db1/calls"
                                          << "postgres://db1/calls"
                                          << "db1"
                                          << "";
    QTest::newRow("connection string") << "host=db1 dbname=calls password='a b' user=ops"
                                       << "user=ops dbname=calls host=db1"
                                       << "db1"
                                       << "a b";
    QTest::newRow("service") << "service=pbxtally"
                             << "service=pbxtally"
                             << ""
                             << "";
}

void TestServerStore::storeLocation()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(QString, host);
    QFETCH(QString, password);
    const StoreLocation location = StoreLocation::fromText(text);
    QVERIFY(location.isServer());
    QCOMPARE(location.displayName(), shown);
    QCOMPARE(location.value("host"), host);
    QCOMPARE(location.value("password"), password);
    // libpq takes back what it was given.
    QCOMPARE(StoreLocation::fromText(QString::fromUtf8(location.conninfo())).value("password"),
             password);
    QVERIFY(!StoreLocation::fromText(QString()).isServer());
}

void TestServerStore::badLocationHidesThePassword()
{
    for (const QString &text : {QStringLiteral("postgresql://ops:hunter22@db1/calls?nosuch=1"),
                                QStringLiteral("host=db1 password=hunter22 nosuchoption=1"),
                                QStringLiteral("host=db1 password='hunter22")}) {
        try {
            StoreLocation::fromText(text);
            QFAIL(qPrintable(QStringLiteral("accepted ") + text));
        } catch (const Failure &failure) {
            QVERIFY2(!failure.text().contains(QStringLiteral("hunter22")),
                     qPrintable(failure.text()));
        }
    }
}

void TestServerStore::initMakesTheSchemaAndKeepsAnExistingOne()
{
    const StoreLocation server = m_server->newDatabase();
    const Installation installation
        = createServerInstallation(server, {QStringLiteral("secret12"), QStringLiteral("France")});
    QCOMPARE(installation.adminName, QStringLiteral("ADMIN"));
    // Unquoted names, as psql users write them.
    QCOMPARE(m_server->psql(server.value("dbname"),
                            QStringLiteral("select call_id, site from calls; select count(*) > "
                                           "200 from country; select username from users")),
             QStringLiteral("t\nADMIN"));
    execStatement(DatabaseConnection(server, DatabaseAccess::ReadWrite).database(),
                  QStringLiteral("update Params set Mail_To = 'kept'"));
    try {
        createServerInstallation(server, {QStringLiteral("secret12"), QStringLiteral("France")});
        QFAIL("a second installation was made");
    } catch (const Failure &failure) {
        QVERIFY2(failure.text().contains(QStringLiteral("nothing was changed")),
                 qPrintable(failure.text()));
    }
    QCOMPARE(m_server->psql(server.value("dbname"),
                            QStringLiteral("select mail_to from params; select count(*) from "
                                           "users")),
             QStringLiteral("kept\n1"));
}

void TestServerStore::lettersCompareWithoutCase_data()
{
    QTest::addColumn<bool>("server");
    QTest::newRow("SQLite") << false;
    QTest::newRow("PostgreSQL") << true;
}

void TestServerStore::lettersCompareWithoutCase()
{
    QFETCH(bool, server);
    EngineHome home(server ? m_server.get() : nullptr);
    const QSqlDatabase db = home.callLog();
    const QString insert = QStringLiteral("insert into Calls (Site, Call_ID, Call_Date, "
                                          "Call_Time) values (?, ?, '2024/01/02', '10:00:00')");
    execStatement(db, insert, {QStringLiteral("Lyon"), QStringLiteral("abc")});
    QVERIFY_THROWS_EXCEPTION(
        Failure, execStatement(db, insert, {QStringLiteral("LYON"), QStringLiteral("ABC")}));
    execStatement(db, insert, {QStringLiteral("Paris"), QStringLiteral("ABC")});
    QCOMPARE(countOf(db, QStringLiteral("select count(*) from Calls where Call_ID = ?"),
                     {QStringLiteral("aBc")}),
             2);
    QCOMPARE(countOf(db, QStringLiteral("select count(*) from Users where Username = 'admin'")), 1);
    QCOMPARE(countOf(db, QStringLiteral("select count(*) from Calls where Site like 'ly%'")), 1);
}

void TestServerStore::sameStoresOnBothEngines_data()
{
    lettersCompareWithoutCase_data();
}

void TestServerStore::sameStoresOnBothEngines()
{
    QFETCH(bool, server);
    EngineHome home(server ? m_server.get() : nullptr);
    TF_DataMod &dataMod = home.dataMod();
    QCOMPARE(dataMod.T_Params().Country, QStringLiteral("France"));
    QVERIFY(dataMod.T_Params().Show_Help);

    Params params = dataMod.T_Params();
    params.Mail_To = QStringLiteral("O'Neil <boss@example.org>");
    params.Show_0_Rings = true;
    params.save(dataMod.Conn_Params());
    dataMod.refreshParams();
    QCOMPARE(dataMod.T_Params().Mail_To, params.Mail_To);
    QVERIFY(dataMod.T_Params().Show_0_Rings);

    const UserStore users(home.callLog());
    QVERIFY(users.login(QStringLiteral("admin"), home.adminPassword().toUpper()));
    UserAccount limited;
    limited.username = QStringLiteral("Alice");
    limited.phones = QStringLiteral("101,12*");
    users.insert(limited, QStringLiteral("pw-alice1"));
    const auto alice = users.login(QStringLiteral("ALICE"), QStringLiteral("pw-alice1"));
    QVERIFY(alice);
    QVERIFY(!alice->admin);
    QCOMPARE(alice->phones, limited.phones);

    const AlertRuleStore rules(home.callLog());
    AlertRule rule;
    rule.phone = QStringLiteral("101");
    rule.mail = QStringLiteral("a@example.org");
    rules.save(rule);
    QCOMPARE(rules.list().size(), 1);
    QCOMPARE(rules.list().first().phone, QStringLiteral("101"));
}

void TestServerStore::upgradeOnTheServer()
{
    // A database of the first version: the call key without the site.
    const StoreLocation server = m_server->newDatabase();
    createServerInstallation(server, {QStringLiteral("secret12"), QStringLiteral("France")});
    m_server->psql(server.value("dbname"),
                   QStringLiteral("alter table calls drop column site; create unique index "
                                  "calls_key on calls (call_id, call_date, call_time); insert "
                                  "into calls (call_id, call_date, call_time) values ('A1', "
                                  "'2024/01/02', '10:00:00')"));
    TestDataDir files;
    DataLocation location(ProgramRole::Analyzer, files.path());
    location.setStore(server);
    {
        TF_DataMod reader(location);
        reader.openForReading();
        QCOMPARE(
            columnOrDefault(reader.Conn_Logs(), QStringLiteral("Calls"), QStringLiteral("Site")),
            QStringLiteral("''"));
    }
    for (int start = 0; start < 2; ++start) {
        TF_DataMod writer(location);
        writer.DataModuleCreate();
    }
    QCOMPARE(m_server->psql(server.value("dbname"),
                            QStringLiteral("select site = '', call_id from calls; select "
                                           "pg_get_indexdef('calls_key'::regclass)")),
             QStringLiteral("t|A1\nCREATE UNIQUE INDEX calls_key ON public.calls USING btree "
                            "(site, call_id, call_date, call_time)"));
}

void TestServerStore::unusableServerSaysWhyAndWhere_data()
{
    m_server->addUnusableStoreRows();
}

void TestServerStore::unusableServerSaysWhyAndWhere()
{
    QFETCH(QString, store);
    QFETCH(QString, cause);
    TestDataDir files;
    DataLocation location(ProgramRole::Collector, files.path());
    location.setStore(StoreLocation::fromText(store));
    TF_DataMod dataMod(location);
    try {
        dataMod.DataModuleCreate();
        QFAIL("opened");
    } catch (const Failure &failure) {
        QVERIFY2(failure.text().contains(cause), qPrintable(failure.text()));
        QVERIFY2(failure.text().contains(location.store().displayName()),
                 qPrintable(failure.text()));
        QVERIFY2(!failure.text().contains(QStringLiteral("hunter22")), qPrintable(failure.text()));
    }
}

QTEST_GUILESS_MAIN(TestServerStore)
#include "tst_serverstore.moc"
