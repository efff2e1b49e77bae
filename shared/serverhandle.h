#pragma once

#include <QSqlDatabase>

struct pg_conn;

// The libpq connection behind a Qt SQL connection to PostgreSQL, for the hot
// loops that stream rows past Qt's driver. Throws Failure when the
// connection is not an open PostgreSQL connection.
pg_conn *serverHandle(const QSqlDatabase &db);
