#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Pbxtally.rejected in the data directory: every call record line that could
// not be stored, appended as it was received, one per line, so that it can
// be mended and imported again. The reason goes to the log.
class RejectLog
{
public:
    explicit RejectLog(QString filePath);

    void append(const QByteArray &received, const QString &peer, const QString &reason);

private:
    QFile m_file;
};
