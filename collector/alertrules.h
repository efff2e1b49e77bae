#pragma once

#include "collector/callrecord.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// An alert rule as the collector keeps it: watch every missed incoming call
// (the phone text "Missed call"), or one phone number, optionally only when
// the call was not answered.
struct AlertRule
{
    QString phone;
    bool onlyMissed = false;
    QString mail;
    qint64 id = 0;

    bool isMissedCallRule() const;
};

// The rules of the Alerts table, in table order. Throws Failure.
QList<AlertRule> readAlertRules(const QSqlDatabase &callLog);

// Whether a call record line fires the rule. Fields are compared exactly and
// case-sensitively, the rule's phone text as stored (untrimmed) against the
// trimmed fields as received: field 3 the calling number, field 6 the dialed
// number before the prefix is stripped. An outgoing external call never
// fires a phone rule.
bool alertFires(const AlertRule &rule, const CallRecordFields &fields);
