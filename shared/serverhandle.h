#pragma once

#include <QSqlDatabase>

#include <memory>

struct pg_conn;
struct pg_result;

// The libpq connection behind a Qt SQL connection to PostgreSQL, for the hot
// loops that stream rows past Qt's driver. Throws Failure when the
// connection is not an open PostgreSQL connection.
pg_conn *serverHandle(const QSqlDatabase &db);

// A libpq result, freed with its scope.
struct ServerResultFree
{
    void operator()(pg_result *result) const;
};
using ServerResult = std::unique_ptr<pg_result, ServerResultFree>;
