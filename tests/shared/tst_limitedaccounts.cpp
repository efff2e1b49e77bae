#include "analysis/reportfilter.h"
#include "shared/database.h"
#include "shared/datamod.h"
#include "shared/failure.h"
#include "shared/installation.h"
#include "shared/params.h"
#include "shared/passwordhash.h"
#include "shared/serverroles.h"
#include "shared/users.h"
#include "support/pgtestserver.h"

#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

// Limited accounts on PostgreSQL: a login role each, and row-level security
// that lets it read only the calls of its phones.
class TestLimitedAccounts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void serverMatchingAgreesWithTheFilter_data();
    void serverMatchingAgreesWithTheFilter();
    void limitedRoleReadsOnlyItsCalls();
    void anyUserNameIsOneRole_data();
    void anyUserNameIsOneRole();
    void missingPrivilegeIsNamedAndNothingSaved();
    void nameTooLongForARoleIsRefused();
    void limitedAccountKeepsItsNameToItself();
    void administratorMadeLimitedNeedsItsPassword();
    void passwordNeverReachesTheServerLog();
    void earlierDatabaseGetsTheWallAtTheFirstStart();

private:
    std::unique_ptr<PgTestServer> m_server;
    StoreLocation m_installation;
    DatabaseConnection m_owner;
};

namespace {

void storeCall(const QSqlDatabase &db, const QString &id, const QString &caller,
               const QString &dialed)
{
    execStatement(db,
                  QStringLiteral("insert into Calls (Site, Call_ID, Call_Date, Call_Time, "
                                 "Call_Rings, Call_Direction, Call_Caller, Call_Dialed, "
                                 "Call_Pick_Up, Call_Duration) values ('', ?, '2026/03/02', "
                                 "'10:00:00', 2, 0, ?, ?, '', '00:01:00')"),
                  {id, caller, dialed});
}

// Whether save fails with a text that names the cause.
bool isRefused(const std::function<void()> &save, QLatin1StringView cause)
{
    try {
        save();
        qWarning("Saved what must be refused");
        return false;
    } catch (const Failure &failure) {
        if (!failure.text().contains(cause))
            qWarning("Refused for another cause: %s", qPrintable(failure.text()));
        return failure.text().contains(cause);
    }
}

} // namespace

void TestLimitedAccounts::initTestCase()
{
    PasswordHash::setIterationsForTesting(1000);
    m_server = std::make_unique<PgTestServer>();
    if (!m_server->isRunning())
        QSKIP(qPrintable(m_server->problem()));
    m_installation = m_server->newDatabase();
    createServerInstallation(m_installation,
                             {QStringLiteral("secret12"), QStringLiteral("France")});
    m_owner = DatabaseConnection(m_installation, DatabaseAccess::ReadWrite);
}

void TestLimitedAccounts::cleanupTestCase()
{
    m_owner.close();
    m_server.reset();
}

void TestLimitedAccounts::serverMatchingAgreesWithTheFilter_data()
{
    QTest::addColumn<QString>("patterns");
    QTest::addColumn<QString>("value");
    const std::pair<const char *, const char *> cases[] = {
        {"201", "201"},
        {"201", "2010"},
        {"20*", "201"},
        {"20*", "120"},
        {"*01", "201"},
        {"*01", "2011"},
        {"*0*", "201"},
        {"*0*", "211"},
        {"*", "201"},
        {"**", "201"},
        {"2*1", "201"},
        {"", "201"},
        {"", ""},
        {"abc", "ABC"},
        {"*b*", "ABC"},
        {"ab*", "Abc"},
        {"\u00e9*", "\u00c9t\u00e9"},
        {"\u00e9*", "\u00e9t\u00e9"},
        {"201,301", "301"},
        {"201, 30*", "305"},
        {"201,,301", "301"},
        {"201,", "201"},
        {",", "201"},
        {"20 1", "201"},
        {"2-01", "201"},
        {"1 2 3 *", "0612345678 Reception"},
        {"*reception", "0612 Reception"},
        {"201*,*99", "1299"},
        {"301*,*99", "1298"},
        {"*", ""},
        {"20*", ""},
        {"*1", "1"},
        {"1*", "1"},
    };
    for (const auto &[patterns, value] : cases)
        QTest::addRow("\"%s\" ~ \"%s\"", patterns, value)
            << QString::fromUtf8(patterns) << QString::fromUtf8(value);
}

