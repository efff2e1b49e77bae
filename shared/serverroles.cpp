#include "shared/serverroles.h"

#include "shared/collectorprotocol.h"
#include "shared/database.h"
#include "shared/failure.h"
#include "shared/serverhandle.h"
#include "shared/users.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QStringList>

#include <libpq-fe.h>

#include <memory>

namespace {

// The analyzer's phone filter in SQL, for the row-level security of
// limited accounts; PhonePatternList is the model, and a test holds the
// two to the same answers. The patterns lose blanks and "-"; with a comma
// they are a list whose items are trimmed, without one a single pattern;
// empty items match nothing. Without "*" a pattern matches an equal value;
// "*" first and last a value containing the rest (not empty), "*" first
// only one ending with it, "*" last only one beginning with it, "*" only
// inside nothing. Letters a to z compare without regard to case, nothing
// else does.
const char phoneMatchesFunction[] = R"sql(
create or replace function pbxtally_phone_matches(patterns text, value text)
returns boolean language sql immutable as $f$
select coalesce(bool_or(case
    when p.item = '' then false
    when strpos(p.item, '*') = 0 then p.core = v.upper
    when left(p.item, 1) = '*' and right(p.item, 1) = '*'
        then p.core <> '' and strpos(v.upper, p.core) > 0
    when left(p.item, 1) = '*' then right(v.upper, length(p.core)) = p.core
    when right(p.item, 1) = '*' then left(v.upper, length(p.core)) = p.core
    else false end), false)
from (select translate(coalesce(value, ''), 'abcdefghijklmnopqrstuvwxyz',
                       'ABCDEFGHIJKLMNOPQRSTUVWXYZ') as upper) v,
     lateral (
         select i.item, replace(translate(i.item, 'abcdefghijklmnopqrstuvwxyz',
                                          'ABCDEFGHIJKLMNOPQRSTUVWXYZ'), '*', '') as core
         from (select case when strpos(c.cleaned, ',') > 0
                           then regexp_replace(x, '^[\x01-\x20]+|[\x01-\x20]+$', '', 'g')
                           else x end as item
               from (select replace(replace(coalesce(patterns, ''), ' ', ''), '-', '')
                            as cleaned) c,
                    unnest(case when strpos(c.cleaned, ',') > 0
                                then string_to_array(c.cleaned, ',')
                                else array[c.cleaned] end) as x) i) p
$f$)sql";

// The phones of the account whose login role runs the query: read with the
// rights of the function's owner, as the role may not read Users at large.
// Inside it current_user is the owner: the login is session_user (a role
// only taken with SET ROLE gets no phones, so sees no call). The session's
// temporary tables come last in the search path, else a limited role's own
// temporary "users" table would give it every phone it names.
const char ownPhonesFunction[] = R"sql(
create or replace function pbxtally_own_phones() returns text
language sql stable security definer set search_path = public, pg_temp as $f$
select coalesce(min(Phones::text), '') from Users
where 'pbxtally_user_' || lower(Username::text) = session_user
$f$)sql";

// The commands to the collectors: an administrator inserts a row, and the
// trigger wakes every collector listening on the control channel; a
// collector runs the rows numbered above the last one it ran, whoever
// notified. %1 is the list of the command words.
const char commandsTable[] = R"sql(
create table if not exists Commands (
    ID bigint generated always as identity primary key,
    Command text not null check (Command in (%1)),
    Sent_By text not null default session_user,
    Sent_At timestamptz not null default now()))sql";

// Runs with the rights of its owner before each insert into Commands. The
// lock makes the commands commit in the order of their numbers, so that a
// collector that has run number n never finds a smaller one committed
// later. Rows of more than a week go: a collector away longer loads
// everything at its start anyway.
const char commandSentFunction[] = R"sql(
create or replace function pbxtally_command_sent() returns trigger
language plpgsql security definer set search_path = public, pg_temp as $f$
begin
    lock table Commands in share row exclusive mode;
    delete from Commands where Sent_At < now() - interval '7 days';
    perform pg_notify('pbxtally_control', '');
    return null;
