#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

struct UserAccount;

// The objects of a PostgreSQL installation beside its tables.
//
// The group roles, for the accounts that an administrator grants them
// ("grant pbxtally_collector to collector1"):
//
// - pbxtally_collector: the collectors; insert and update calls, read the
//   parameters, the alert rules and the commands, write a rule's
//   Latest_Date.
// - pbxtally_admin: the analyzers' administrators; read and write every
//   table, and send commands to the collectors.
// - pbxtally_limited: the login roles of the limited accounts, one each
//   (ServerRoles::syncUserRole). Row-level security lets such a role read
//   only the calls whose caller or dialed number matches its account's
//   phones, as the analyzer's phone filter matches them, and only its own
//   Users row; the parameters (but the mail server's password), countries
//   and mobile prefixes read only.
//
// The table Commands: a row is a command word for every collector
// ("insert into Commands (Command) values ('QF-ETPCI')"); a trigger
// notifies the collectors, which run each row once, whoever notified.
//
// Makes what is missing (roles belong to the whole server) and grants on the
// tables of db; running it again changes nothing. Needs the ownership of the
// tables and CREATEROLE. Throws Failure.
void createServerObjects(const QSqlDatabase &db);
// Whether db holds every object that createServerObjects() makes, read
// without any privilege.
bool serverObjectsComplete(const QSqlDatabase &db);

inline constexpr char collectorRole[] = "pbxtally_collector";
inline constexpr char adminRole[] = "pbxtally_admin";
inline constexpr char limitedRole[] = "pbxtally_limited";

namespace ServerRoles {

// The login role of an account: its name lower-cased behind a prefix, so
// that no account name can take over a role of the server.
QString loginRoleOf(const QString &username);

// Throws Failure when more than one account of the Users table is named
// username (regardless of case) and one of them is limited: each limited
// account has the role of its name to itself. Run after the account's row
// is written, before its role changes.
void refuseSharedName(const QSqlDatabase &db, const QString &username);
// Makes the login role of a limited account, or alters it (the password
// when a new one is given), member of pbxtally_limited; an administrator's
// account has none, and a role left from when it was limited is dropped.
// Runs in the caller's transaction, so that the account and its role are
// saved together. Throws Failure saying which privilege is missing, or that
// the name is too long for a role (PostgreSQL would cut it, and two accounts
// would share one).
void syncUserRole(const QSqlDatabase &db, const UserAccount &account,
                  const std::optional<QString> &newPassword);
// Gives an account's login role, if it has one, its new name; throws
// Failure as syncUserRole() does.
void renameUserRole(const QSqlDatabase &db, const QString &oldName, const QString &newName);
// Drops the login role of an account removed; none is fine.
void dropUserRole(const QSqlDatabase &db, const QString &username);

} // namespace ServerRoles
