/*
 * Reaches the raw SQLite handle behind a Qt SQL connection, after checking the driver's type and
 * that it is open.
 */
#include "shared/sqlitehandle.h"

#include "shared/failure.h"

#include <QSqlDriver>
#include <QVariant>

#include <cstring>

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    // A connection with no driver gives an invalid variant and fails the same check.
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0)
        throw Failure(QStringLiteral("The connection %1 is not an SQLite connection")
                          .arg(db.connectionName()));
    // The variant holds a sqlite3 pointer, so its data is read as one.
    sqlite3 *raw = *static_cast<sqlite3 *const *>(handle.data());
    if (!raw)
        throw Failure(QStringLiteral("The connection %1 is not open").arg(db.connectionName()));
    return raw;
}
