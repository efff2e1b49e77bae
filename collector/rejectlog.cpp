/*
 * Keeps rejected call record lines in a file and says why in the log. appendLines splits an input
 * into lines, skips empty ones and prefers the reader's own rejection reason; append logs, opens
 * the file on first use, writes the line with a line end, flushes and counts only lines fully
 * written.
 */
#include "collector/rejectlog.h"

#include "collector/collectorlog.h"

RejectLog::RejectLog(QString filePath)
    : m_file(std::move(filePath))
{ }

void RejectLog::appendLines(const QueuedInput &input, const QString &reason)
{
    // A reason the reader gave when it refused the input wins over the caller's.
    const QString &why = input.rejection.isEmpty() ? reason : input.rejection;
    forEachLine(input, [&](QByteArrayView line) {
        if (!line.isEmpty())
            append(line, input.peer, why);
    });
}

void RejectLog::append(QByteArrayView received, const QString &peer, const QString &reason)
{
    qCWarning(lcIntake).noquote()
        << QStringLiteral("Rejected a call record line from %1: %2").arg(peer, reason);
    // Opened in append mode on first need; after a failure it stays closed, so the next line tries
    // again, and this line survives only in the log.
    if (!m_file.isOpen() && !m_file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qCCritical(lcIntake).noquote()
            << QStringLiteral("Cannot keep the rejected line in %1: %2; the line was: %3")
                   .arg(m_file.fileName(), m_file.errorString(), QString::fromLatin1(received));
        return;
    }
    if (m_file.write(received.data(), received.size()) != received.size() || !m_file.putChar('\n')
        || !m_file.flush()) {
        qCCritical(lcIntake).noquote()
            << QStringLiteral("Cannot write the rejected line to %1: %2; the line was: %3")
                   .arg(m_file.fileName(), m_file.errorString(), QString::fromLatin1(received));
        // Closing after a failed write makes the next append reopen the file.
        m_file.close();
        return;
    }
    ++m_kept;
}