void TestLimitedAccounts::serverMatchingAgreesWithTheFilter()
{
    QFETCH(QString, patterns);
    QFETCH(QString, value);
    const bool filter = PhonePatternList(cleanedPhoneText(patterns)).matches(value.toUtf8());
    QSqlQuery server
        = execStatement(m_owner.database(), QStringLiteral("select pbxtally_phone_matches(?, ?)"),
                        {patterns, value});
    QVERIFY(server.next());
    QCOMPARE(server.value(0).toBool(), filter);
}

void TestLimitedAccounts::limitedRoleReadsOnlyItsCalls()
{
    const QSqlDatabase db = m_owner.database();
    const UserStore users(db);
    UserAccount lyon {0, QStringLiteral("Lyon"), {}, false, QStringLiteral("20*, *99")};
    lyon.id = users.insert(lyon, QStringLiteral("lyon-pw-1"));
    users.insert({0, QStringLiteral("Nice"), {}, false, QStringLiteral("30*")},
                 QStringLiteral("nice-pw-1"));
    storeCall(db, QStringLiteral("L1"), QStringLiteral("201"), QStringLiteral("0612"));
    storeCall(db, QStringLiteral("L2"), QStringLiteral("0145"), QStringLiteral("205"));
    storeCall(db, QStringLiteral("L3"), QStringLiteral("0145"), QStringLiteral("1299"));
    storeCall(db, QStringLiteral("N1"), QStringLiteral("301"), QStringLiteral("0612"));
    storeCall(db, QStringLiteral("X1"), QStringLiteral("120"), QStringLiteral("0612"));

    const QString dbname = m_installation.value("dbname");
    const QString role = ServerRoles::loginRoleOf(QStringLiteral("Lyon"));
    const auto asLyon = [&](const QString &sql) {
        return m_server->psql(dbname, sql, role, QStringLiteral("lyon-pw-1"));
    };
    QCOMPARE(asLyon(QStringLiteral("select string_agg(Call_ID, ' ' order by Call_ID) from Calls")),
             QStringLiteral("L1 L2 L3"));
    QCOMPARE(asLyon(QStringLiteral("select string_agg(Username, ' ') from Users")),
             QStringLiteral("Lyon"));
    // A table of its own named as the accounts' table, which a session's
    // temporary tables would be searched before, gives it no other phones.
    QCOMPARE(asLyon(QStringLiteral("create temporary table users (Username text, Phones text); "
                                   "insert into pg_temp.users values ('Lyon', '1*,3*'); "
                                   "select string_agg(Call_ID, ' ' order by Call_ID) from Calls")),
             QStringLiteral("L1 L2 L3"));
    QVERIFY(!asLyon(QStringLiteral("select Prefix from Params")).contains(u"ERROR"));
    // The parameters load on the account's own connection, without the
    // password of the mail server, which it may not read.
    execStatement(db, QStringLiteral("update Params set Mail_Password = 'smtp-secret'"));
    {
        const DatabaseConnection asAccount(
            StoreLocation::fromText(QStringLiteral("postgresql://%1:lyon-pw-1@127.0.0.1:%2/%3")
                                        .arg(role)
                                        .arg(m_server->port())
                                        .arg(dbname)),
            DatabaseAccess::ReadOnly);
        const Params params = Params::load(asAccount.database());
        QCOMPARE(params.Country, QStringLiteral("France"));
        QCOMPARE(params.Mail_Password, QString());
    }
    for (const char *refused :
         {"select Mail_Password from Params", "select * from Params",
          "update Params set Prefix = '9'", "insert into Calls (Call_ID) values ('Z')",
          "select * from Alerts", "update Users set Phones = '*' where Username = 'Nice'",
          "update Users set Phones = '*'", "update Users set Username = 'Nice'",
          "delete from Calls", "update Calls set Call_Caller = '201'",
          "insert into Commands (Command) values ('QF-ETPCI')", "select * from Commands"})
        QVERIFY2(asLyon(QString::fromLatin1(refused)).contains(u"permission denied"), refused);
    // A copy of the table holds its rows only.
    QCOMPARE(asLyon(QStringLiteral("copy (select Call_ID from Calls order by Call_ID) to stdout; "
                                   "copy Calls (Call_ID) to stdout")),
             QStringLiteral("L1\nL2\nL3\nL1\nL2\nL3"));

    // Its phones changed by an administrator, it sees the others' calls.
    lyon.phones = QStringLiteral("30*");
    users.update(lyon, std::nullopt);
    QCOMPARE(asLyon(QStringLiteral("select string_agg(Call_ID, ' ' order by Call_ID) from Calls")),
             QStringLiteral("N1"));

    // Made an administrator, or removed, the account has no login role left.
    const QString roleCount = QStringLiteral("select count(*) from pg_roles where rolname = '%1'");
    lyon.admin = true;
    users.update(lyon, std::nullopt);
    QCOMPARE(m_server->psql(dbname, roleCount.arg(role)), QStringLiteral("0"));
    users.removeByName(QStringLiteral("Nice"));
    QCOMPARE(
        m_server->psql(dbname, roleCount.arg(ServerRoles::loginRoleOf(QStringLiteral("Nice")))),
        QStringLiteral("0"));
}

