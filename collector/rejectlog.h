#pragma once

#include "collector/linequeue.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <utility>

// Pbxtally.rejected in the data directory: every call record line that could
// not be stored, appended as it was received, one per line, so that it can
// be mended and imported again. The reason goes to the log.
class RejectLog
{
public:
    explicit RejectLog(QString filePath);

    void append(QByteArrayView received, const QString &peer, const QString &reason);
    // Every line of the input that is not empty; a line the reader refused
    // with the reader's reason.
    void appendLines(const QueuedInput &input, const QString &reason);
    // The lines kept since the last call.
    qint64 takeKeptCount() { return std::exchange(m_kept, 0); }

private:
    QFile m_file;
    qint64 m_kept = 0;
};
