/*
 * Reads and writes the call log's Alerts table, one statement per call, with every value bound
 * through execStatement. save tries an update first and falls back to an insert, so a rule whose
 * row has vanished gets a new ID. save also clears Latest_Date, which markFired sets and list
 * reads back.
 */
#include "shared/alertrules.h"

#include "shared/database.h"

AlertRuleStore::AlertRuleStore(QSqlDatabase callLog)
    : m_db(std::move(callLog))
{ }

QList<AlertRule> AlertRuleStore::list() const
{
    // coalesce turns a null Latest_Date into an empty string, so latestDate is empty for a rule
    // that has not fired since it was last saved.
    QSqlQuery query = execStatement(
        m_db,
        QStringLiteral("select ID, Phone, E_Mail, Only_Missed, coalesce(Latest_Date, '') "
                       "from Alerts order by ID"));
    QList<AlertRule> rules;
    while (query.next())
        rules.append({query.value(0).toLongLong(), query.value(1).toString(),
                      query.value(2).toString(), query.value(3).toBool(),
                      query.value(4).toString()});
    return rules;
}

qint64 AlertRuleStore::save(const AlertRule &rule) const
{
    const QVariantList values {rule.phone, rule.mail, rule.onlyMissed};
    // A rule with id 0 (never stored) skips the update and goes straight to the insert.
    if (rule.id > 0) {
        const QSqlQuery update = execStatement(
            m_db,
            QStringLiteral("update Alerts set Phone = ?, E_Mail = ?, Only_Missed = ?, "
                           "Latest_Date = null where ID = ?"),
            values + QVariantList {rule.id});
        // Zero rows affected means the row was deleted meanwhile. The rule is then inserted as
        // new, and the caller gets the new ID rather than rule.id.
        if (update.numRowsAffected() > 0)
            return rule.id;
    }
    const QSqlQuery insert = execStatement(
        m_db,
        QStringLiteral("insert into Alerts (Phone, E_Mail, Only_Missed, Latest_Date) "
                       "values (?, ?, ?, null)"),
        values);
    return insert.lastInsertId().toLongLong();
}

void AlertRuleStore::remove(qint64 id) const
{
    execStatement(m_db, QStringLiteral("delete from Alerts where ID = ?"), {id});
}

bool AlertRuleStore::markFired(qint64 id, const QString &dateTime) const
{
    return execStatement(m_db, QStringLiteral("update Alerts set Latest_Date = ? where ID = ?"),
                         {dateTime, id})
               .numRowsAffected()
        > 0;
}