end
$f$)sql";

// Every column of Params but the mail server's password, for the limited
// accounts; a column added later gets its grant at the next upgrade.
const char limitedParamsColumns[] = R"sql(
do $$ begin
execute (select 'grant select (' || string_agg(quote_ident(attname), ', ')
                || ') on Params to pbxtally_limited'
         from pg_attribute
         where attrelid = 'params'::regclass and attnum > 0 and not attisdropped
           and attname <> 'mail_password');
end $$)sql";

// Whether the database holds every object that createServerObjects()
// makes; read from the catalogs, which every role may read.
const char serverObjectsPresent[] = R"sql(
select (select count(*) from pg_roles
        where rolname in ('pbxtally_collector', 'pbxtally_admin', 'pbxtally_limited')) = 3
   and to_regprocedure('pbxtally_phone_matches(text, text)') is not null
   and to_regprocedure('pbxtally_own_phones()') is not null
   and to_regprocedure('pbxtally_command_sent()') is not null
   and (select bool_and(proconfig = '{"search_path=public, pg_temp"}') from pg_proc
        where oid in (to_regprocedure('pbxtally_own_phones()'),
                      to_regprocedure('pbxtally_command_sent()')))
   and to_regclass('commands') is not null
   and exists (select from pg_trigger where tgname = 'commands_sent')
   and (select count(*) from pg_policies where tablename in ('calls', 'users')
        and policyname in ('unlimited', 'own_phones', 'own_row')) = 4
   and (select bool_and(relrowsecurity) from pg_class
        where oid in (to_regclass('calls'), to_regclass('users')))
   -- After the roles are known to be there: the limited accounts read
   -- every column of Params but the mail password.
   and case when (select count(*) from pg_roles where rolname = 'pbxtally_limited') = 1
       then (select coalesce(bool_and(has_column_privilege('pbxtally_limited', attrelid,
                                                           attnum, 'select')
                                      = (attname <> 'mail_password')), false)
             from pg_attribute
             where attrelid = to_regclass('params') and attnum > 0 and not attisdropped)
       else false end)sql";

QString quotedText(const QSqlDatabase &db, const QString &text)
{
    QSqlField field(QString(), QMetaType(QMetaType::QString));
    field.setValue(text);
    return db.driver()->formatValue(field);
}

// A role's name quoted whole. Qt's driver would leave a name that ends with
// a quote as it is, and split one with a dot into a schema and a name: an
// account called "j.smith" would get no role, one ending with a quote would
// write its own statement.
QString quotedName(const QString &name)
{
    QString quoted = name;
    return u'"' + quoted.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Runs a statement that needs a privilege the connection's role may lack;
// the message then says which.
void execWithPrivilege(const QSqlDatabase &db, const QString &statement, const QString &privilege)
{
    try {
        execStatement(db, statement);
    } catch (const Failure &failure) {
        if (!failure.text().contains(QLatin1String("permission denied"), Qt::CaseInsensitive)
            && !failure.text().contains(QLatin1String("must have"), Qt::CaseInsensitive))
            throw;
        throw Failure(QCoreApplication::translate(
                          "ServerRoles",
                          "The database role of this session lacks %1 (%2): ask the database's "
                          "administrator to grant it.")
                          .arg(privilege, failure.text()));
    }
}

// PostgreSQL cuts a longer name to this many bytes, also where a name is
// compared with the roles: two long account names would share one role.
constexpr qsizetype maxRoleNameBytes = 63;

bool fitsARole(const QString &role)
{
    return role.toUtf8().size() <= maxRoleNameBytes;
}

// The login role of a limited account; throws Failure for a name too long.
QString checkedLoginRole(const QString &username)
{
    const QString role = ServerRoles::loginRoleOf(username);
    if (!fitsARole(role))
        throw Failure(QCoreApplication::translate(
                          "ServerRoles",
                          "The user name \"%1\" is too long for the database role of a limited "
                          "account: at most %2 bytes of UTF-8 fit.")
                          .arg(username)
                          .arg(maxRoleNameBytes - ServerRoles::loginRoleOf(QString()).size()));
    return role;
}

// The password as the server keeps it (its SCRAM verifier), so that the
// statement that sets it, which a server may log, never holds it as typed.
QString encryptedPassword(const QSqlDatabase &db, const QString &role, const QString &password)
{
    pg_conn *connection = serverHandle(db);
    const std::unique_ptr<char, decltype(&PQfreemem)> encrypted(
        PQencryptPasswordConn(connection, password.toUtf8().constData(), role.toUtf8().constData(),
                              nullptr),
        &PQfreemem);
    if (!encrypted)
        throw Failure(QString::fromUtf8(PQerrorMessage(connection)).trimmed());
    return QString::fromUtf8(encrypted.get());
}

bool roleExists(const QSqlDatabase &db, const QString &role)
{
    return execStatement(db, QStringLiteral("select 1 from pg_roles where rolname = ?"), {role})
        .next();
}

} // namespace

