#pragma once

#include "mail/maillog.h"
#include "mail/mailmessage.h"

#include <QDateTime>
#include <QString>

#include <vector>

// The mail queue on disk, so that neither a stop nor a crash loses a message:
// one file per message in a directory, written under a temporary name and
// renamed into place when the message is queued, and removed once the server
// has accepted it or the message was dropped. One file each: a message is
// removed with one unlink, and a damaged file cannot hide the others, where a
// journal would need its torn end mended and compacting. A crash of the
// process can only make the message in flight go out twice: the server had
// accepted it, and its file was still there. A power cut spares what sync()
// has flushed.
class MailSpool
{
public:
    struct Entry
    {
        QString file;
        QDateTime queued;
        MailMessage message;
    };

    // What a spool holds: its messages and when the oldest was queued.
    struct Summary
    {
        int messages = 0;
        QDateTime oldestQueued;
    };

    // formerFile is where an earlier version kept the queue at a stop, as
    // one file.
    MailSpool(MailLogCategory log, QString directory, QString formerFile);

    // The messages an earlier run left, oldest first. Those of a former
    // spool file are moved into the directory first, and that file removed.
    std::vector<Entry> load();
    // Writes each message to a file of its own and sets the entry's file;
    // a message that cannot be written keeps an empty one, with a log line,
    // and waits in memory only.
    void keep(std::vector<Entry> &entries);
    // Flushes the messages kept so far to the disk.
    void sync() const;
    void remove(const QString &file) const;

    // Reads the spool of a collector, running or not, changing nothing.
    static Summary summary(const QString &directory);

private:
    // Sets the file of each entry written under its name; returns why the
    // last one that could not be written failed.
    QString write(std::vector<Entry> &entries, const QStringList &names) const;
    void moveFormerFile() const;
    void setAside(const QString &file, const QString &reason) const;

    MailLogCategory m_log;
    const QString m_directory;
    const QString m_formerFile;
    quint64 m_nextNumber = 1;
};