void TestLimitedAccounts::anyUserNameIsOneRole_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    // A dot, a quote at the end or inside, SQL after the name: each is one
    // role of that name, and only a member of the limited accounts' role.
    QTest::newRow("dot") << QStringLiteral("j.smith") << QStringLiteral("smith-pw-1");
    QTest::newRow("quote last") << QStringLiteral("q createdb --\"")
                                << QStringLiteral("quote-pw-1");
    QTest::newRow("quotes and dot") << QStringLiteral("a\".\"b") << QStringLiteral("ab-pw-1");
    QTest::newRow("statement in the name")
        << QStringLiteral("z\"; drop table Calls; --") << QStringLiteral("z-pw-1");
    QTest::newRow("quotes in the password")
        << QStringLiteral("Pau") << QStringLiteral("it's \\'; \"$$x");
    QTest::newRow("letters beyond ASCII")
        << QStringLiteral("\u00c9mile") << QStringLiteral("emile-pw-1");
}

void TestLimitedAccounts::anyUserNameIsOneRole()
{
    QFETCH(QString, username);
    QFETCH(QString, password);
    const QSqlDatabase db = m_owner.database();
    const UserStore users(db);
    execStatement(db, QStringLiteral("delete from Calls where Call_Caller = '701'"));
    UserAccount account {0, username, {}, false, QStringLiteral("70*")};
    account.id = users.insert(account, password);
    const QString callId = QStringLiteral("Q%1").arg(account.id);
    storeCall(db, callId, QStringLiteral("701"), QStringLiteral("0612"));

    const QString dbname = m_installation.value("dbname");
    const QString role = ServerRoles::loginRoleOf(username);
    const QString members = QStringLiteral(
        "select string_agg(r.rolname || ':' || r.rolcreatedb::text, ' ') from pg_roles r where "
        "r.rolname like 'pbxtally\\_user\\_%' and pg_has_role(r.oid, 'pbxtally_limited', "
        "'member') and r.rolname not in ('pbxtally_user_lyon', 'pbxtally_user_nice')");
    QCOMPARE(m_server->psql(dbname, members), role + QStringLiteral(":false"));
    QCOMPARE(m_server->psql(dbname,
                            QStringLiteral("select count(*) from pg_roles where rolname like "
                                           "'pbxtally\\_user\\_%' and not pg_has_role(oid, "
                                           "'pbxtally_limited', 'member')")),
             QStringLiteral("0"));
    const auto asAccount
        = [&](const QString &sql) { return m_server->psql(dbname, sql, role, password); };
    QCOMPARE(asAccount(QStringLiteral("select string_agg(Call_ID, ' ') from Calls where "
                                      "Call_Caller = '701'")),
             callId);
    QCOMPARE(asAccount(QStringLiteral("select Username from Users")), username);

    // Renamed, the role follows; removed, it goes.
    const QString renamed = username + QStringLiteral(".2");
    account.username = renamed;
    users.update(account, std::nullopt);
    QCOMPARE(m_server->psql(dbname, members),
             ServerRoles::loginRoleOf(renamed) + QStringLiteral(":false"));
    users.removeByName(renamed);
    QCOMPARE(m_server->psql(dbname, members), QString());
    QCOMPARE(
        m_server->psql(
            dbname, QStringLiteral("select count(*) from Calls where Call_ID = '%1'").arg(callId)),
        QStringLiteral("1"));
}

