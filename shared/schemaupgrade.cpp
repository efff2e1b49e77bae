/*
 * Adds to an older parameters database the columns it lacks, inside one transaction. Each listed
 * column is checked first, so a second run changes nothing.
 */
#include "shared/schemaupgrade.h"

#include "shared/database.h"

#include <QSqlQuery>
#include <QString>

namespace {

bool hasColumn(const QSqlDatabase &db, const QString &table, const QString &column)
{
    QSqlQuery columns
        = execStatement(db, QStringLiteral("select name from pragma_table_info(?)"), {table});
    while (columns.next()) {
        // Case-insensitive, so a column stored as "mail_port" counts for "Mail_Port".
        if (columns.value(0).toString().compare(column, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

void upgradeParamsSchema(const QSqlDatabase &db)
{
    TransactionGuard transaction(db);
    for (const AddedColumn &added : paramsColumnsAdded) {
        const QString table = QString::fromLatin1(added.table);
        const QString column = QString::fromLatin1(added.column);
        if (!hasColumn(db, table, column))
            execStatement(db,
                          QStringLiteral("alter table %1 add column %2 %3")
                              .arg(table, column, QString::fromLatin1(added.definition)));
    }
    transaction.commit();
}