void createServerObjects(const QSqlDatabase &db)
{
    // "Policy ... does not exist, skipping" is no news to a log.
    execStatement(db, QStringLiteral("set local client_min_messages = warning"));
    for (const char *role : {collectorRole, adminRole, limitedRole}) {
        execStatement(db,
                      QStringLiteral("do $$ begin if not exists (select from pg_roles where "
                                     "rolname = '%1') then create role %1 nologin; end if; "
                                     "end $$")
                          .arg(QLatin1StringView(role)));
    }
    const QString commandWords
        = QStringList {quotedText(db,
                                  QString::fromLatin1(controlCommandWord(ControlCommand::Params))),
                       quotedText(db,
                                  QString::fromLatin1(controlCommandWord(ControlCommand::Alerts))),
                       quotedText(db,
                                  QString::fromLatin1(controlCommandWord(ControlCommand::Test)))}
              .join(QStringLiteral(", "));
    execStatement(db, QString::fromLatin1(commandsTable).arg(commandWords));
    for (const char *statement : {
             "grant select on Params, Alerts, Country, Mobile, Commands to pbxtally_collector",
             // An upsert reads the key of the row it replaces.
             "grant select, insert, update on Calls to pbxtally_collector",
             "grant update (Latest_Date) on Alerts to pbxtally_collector",
             "grant select, insert, update, delete on Params, Calls, Users, Alerts, Country, "
             "Mobile to pbxtally_admin",
             "grant usage on all sequences in schema public to pbxtally_admin",
             // The number, the sender and the time of a command are the
             // database's own.
             "grant select, insert (Command) on Commands to pbxtally_admin",
             commandSentFunction,
             "create or replace trigger Commands_Sent before insert on Commands for each "
             "statement execute function pbxtally_command_sent()",
             // A limited account: the login reads its own row and may store
             // a stronger hash of its password; the analysis reads the
             // parameters, the country lists and its calls. The password of
             // the mail server is for the collectors and the administrators.
             "grant select on Country, Mobile, Calls to pbxtally_limited",
             "revoke select on Params from pbxtally_limited",
             limitedParamsColumns,
             "grant select, update (Password) on Users to pbxtally_limited",
             phoneMatchesFunction,
             ownPhonesFunction,
             "revoke all on function pbxtally_own_phones() from public",
             "grant execute on function pbxtally_own_phones() to pbxtally_limited",
             "alter table Calls enable row level security",
             "alter table Users enable row level security",
             // Every other role sees and writes every row, as without the
             // policies (a superuser and the owner pass them anyway).
             "drop policy if exists unlimited on Calls",
             "create policy unlimited on Calls using "
             "((select not pg_has_role(current_user, 'pbxtally_limited', 'member')))",
             "drop policy if exists unlimited on Users",
             "create policy unlimited on Users using "
             "((select not pg_has_role(current_user, 'pbxtally_limited', 'member')))",
             "drop policy if exists own_phones on Calls",
             "create policy own_phones on Calls for select to pbxtally_limited using "
             "(pbxtally_phone_matches((select pbxtally_own_phones()), Call_Caller::text) "
             "or pbxtally_phone_matches((select pbxtally_own_phones()), Call_Dialed::text))",
             "drop policy if exists own_row on Users",
             "create policy own_row on Users for all to pbxtally_limited using "
             "('pbxtally_user_' || lower(Username::text) = current_user)",
         })
        execStatement(db, QString::fromLatin1(statement));
}

