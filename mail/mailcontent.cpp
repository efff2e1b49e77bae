#include "mail/mailcontent.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHostInfo>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <atomic>

namespace {

// The name the messages give for the component that sent them.
constexpr char mailerName[] = "Pbxtally collector mail";
// Base64 lines of a MIME part: 76 characters, as RFC 2045 allows at most.
constexpr qsizetype base64LineLength = 76;
// The longest line SMTP carries, without its CR LF (RFC 5321).
constexpr qsizetype maxLineLength = 998;
// An encoded word of a header takes at most 75 characters (RFC 2047): 45
// bytes of text are 60 in base64, beside the 12 of "=?utf-8?B?" and "?=".
constexpr qsizetype encodedWordBytes = 45;

// A header value on one line: a line break inside would start a new header.
QString oneLine(const QString &value)
{
    QString text = value;
    text.replace(QRegularExpression(QStringLiteral("[\\r\\n]+")), QStringLiteral(" "));
    return text;
}

QByteArray headerValue(const QString &value)
{
    return oneLine(value).toLatin1();
}

bool isAscii(QStringView text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

bool isLatin1(QStringView text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xff; });
}

// Non-ASCII subjects are encoded so that every server passes them unchanged:
// as Latin-1 where it holds them, as the alerts always were, else as UTF-8.
// A subject longer than a line holds (a caller's name from a call record can
// make it so) goes as UTF-8 words of their own lines, folded.
QByteArray subjectHeader(const QString &subject)
{
    const QString text = oneLine(subject);
    QByteArray header;
    if (isAscii(text))
        header = text.toLatin1();
    else if (isLatin1(text))
        header = "=?iso-8859-1?B?" + text.toLatin1().toBase64() + "?=";
    else
        header = "=?utf-8?B?" + text.toUtf8().toBase64() + "?=";
    if (header.size() + qsizetype(sizeof("Subject: ") - 1) <= maxLineLength)
        return header;
    QByteArrayList words;
    QByteArray word;
    for (qsizetype at = 0; at < text.size();) {
        // A character and its low surrogate stay in one word.
        const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const QByteArray bytes = text.sliced(at, length).toUtf8();
        if (word.size() + bytes.size() > encodedWordBytes) {
            words.append("=?utf-8?B?" + word.toBase64() + "?=");
            word.clear();
        }
        word += bytes;
        at += length;
    }
    words.append("=?utf-8?B?" + word.toBase64() + "?=");
    return words.join("\r\n ");
}

// A file name in a MIME parameter: quoted, encoded when not ASCII (RFC 2047,
// as mail readers take it).
QByteArray fileNameParameter(const QString &fileName)
{
    QString name = oneLine(fileName);
    name.remove(u'"').remove(u'\\');
    if (isAscii(name))
        return '"' + name.toLatin1() + '"';
    return "\"=?utf-8?B?" + name.toUtf8().toBase64() + "?=\"";
}

QByteArray messageId()
{
    static std::atomic<quint64> counter = 0;
    return '<' + QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + '.'
        + QByteArray::number(QCoreApplication::applicationPid()) + '.'
        + QByteArray::number(++counter) + "@" + localMailHostName() + '>';
}

QByteArray base64Lines(const QByteArray &content)
{
    const QByteArray encoded = content.toBase64();
    QByteArray lines;
    lines.reserve(encoded.size() + encoded.size() / base64LineLength * 2 + 2);
    for (qsizetype at = 0; at < encoded.size(); at += base64LineLength)
        lines += encoded.mid(at, base64LineLength) + "\r\n";
    return lines;
}

QByteArray headers(const MailMessage &message, const QString &from)
{
    const QByteArray sender = headerValue(from);
    return "From: " + sender + "\r\nTo: " + headerValue(message.recipient)
        + "\r\nSubject: " + subjectHeader(message.subject) + "\r\nSender: " + sender
        + "\r\nDate: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1()
        + "\r\nMessage-ID: " + messageId() + "\r\nMime-Version: 1.0\r\n";
}

// The form the collector's alerts have always had on the wire. A line
// longer than SMTP carries (a field of a call record can be) would have the
// message refused or cut: then the same text goes in base64.
QByteArray latin1Html(const MailMessage &message, const QString &from)
{
    QByteArrayList lines;
    for (const QString &line : message.bodyLines)
        lines.append(headerValue(line));
    const bool fitsLines = std::all_of(lines.cbegin(), lines.cend(), [](const QByteArray &line) {
        return line.size() + (line.startsWith('.') ? 1 : 0) <= maxLineLength;
    });
    QByteArray text = headers(message, from)
        + "Content-Type: text/html; charset=\"iso-8859-1\""
          "\r\nContent-Transfer-Encoding: "
        + (fitsLines ? "8bit" : "base64") + "\r\nX-Mailer: " + mailerName + "\r\n\r\n";
    if (!fitsLines)
        return text + base64Lines(lines.join("\r\n") + "\r\n") + ".\r\n";
    for (QByteArray &line : lines) {
        if (line.startsWith('.'))
            line.prepend('.');
        text += line + "\r\n";
    }
    return text + ".\r\n";
}

QByteArray multipart(const MailMessage &message, const QString &from)
{
    // Base64 lines never start with a dot and never hold the boundary.
    const QByteArray boundary
        = "=_pbxtally_" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    const QString html = message.htmlBody.isEmpty() ? message.bodyLines.join(QStringLiteral("\r\n"))
                                                    : message.htmlBody;
    QByteArray text = headers(message, from) + "Content-Type: multipart/mixed; boundary=\""
        + boundary + "\"\r\nX-Mailer: " + mailerName + "\r\n\r\n";
    text += "--" + boundary
        + "\r\nContent-Type: text/html; charset=\"utf-8\""
          "\r\nContent-Transfer-Encoding: base64\r\n\r\n"
        + base64Lines(html.toUtf8());
    for (const MailAttachment &attachment : message.attachments) {
        const QByteArray name = fileNameParameter(attachment.fileName);
        text += "--" + boundary + "\r\nContent-Type: " + attachment.contentType + "; name=" + name
            + "\r\nContent-Disposition: attachment; filename=" + name
            + "\r\nContent-Transfer-Encoding: base64\r\n\r\n" + base64Lines(attachment.content);
    }
    return text + "--" + boundary + "--\r\n.\r\n";
}

} // namespace

QByteArray localMailHostName()
{
    QString name = QHostInfo::localHostName();
    name.replace(u' ', u'_');
    return name.isEmpty() ? QByteArrayLiteral("localhost") : name.toLatin1();
}

QByteArray mailContent(const MailMessage &message, const QString &from)
{
    if (message.htmlBody.isEmpty() && message.attachments.isEmpty())
        return latin1Html(message, from);
    return multipart(message, from);
}

QString envelopeAddress(const QString &mailbox)
{
    const qsizetype open = mailbox.lastIndexOf(u'<');
    const qsizetype close = mailbox.lastIndexOf(u'>');
    if (open >= 0 && close > open)
        return mailbox.sliced(open + 1, close - open - 1).trimmed();
    return mailbox.trimmed();
}

bool isEnvelopeAddress(const QString &address)
{
    return std::none_of(address.cbegin(), address.cend(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7f || c == u'<' || c == u'>';
    });
}
