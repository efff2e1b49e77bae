#pragma once

#include "collector/linequeue.h"
#include "shared/collectorprotocol.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>

#include <deque>
#include <vector>

class QTcpSocket;

// Where a connection comes from, as the listener accepted it.
struct ConnectionPeer
{
    QHostAddress address;
    quint16 port = 0;
};

// Reads the lines of one collector port connection and hands them to the
// line worker. It runs on a reader thread's event loop beside many others,
// so it never waits: lines the queue has no room for stay here, the socket is
// not read meanwhile, and TCP holds the sender back until resume(). Nothing is
// ever written to the peer.
class ConnectionReader : public QObject
{
    Q_OBJECT
public:
    // The longest line, its terminator not counted.
    static constexpr qsizetype maxLineLength = collectorLineLimit;

    // Commands are taken only when the peer is this machine.
    ConnectionReader(LineQueue &queue, const ConnectionPeer &peer, QObject *parent = nullptr);
    ~ConnectionReader() override;

    // Takes the accepted socket and reads it; on failure the descriptor is
    // closed, the cause logged and finished() emitted.
    void start(qintptr socketDescriptor);
    // Ends the connection. What the socket object has read counts: its
    // complete lines are handed on before finished().
    void close();
    // The queue has room again: hands on the lines kept, then reads on.
    void resume();
    // Lines read and not handed on yet, once the reader's thread has ended.
    std::vector<QueuedInput> takeUnhandedLines();

signals:
    // Lines wait for room in the queue; resume() once there is some.
    void waitingForRoom();
    // The connection has ended and every line read from it is queued.
    void finished();

private:
    void readLines();
    void takeCompleteLines();
    void handLines(QByteArray lines);
    void refuseLongLine(QByteArray kept, qint64 length);
    bool handOn();
    void finish();

    LineQueue &m_queue;
    const QString m_peer;
    const bool m_commandsAllowed;
    QTcpSocket *m_socket = nullptr;
    QByteArray m_buffer;
    // An over-long line is skipped up to its line feed; what was received of
    // it is kept, up to a limit, for the reject file.
    bool m_skippingLongLine = false;
    QByteArray m_longLine;
    qint64 m_longLineLength = 0;
    // Read, in order, and not taken by the queue yet.
    std::deque<QueuedInput> m_pending;
    bool m_waitingForRoom = false;
    bool m_finished = false;
};
