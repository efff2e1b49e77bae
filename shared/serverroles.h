#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

struct UserAccount;

// The group roles of a PostgreSQL installation, for the accounts that an
// administrator grants them ("grant pbxtally_collector to collector1"):
//
// - pbxtally_collector: the collectors; insert and update calls, read the
//   parameters and the alert rules, write a rule's Latest_Date.
// - pbxtally_admin: the analyzers' administrators; read and write every
//   table.
// - pbxtally_limited: the login roles of the limited accounts, one each
//   (ServerRoles::syncUserRole). Row-level security lets such a role read
//   only the calls whose caller or dialed number matches its account's
//   phones, as the analyzer's phone filter matches them, and only its own
//   Users row; the parameters, countries and mobile prefixes read only.
//
// Made when missing (roles belong to the whole server), granted on the
// tables of db. Throws Failure.
void createServerRoles(const QSqlDatabase &db);

inline constexpr char collectorRole[] = "pbxtally_collector";
inline constexpr char adminRole[] = "pbxtally_admin";
inline constexpr char limitedRole[] = "pbxtally_limited";

namespace ServerRoles {

// The login role of an account: its name lower-cased behind a prefix, so
// that no account name can take over a role of the server.
QString loginRoleOf(const QString &username);

// Makes the login role of a limited account, or alters it (the password
// when a new one is given), member of pbxtally_limited; an administrator's
// account has none, and a role left from when it was limited is dropped.
// Runs in the caller's transaction, so that the account and its role are
// saved together. Throws Failure saying which privilege is missing.
void syncUserRole(const QSqlDatabase &db, const UserAccount &account,
                  const std::optional<QString> &newPassword);
// Gives an account's login role, if it has one, its new name.
void renameUserRole(const QSqlDatabase &db, const QString &oldName, const QString &newName);
// Drops the login role of an account removed; none is fine.
void dropUserRole(const QSqlDatabase &db, const QString &username);

} // namespace ServerRoles
