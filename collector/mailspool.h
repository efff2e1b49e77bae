#pragma once

#include "collector/mailmessage.h"

#include <QDateTime>
#include <QString>

#include <vector>

// The mail queue on disk, so that neither a stop nor a crash loses a message:
// one file per message in a directory, written under a temporary name,
// synced and renamed into place when the message is queued, and removed once
// the server has accepted it or the message was dropped. A crash can only
// make the message in flight go out twice: the server had accepted it, and
// its file was still there.
class MailSpool
{
public:
    struct Entry
    {
        QString file;
        QDateTime queued;
        MailMessage message;
    };

    // formerFile is where an earlier version kept the queue at a stop, as
    // one file.
    MailSpool(QString directory, QString formerFile);

    // The messages an earlier run left, oldest first. Those of a former
    // spool file are moved into the directory first, and that file removed.
    std::vector<Entry> load();
    // Writes the message to the spool and returns its file; an empty text,
    // with a log line, when it cannot: the message then waits in memory only.
    QString keep(const QDateTime &queued, const MailMessage &message);
    // The files kept since the last call survive a power cut too.
    void sync() const;
    void remove(const QString &file) const;

private:
    // The file written, or an empty text and why.
    QString write(const QString &name, const QDateTime &queued, const MailMessage &message,
                  QString &error) const;
    void moveFormerFile() const;
    void setAside(const QString &file, const QString &reason) const;

    const QString m_directory;
    const QString m_formerFile;
    quint64 m_nextNumber = 1;
};
