#pragma once

#include "mail/mailmessage.h"
#include "shared/callrecord.h"

#include <QString>

// The alert message of a rule that fired on a call record line.
MailMessage alertMessage(const CallRecordFields &fields, const QString &rulePhone,
                         const QString &recipient, const QString &mailFrom);

// The message that tells that mail gets through.
MailMessage testMessage(const QString &mailTo, const QString &mailFrom);