void TestLimitedAccounts::missingPrivilegeIsNamedAndNothingSaved()
{
    const QString dbname = m_installation.value("dbname");
    m_server->psql(dbname,
                   QStringLiteral("create role clerk login password 'clerk-pw' in role "
                                  "pbxtally_admin"));
    const DatabaseConnection clerk(
        StoreLocation::fromText(QStringLiteral("postgresql://clerk:clerk-pw@127.0.0.1:%1/%2")
                                    .arg(m_server->port())
                                    .arg(dbname)),
        DatabaseAccess::ReadWrite);
    try {
        UserStore(clerk.database())
            .insert({0, QStringLiteral("Paris"), {}, false, QStringLiteral("40*")},
                    QStringLiteral("paris-pw-1"));
        QFAIL("saved without the right to create a role");
    } catch (const Failure &failure) {
        QVERIFY2(failure.text().contains(QLatin1String("lacks CREATEROLE")),
                 qPrintable(failure.text()));
    }
    QCOMPARE(m_server->psql(dbname,
                            QStringLiteral("select count(*) from Users where Username = "
                                           "'Paris'")),
             QStringLiteral("0"));
}

void TestLimitedAccounts::nameTooLongForARoleIsRefused()
{
    // PostgreSQL cuts a role's name to 63 bytes: two long names would share
    // one role, and the policies, which compare the whole name, match none.
    const UserStore users(m_owner.database());
    const QString dbname = m_installation.value("dbname");
    const QString fits = QString(49, u'f');
    UserAccount account {0, fits, {}, false, QStringLiteral("80*")};
    account.id = users.insert(account, QStringLiteral("fits-pw-1"));
    QCOMPARE(m_server->psql(dbname, QStringLiteral("select Username from Users"),
                            ServerRoles::loginRoleOf(fits), QStringLiteral("fits-pw-1")),
             fits);

    const QString stored
        = QStringLiteral("select string_agg(Username, ' ') from Users where Username like 'f%'");
    const auto refused = [&](const std::function<void()> &save) {
        QVERIFY(isRefused(save, QLatin1String("too long")));
        QCOMPARE(m_server->psql(dbname, stored), fits);
    };
    refused([&] {
        users.insert({0, fits + u'g', {}, false, QStringLiteral("80*")},
                     QStringLiteral("long-pw-1"));
    });
    refused([&] {
        users.insert({0, QString(25, u'\u00e9'), {}, false, QStringLiteral("80*")},
                     QStringLiteral("long-pw-1"));
    });
    account.username = fits + u'g';
    refused([&] { users.update(account, std::nullopt); });
    // An administrator has no role: any name fits, and the role that its
    // cut name would be stays another account's.
    users.insert({0, fits + u'a', {}, true, {}}, QStringLiteral("admin-pw-1"));
    users.removeByName(fits + u'a');
    QCOMPARE(m_server->psql(dbname, QStringLiteral("select Username from Users"),
                            ServerRoles::loginRoleOf(fits), QStringLiteral("fits-pw-1")),
             fits);
    users.removeByName(fits);
}

