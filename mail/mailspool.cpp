#include "mail/mailspool.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// "former-" sorts before "queued-": the former file's messages are older.
const QLatin1StringView formerPrefix("former-");
const QLatin1StringView queuedPrefix("queued-");
const QLatin1StringView suffix(".mail");
// A message file is written under its name and this, then renamed.
const QLatin1StringView writingSuffix(".writing");

QJsonObject toJson(const QDateTime &queued, const MailMessage &message)
{
    QJsonObject object {{QStringLiteral("queued"), queued.toString(Qt::ISODateWithMs)},
                        {QStringLiteral("recipient"), message.recipient},
                        {QStringLiteral("subject"), message.subject},
                        {QStringLiteral("body"), QJsonArray::fromStringList(message.bodyLines)}};
    // Written only when the message has them, so that an alert's file stays
    // as earlier versions wrote and read it.
    if (!message.htmlBody.isEmpty())
        object[QStringLiteral("html")] = message.htmlBody;
    QJsonArray attachments;
    for (const MailAttachment &attachment : message.attachments)
        attachments.append(QJsonObject {
            {QStringLiteral("name"), attachment.fileName},
            {QStringLiteral("type"), QString::fromLatin1(attachment.contentType)},
            {QStringLiteral("content"), QString::fromLatin1(attachment.content.toBase64())}});
    if (!attachments.isEmpty())
        object[QStringLiteral("attachments")] = attachments;
    return object;
}

// The same fields as an earlier version wrote them into its spool file.
MailSpool::Entry fromJson(const QJsonObject &object)
{
    MailSpool::Entry entry;
    entry.queued
        = QDateTime::fromString(object[QLatin1StringView("queued")].toString(), Qt::ISODate);
    entry.message.recipient = object[QLatin1StringView("recipient")].toString();
    entry.message.subject = object[QLatin1StringView("subject")].toString();
    for (const QJsonValue &line : object[QLatin1StringView("body")].toArray())
        entry.message.bodyLines.append(line.toString());
    entry.message.htmlBody = object[QLatin1StringView("html")].toString();
    for (const QJsonValue &value : object[QLatin1StringView("attachments")].toArray()) {
        const QJsonObject attachment = value.toObject();
        entry.message.attachments.append(
            {attachment[QLatin1StringView("name")].toString(),
             attachment[QLatin1StringView("type")].toString().toLatin1(),
             QByteArray::fromBase64(
                 attachment[QLatin1StringView("content")].toString().toLatin1())});
    }
    return entry;
}

} // namespace

MailSpool::MailSpool(MailLogCategory log, QString directory, QString formerFile)
    : m_log(log)
    , m_directory(std::move(directory))
    , m_formerFile(std::move(formerFile))
{ }

std::vector<MailSpool::Entry> MailSpool::load()
{
    if (!QDir().mkpath(m_directory)) {
        qCCritical(m_log).noquote()
            << QStringLiteral("Cannot create the mail spool %1: queued mail is not kept across "
                              "a stop")
                   .arg(m_directory);
        return {};
    }
    moveFormerFile();
    QDir directory(m_directory);
    // What a write cut short by a crash left under its temporary name was
    // never queued.
    for (const QString &name : directory.entryList({u'*' + suffix + writingSuffix}, QDir::Files))
        directory.remove(name);

    std::vector<Entry> entries;
    for (const QString &name : directory.entryList({u'*' + suffix}, QDir::Files, QDir::Name)) {
        const QString file = directory.filePath(name);
        QFile input(file);
        QJsonParseError error;
        const QJsonDocument document = input.open(QIODevice::ReadOnly)
            ? QJsonDocument::fromJson(input.readAll(), &error)
            : QJsonDocument();
        if (!document.isObject()) {
            setAside(file,
                     input.error() == QFile::NoError ? error.errorString() : input.errorString());
            continue;
        }
        Entry entry = fromJson(document.object());
        entry.file = file;
        entries.push_back(std::move(entry));
        if (name.startsWith(queuedPrefix))
            m_nextNumber = std::max(
                m_nextNumber,
                QStringView(name).sliced(queuedPrefix.size()).chopped(suffix.size()).toULongLong()
                    + 1);
    }
    return entries;
}

