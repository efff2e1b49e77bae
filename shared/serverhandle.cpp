#include "shared/serverhandle.h"

#include "shared/failure.h"

#include <QSqlDriver>
#include <QVariant>

#include <libpq-fe.h>

#include <cstring>

pg_conn *serverHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // Qt's driver hands out a PGconn*, which the type system may name after
    // the struct behind libpq's typedef.
    const char *type = handle.isValid() ? handle.typeName() : "";
    if (std::strcmp(type, "PGconn*") != 0 && std::strcmp(type, "pg_conn*") != 0)
        throw Failure(QStringLiteral("The connection %1 is not a PostgreSQL connection")
                          .arg(db.connectionName()));
    PGconn *raw = *static_cast<PGconn *const *>(handle.data());
    if (!raw || PQstatus(raw) != CONNECTION_OK)
        throw Failure(QStringLiteral("The connection %1 is not open").arg(db.connectionName()));
    return raw;
}

void ServerResultFree::operator()(pg_result *result) const
{
    PQclear(result);
}
