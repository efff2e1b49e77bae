#pragma once

#include <QSqlDatabase>

// The group roles of a PostgreSQL installation, for the accounts that an
// administrator grants them ("grant pbxtally_collector to collector1"):
//
// - pbxtally_collector: the collectors; insert and update calls, read the
//   parameters and the alert rules, write a rule's Latest_Date.
// - pbxtally_admin: the analyzers' administrators; read and write every
//   table.
//
// Made when missing (roles belong to the whole server), granted on the
// tables of db. Throws Failure.
void createServerRoles(const QSqlDatabase &db);

inline constexpr char collectorRole[] = "pbxtally_collector";
inline constexpr char adminRole[] = "pbxtally_admin";
