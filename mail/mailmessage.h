#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A file that goes with a message.
struct MailAttachment
{
    QString fileName;
    // Its MIME type, "application/pdf".
    QByteArray contentType;
    QByteArray content;

    bool operator==(const MailAttachment &) const = default;
};

// A message for the SMTP server: its recipient, subject and HTML body, and
// the files attached to it.
struct MailMessage
{
    QString recipient;
    QString subject;
    // The HTML body line by line, each taken as Latin-1 (the collector's
    // alerts); ignored when htmlBody is set.
    QStringList bodyLines;
    // A whole HTML document as the body, any characters.
    QString htmlBody;
    QList<MailAttachment> attachments;

    bool operator==(const MailMessage &) const = default;
};
