#pragma once

#include "collector/linequeue.h"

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

    void append(QByteArrayView received, const QString &peer, const QString &reason);
    // Every line of the input that is not empty; a line the reader refused
    // with the reader's reason.
    void appendLines(const QueuedInput &input, const QString &reason);

private:
    QFile m_file;
};
