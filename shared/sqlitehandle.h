#pragma once

#include <QSqlDatabase>

struct sqlite3;

// The SQLite handle behind a Qt SQL connection, for the few hot loops that
// cannot afford a QVariant per value. Throws Failure when the connection is
// not an open SQLite connection.
sqlite3 *sqliteHandle(const QSqlDatabase &db);