void MailSpool::moveFormerFile() const
{
    QFile file(m_formerFile);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();
    if (!document.isArray()) {
        setAside(m_formerFile, error.errorString());
        return;
    }
    // Named by their place, so that a crash before the file is removed
    // leaves the same files again, not a second copy.
    const QJsonArray messages = document.array();
    std::vector<Entry> entries;
    QStringList names;
    for (qsizetype i = 0; i < messages.size(); ++i) {
        entries.push_back(fromJson(messages[i].toObject()));
        names.append(formerPrefix + QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')) + suffix);
    }
    const QString failure = write(entries, names);
    sync();
    if (!failure.isEmpty()) {
        // The former file stays, to be read again at the next start.
        for (const Entry &entry : entries)
            QFile::remove(entry.file);
        qCCritical(m_log).noquote()
            << QStringLiteral("Cannot move the mail messages of %1 to %2: %3; they wait there "
                              "for the next start")
                   .arg(m_formerFile, m_directory, failure);
        return;
    }
    if (file.remove())
        qCInfo(m_log).noquote() << QStringLiteral("%1 mail messages of %2 moved to %3")
                                       .arg(messages.size())
                                       .arg(m_formerFile, m_directory);
}

void MailSpool::keep(std::vector<Entry> &entries)
{
    QStringList names;
    for (std::size_t i = 0; i < entries.size(); ++i)
        names.append(queuedPrefix
                     + QStringLiteral("%1").arg(m_nextNumber++, 20, 10, QLatin1Char('0')) + suffix);
    const QString error = write(entries, names);
    for (const Entry &entry : entries) {
        if (entry.file.isEmpty())
            qCCritical(m_log).noquote()
                << QStringLiteral("Cannot keep mail \"%1\" to %2 in %3: %4; it is lost if the "
                                  "collector stops before it is sent")
                       .arg(entry.message.subject, entry.message.recipient, m_directory, error);
    }
}

QString MailSpool::write(std::vector<Entry> &entries, const QStringList &names) const
{
    const QDir directory(m_directory);
    QString error;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QString name = directory.filePath(names[qsizetype(i)]);
        QFile file(name + writingSuffix);
        const QByteArray text = QJsonDocument(toJson(entries[i].queued, entries[i].message))
                                    .toJson(QJsonDocument::Compact);
        // A message is whole when it takes its name; a crash of the process
        // cannot undo either, as both are the kernel's from then on.
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size()
            && file.flush()) {
            file.close();
            if (std::rename(QFile::encodeName(file.fileName()).constData(),
                            QFile::encodeName(name).constData())
                == 0) {
                entries[i].file = name;
                continue;
            }
            error = QString::fromLocal8Bit(std::strerror(errno));
        } else {
            error = file.errorString();
        }
        file.remove();
    }
    return error;
}

void MailSpool::sync() const
{
    // One flush of the file system for every message written since the last
    // one, where a sync of each file would cost one each.
    const int handle
        = ::open(QFile::encodeName(m_directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0 || ::syncfs(handle) != 0)
        qCCritical(m_log).noquote()
            << QStringLiteral("Cannot write the mail spool %1 to disk: %2; its messages are "
                              "kept, but a power cut may lose them")
                   .arg(m_directory, QString::fromLocal8Bit(std::strerror(errno)));
    if (handle >= 0)
        ::close(handle);
}

void MailSpool::remove(const QString &file) const
{
    if (!file.isEmpty() && !QFile::remove(file) && QFile::exists(file))
        qCCritical(m_log).noquote()
            << QStringLiteral("Cannot remove %1 from the mail spool: the message will be sent "
                              "again at the next start")
                   .arg(file);
}

MailSpool::Summary MailSpool::summary(const QString &directory)
{
    Summary summary;
    const QDir spool(directory);
    for (const QString &name : spool.entryList({u'*' + suffix}, QDir::Files)) {
        QFile file(spool.filePath(name));
        // A message sent meanwhile is gone: it no longer counts.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        ++summary.messages;
        const QDateTime queued = fromJson(QJsonDocument::fromJson(file.readAll()).object()).queued;
        if (queued.isValid() && (!summary.oldestQueued.isValid() || queued < summary.oldestQueued))
            summary.oldestQueued = queued;
    }
    return summary;
}

void MailSpool::setAside(const QString &file, const QString &reason) const
{
    // A file set aside before under the same name (its number was free
    // again once it was unreadable) stays too.
    QString kept = file + QStringLiteral(".unreadable");
    for (int copy = 1; QFile::exists(kept); ++copy)
        kept = file + QStringLiteral(".%1.unreadable").arg(copy);
    QFile::rename(file, kept);
    qCCritical(m_log).noquote() << QStringLiteral(
                                       "Cannot read the mail spool %1: %2; it is kept as %3")
                                       .arg(file, reason, kept);
}
