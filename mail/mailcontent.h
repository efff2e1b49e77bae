#pragma once

#include "mail/mailmessage.h"

#include <QByteArray>
#include <QString>

// This machine's name as the mail dialogue and the message identifiers give
// it: no blanks, "localhost" when it has none.
QByteArray localMailHostName();

// The message as the DATA command sends it, headers, body and the closing
// dot, its lines ended by CR LF and dot-stuffed. A message of body lines
// alone is one Latin-1 HTML text; one with an HTML document or attachments
// is MIME multipart, each part in base64.
QByteArray mailContent(const MailMessage &message, const QString &from);

// The address of "Name <address>", or the whole text otherwise.
QString envelopeAddress(const QString &mailbox);

// Whether address goes between the brackets of MAIL FROM or RCPT TO as it
// stands: a line break would end the command and start one the server obeys,
// and a bracket would end the address early.
bool isEnvelopeAddress(const QString &address);
