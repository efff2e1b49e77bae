#pragma once

#include "collector/linequeue.h"

#include <QByteArray>
#include <QObject>

#include <atomic>
#include <vector>

class QTcpSocket;

// Reads the lines of one collector port connection on a thread of its own
// and hands them to the line worker. Nothing is ever written to the peer.
class ConnectionReader : public QObject
{
    Q_OBJECT
public:
    // The longest line, its terminator not counted.
    static constexpr qsizetype maxLineLength = 16384;

    ConnectionReader(qintptr socketDescriptor, LineQueue &queue);
    ~ConnectionReader() override;

    // Thread-safe: ends the connection soon, even while the reader waits for
    // room in the queue.
    void cancel();

    // What the reader read and the queue could not take any more because the
    // service stops. Once the reader's thread has ended.
    std::vector<QueuedInput> takeUnhandedLines() { return std::exchange(m_unhanded, {}); }

signals:
    // The connection has ended.
    void finished();

public slots:
    // Runs on the reader's own thread.
    void start();

private:
    void readLines();
    void takeCompleteLines();
    void handLines(QByteArray lines);
    void refuseLongLine(QByteArray kept, qint64 length);
    void hand(QueuedInput input);
    void close();

    const qintptr m_socketDescriptor;
    LineQueue &m_queue;
    QTcpSocket *m_socket = nullptr;
    QString m_peer;
    bool m_commandsAllowed = false;
    QByteArray m_buffer;
    // An over-long line is skipped up to its line feed; what was received of
    // it is kept, up to a limit, for the reject file.
    bool m_skippingLongLine = false;
    QByteArray m_longLine;
    qint64 m_longLineLength = 0;
    std::vector<QueuedInput> m_unhanded;
    std::atomic_bool m_cancelled = false;
};
