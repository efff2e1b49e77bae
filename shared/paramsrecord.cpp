#include "paramsrecord.h"

#include "database.h"
#include "failure.h"

#include <QSqlField>
#include <QStringList>

ParamsRecord::ParamsRecord(QString connectionName)
    : m_connectionName(std::move(connectionName))
{ }

void ParamsRecord::refresh()
{
    QSqlQuery query = execStatement(QSqlDatabase::database(m_connectionName, false),
                                    QStringLiteral("select * from Params limit 1"));
    m_row = query.next() ? query.record() : QSqlRecord();
}

QString ParamsRecord::text(const QString &column) const
{
    return m_row.value(column).toString();
}

bool ParamsRecord::flag(const QString &column) const
{
    const QVariant value = m_row.value(column);
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
            || text.toLongLong() != 0;
    }
    return value.toLongLong() != 0;
}

void ParamsRecord::post(const QVariantHash &values)
{
    const QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    QStringList columns = values.keys();
    columns.sort();
    // Column names come from the program, never from input; a wrong one is a bug.
    const QSqlRecord known = db.record(QStringLiteral("Params"));
    for (const QString &column : std::as_const(columns)) {
        if (!known.contains(column))
            throw Failure(QStringLiteral("Params has no column %1").arg(column));
    }
    QVariantList bound;
    for (const QString &column : std::as_const(columns))
        bound.append(values.value(column));

    TransactionGuard transaction(db);
    QSqlQuery count = execStatement(db, QStringLiteral("select count(*) from Params"));
    const bool hasRow = count.next() && count.value(0).toLongLong() > 0;
    QString statement;
    if (hasRow) {
        QStringList assignments;
        for (const QString &column : std::as_const(columns))
            assignments.append(column + QStringLiteral(" = ?"));
        statement = QStringLiteral("update Params set ") + assignments.join(QStringLiteral(", "));
    } else {
        statement = QStringLiteral("insert into Params (") + columns.join(QStringLiteral(", "))
            + QStringLiteral(") values (")
            + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))
            + QLatin1Char(')');
    }
    execStatement(db, statement, bound);
    transaction.commit();
    refresh();
}
