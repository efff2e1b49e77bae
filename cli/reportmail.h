#pragma once

#include "mail/mailmessage.h"
#include "mail/mailsettings.h"

#include <QString>
#include <QStringList>

#include <chrono>

// The addresses of a comma-separated list (--mail-to, MailTo=), each once
// whatever its letter case. Sets error, naming the first entry that is no
// mail address, and returns nothing then.
QStringList mailAddresses(const QString &list, QString &error);

// Why the mail settings cannot send a report, or nothing: a missing server or
// sender, or settings no exchange can work with.
QString reportMailProblem(const MailServerSettings &settings);

// Sends message to each recipient, one message each, through the mail
// queue's rules: a temporary failure is tried again after the queue's wait
// as long as that wait ends within retryFor of the start. Returns one line
// per recipient that did not get it, with the cause; nothing when all did.
QStringList sendToEach(const MailServerSettings &settings, const QStringList &recipients,
                       const MailMessage &message, std::chrono::milliseconds retryFor);