void TestLimitedAccounts::limitedAccountKeepsItsNameToItself()
{
    // One role per name: a second account of the name would take over the
    // limited account's role, set its password and share its phones, or as
    // an administrator drop it.
    const UserStore users(m_owner.database());
    const QString dbname = m_installation.value("dbname");
    users.insert({0, QStringLiteral("Rennes"), {}, false, QStringLiteral("50*")},
                 QStringLiteral("rennes-pw-1"));
    UserAccount other {0, QStringLiteral("Quimper"), {}, false, QStringLiteral("60*")};
    other.id = users.insert(other, QStringLiteral("quimper-pw-1"));
    const QString stored = QStringLiteral(
        "select string_agg(Username || ':' || Phones, ' ' order by ID) from Users where "
        "Username in ('Rennes', 'Quimper')");
    const QString before = m_server->psql(dbname, stored);

    const auto refused = [&](const std::function<void()> &save) {
        QVERIFY(isRefused(save, QLatin1String("Another account is named")));
        QCOMPARE(m_server->psql(dbname, stored), before);
        QCOMPARE(m_server->psql(dbname, QStringLiteral("select Phones from Users"),
                                ServerRoles::loginRoleOf(QStringLiteral("Rennes")),
                                QStringLiteral("rennes-pw-1")),
                 QStringLiteral("50*"));
    };
    refused([&] {
        users.insert({0, QStringLiteral("RENNES"), {}, false, QStringLiteral("*")},
                     QStringLiteral("other-pw-1"));
    });
    refused([&] {
        users.insert({0, QStringLiteral("rennes"), {}, true, {}}, QStringLiteral("other-pw-1"));
    });
    other.username = QStringLiteral("Rennes");
    refused([&] { users.update(other, QStringLiteral("other-pw-1")); });
    users.removeByName(QStringLiteral("Rennes"));
    users.removeByName(QStringLiteral("Quimper"));
}

void TestLimitedAccounts::administratorMadeLimitedNeedsItsPassword()
{
    // An administrator has no role of its own; made limited, it gets one,
    // and that role can take a password only as typed.
    const UserStore users(m_owner.database());
    const QString dbname = m_installation.value("dbname");
    UserAccount account {0, QStringLiteral("Brest"), {}, true, {}};
    account.id = users.insert(account, QStringLiteral("brest-pw-1"));
    account.admin = false;
    account.phones = QStringLiteral("70*");
    QVERIFY(isRefused([&] { users.update(account, std::nullopt); },
                      QLatin1String("Type the password of \"Brest\" again")));
    // Nothing of the save stays: no role, and the account is still an administrator.
    QCOMPARE(m_server->psql(dbname,
                            QStringLiteral("select count(*) from pg_roles where rolname "
                                           "= '%1'")
                                .arg(ServerRoles::loginRoleOf(QStringLiteral("Brest")))),
             QStringLiteral("0"));
    const QList<UserAccount> listed = users.list();
    const auto brest = std::find_if(listed.cbegin(), listed.cend(), [](const UserAccount &user) {
        return user.username == QLatin1String("Brest");
    });
    QVERIFY(brest != listed.cend() && brest->admin);
    users.update(account, QStringLiteral("brest-pw-2"));
    QCOMPARE(m_server->psql(dbname, QStringLiteral("select Phones from Users"),
                            ServerRoles::loginRoleOf(QStringLiteral("Brest")),
                            QStringLiteral("brest-pw-2")),
             QStringLiteral("70*"));
    users.removeByName(QStringLiteral("Brest"));
}

void TestLimitedAccounts::passwordNeverReachesTheServerLog()
{
    // A server that logs every change of a role, as many do, writes the
    // statement to its log as sent.
    const QString dbname = m_installation.value("dbname");
    m_server->psql(dbname,
                   QStringLiteral("alter database %1 set log_statement = 'ddl'").arg(dbname));
    const DatabaseConnection logged(m_installation, DatabaseAccess::ReadWrite);
    const UserStore users(logged.database());
    const QString password = QStringLiteral("Unlogged-pw-42");
    UserAccount account {0, QStringLiteral("Vannes"), {}, false, QStringLiteral("90*")};
    account.id = users.insert(account, password);
    const QString newPassword = QStringLiteral("Unlogged-pw-43");
    users.update(account, newPassword);
    m_server->psql(dbname, QStringLiteral("alter database %1 reset log_statement").arg(dbname));

    const QString role = ServerRoles::loginRoleOf(account.username);
    QCOMPARE(
        m_server->psql(dbname, QStringLiteral("select Username from Users"), role, newPassword),
        account.username);
    const QString log
        = m_server->psql(dbname,
                         QStringLiteral("select pg_read_file(current_setting('data_directory') || "
                                        "'/../server.log')"));
    QVERIFY2(log.contains(role), "the server logged no change of a role");
    QVERIFY(!log.contains(password));
    QVERIFY(!log.contains(newPassword));
    users.removeByName(account.username);
}

