#pragma once

#include "mail/mailmessage.h"
#include "shared/callrecord.h"

#include <QDateTime>
#include <QString>

// The alert message of a rule that fired on a call record line.
MailMessage alertMessage(const CallRecordFields &fields, const QString &rulePhone,
                         const QString &recipient, const QString &mailFrom);

// The message that tells that mail gets through.
MailMessage testMessage(const QString &mailTo, const QString &mailFrom);

// The no-call alert: no call record has arrived since the given time, for
// the given minutes of business hours.
MailMessage noCallMessage(const QDateTime &since, int minutes, const QString &mailTo,
                          const QString &mailFrom);

// Call records arrive again: the first at arrived, the one before at since.
MailMessage callsAgainMessage(const QDateTime &since, const QDateTime &arrived,
                              const QString &mailTo, const QString &mailFrom);
