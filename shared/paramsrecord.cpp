/*
 * Keeps one row of Params read through a named connection: refresh() replaces the cached record,
 * and text() and flag() read columns from that copy, so values stay as they were at the last
 * refresh.
 */
#include "shared/paramsrecord.h"

#include "shared/database.h"

ParamsRecord::ParamsRecord(QString connectionName)
    : m_connectionName(std::move(connectionName))
{ }

void ParamsRecord::refresh()
{
    QSqlQuery query = execStatement(QSqlDatabase::database(m_connectionName, false),
                                    QStringLiteral("select * from Params limit 1"));
    // With no row the record is empty, so text() gives an empty string and flag() false for every
    // column.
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
