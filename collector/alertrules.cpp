/*
 * Reads the alert rules from the call log's Alerts table and decides whether a call record line
 * fires one. A rule whose phone is "Missed call" fires on every unanswered incoming call. Any
 * other rule fires when its number is the caller or the dialed party of an incoming or internal
 * call.
 */
#include "collector/alertrules.h"

#include "shared/database.h"

#include <QSqlQuery>

namespace {

const QLatin1StringView missedCallRule("Missed call");
const QLatin1StringView unanswered("00:00:00");

} // namespace

bool AlertRule::isMissedCallRule() const
{
    return phone == missedCallRule;
}

QList<AlertRule> readAlertRules(const QSqlDatabase &callLog)
{
    QSqlQuery query = execStatement(
        callLog,
        QStringLiteral("select Phone, Only_Missed, E_Mail, ID from Alerts order by rowid"));
    QList<AlertRule> rules;
    while (query.next())
        rules.append({query.value(0).toString(), query.value(1).toBool(), query.value(2).toString(),
                      query.value(3).toLongLong()});
    return rules;
}

bool alertFires(const AlertRule &rule, const CallRecordFields &fields)
{
    const bool missed = fields.at(1) == unanswered;
    if (rule.isMissedCallRule())
        return fields.at(4) == u"I" && missed;
    const bool watched = fields.at(3) == rule.phone || fields.at(6) == rule.phone;
    const bool inward = fields.at(4) == u"I" || fields.at(8) == u"1";
    // onlyMissed narrows a phone rule to calls whose connected time is 00:00:00.
    return watched && inward && (!rule.onlyMissed || missed);
}