bool serverObjectsComplete(const QSqlDatabase &db)
{
    QSqlQuery complete = execStatement(db, QString::fromLatin1(serverObjectsPresent));
    return complete.next() && complete.value(0).toBool();
}

namespace ServerRoles {

QString loginRoleOf(const QString &username)
{
    return QStringLiteral("pbxtally_user_") + username.toLower();
}

void refuseSharedName(const QSqlDatabase &db, const QString &username)
{
    QSqlQuery sharing = execStatement(
        db,
        QStringLiteral("select count(*) > 1 and bool_or(not Admin) from Users where Username = ?"),
        {username});
    if (sharing.next() && sharing.value(0).toBool())
        throw Failure(QCoreApplication::translate(
                          "ServerRoles",
                          "Another account is named \"%1\": on a database server a limited "
                          "account logs in with the database role of its name, which no other "
                          "account may share. Choose another name.")
                          .arg(username));
}

void syncUserRole(const QSqlDatabase &db, const UserAccount &account,
                  const std::optional<QString> &newPassword)
{
    if (account.admin) {
        dropUserRole(db, account.username);
        return;
    }
    const QString role = checkedLoginRole(account.username);
    const QString name = quotedName(role);
    const QString createRole = QStringLiteral("CREATEROLE");
    if (!roleExists(db, role)) {
        // The stored hash cannot give the server the password: a role made
        // without one would leave the account unable to log in, though its
        // save had succeeded.
        if (!newPassword)
            throw Failure(QCoreApplication::translate(
                              "ServerRoles",
                              "Type the password of \"%1\" again: on a database server a "
                              "limited account logs in with a database role of its own, which "
                              "takes its password when it is made.")
                              .arg(account.username));
        execWithPrivilege(db,
                          QStringLiteral("create role %1 login in role pbxtally_limited").arg(name),
                          createRole);
    } else if (!execStatement(db,
                              QStringLiteral("select from pg_roles where rolname = ? and "
                                             "pg_has_role(oid, 'pbxtally_limited', 'member')"),
                              {role})
                    .next()) {
        execWithPrivilege(db, QStringLiteral("grant pbxtally_limited to %1").arg(name), createRole);
    }
    // No password: the role cannot log in, as the account cannot.
    if (newPassword)
        execWithPrivilege(db,
                          QStringLiteral("alter role %1 password %2")
                              .arg(name,
                                   newPassword->isEmpty()
                                       ? QStringLiteral("null")
                                       : quotedText(db, encryptedPassword(db, role, *newPassword))),
                          createRole);
}

void renameUserRole(const QSqlDatabase &db, const QString &oldName, const QString &newName)
{
    const QString role = loginRoleOf(oldName);
    if (fitsARole(role) && roleExists(db, role))
        execWithPrivilege(db,
                          QStringLiteral("alter role %1 rename to %2")
                              .arg(quotedName(role), quotedName(checkedLoginRole(newName))),
                          QStringLiteral("CREATEROLE"));
}

void dropUserRole(const QSqlDatabase &db, const QString &username)
{
    const QString role = loginRoleOf(username);
    if (fitsARole(role) && roleExists(db, role))
        execWithPrivilege(db, QStringLiteral("drop role %1").arg(quotedName(role)),
                          QStringLiteral("CREATEROLE"));
}

} // namespace ServerRoles