void TestLimitedAccounts::earlierDatabaseGetsTheWallAtTheFirstStart()
{
    const StoreLocation store = m_server->newDatabase();
    const QString dbname = store.value("dbname");
    QFile firstSchema(QStringLiteral(FIRST_SERVER_SCHEMA));
    QVERIFY(firstSchema.open(QIODevice::ReadOnly));
    QCOMPARE(m_server->psql(dbname, QString::fromUtf8(firstSchema.readAll())), QString());
    m_server->psql(dbname,
                   QStringLiteral("create role keeper login password 'keeper-pw' in role "
                                  "pbxtally_collector"));
    const QTemporaryDir programDir;
    const auto start = [&](const StoreLocation &as) {
        DataLocation location(ProgramRole::Collector, programDir.path());
        location.setStore(as);
        TF_DataMod(location).DataModuleCreate();
    };

    // A collector's role may not add what needs the owner: its start fails
    // and says which right it lacks.
    try {
        start(
            StoreLocation::fromText(QStringLiteral("postgresql://keeper:keeper-pw@127.0.0.1:%1/%2")
                                        .arg(m_server->port())
                                        .arg(dbname)));
        QFAIL("a collector's role upgraded the server objects");
    } catch (const Failure &failure) {
        QVERIFY2(failure.text().contains(u"must be owner"), qPrintable(failure.text()));
    }

    // The owner's first start adds them; the next start finds nothing to do.
    start(store);
    start(store);
    const DatabaseConnection owner(store, DatabaseAccess::ReadWrite);
    const UserStore users(owner.database());
    users.insert({0, QStringLiteral("Brest"), {}, false, QStringLiteral("40*")},
                 QStringLiteral("brest-pw-1"));
    storeCall(owner.database(), QStringLiteral("B1"), QStringLiteral("401"),
              QStringLiteral("0612"));
    storeCall(owner.database(), QStringLiteral("O1"), QStringLiteral("501"),
              QStringLiteral("0612"));
    QCOMPARE(m_server->psql(dbname, QStringLiteral("select string_agg(Call_ID, ' ') from Calls"),
                            ServerRoles::loginRoleOf(QStringLiteral("Brest")),
                            QStringLiteral("brest-pw-1")),
             QStringLiteral("B1"));
    // The collectors' role reads commands, the administrators' sends them.
    QCOMPARE(m_server->psql(dbname, QStringLiteral("select count(*) from Commands"),
                            QStringLiteral("keeper"), QStringLiteral("keeper-pw")),
             QStringLiteral("0"));
    // The columns of later versions came too.
    QCOMPARE(m_server->psql(dbname, QStringLiteral("select Return_Window from Params")),
             QStringLiteral("24"));
    // A database made before two holes in the wall were mended gets each
    // mend at its next start.
    const struct
    {
        const char *hole;
        const char *probe;
        const char *seen;
    } mends[] = {
        // The limited accounts read every column of the parameters, the mail
        // password too.
        {"grant select on Params to pbxtally_limited", "select Mail_Password from Params",
         "permission denied"},
        // The function that reads an account's phones as its owner took a
        // session's temporary table for the accounts' table.
        {"alter function pbxtally_own_phones() set search_path = public",
         "create temporary table users (Username text, Phones text); insert into pg_temp.users "
         "values ('Brest', '5*'); select string_agg(Call_ID, ' ') from Calls",
         "B1"},
    };
    for (const auto &mend : mends) {
        m_server->psql(dbname, QString::fromLatin1(mend.hole));
        start(store);
        const QString seen = m_server->psql(dbname, QString::fromLatin1(mend.probe),
                                            ServerRoles::loginRoleOf(QStringLiteral("Brest")),
                                            QStringLiteral("brest-pw-1"));
        QVERIFY2(seen.contains(QLatin1String(mend.seen)), qPrintable(seen));
    }
}

QTEST_GUILESS_MAIN(TestLimitedAccounts)
#include "tst_limitedaccounts.moc"
