#pragma once

#include "collector/connectionreader.h"
#include "collector/linequeue.h"

#include <QObject>

#include <atomic>
#include <deque>
#include <vector>

// The connections that one reader thread serves: many readers on one event
// loop, so that an idle connection costs a socket and a little memory, not a
// thread. It lives on that thread; only adopt() and connections() may be
// called from others.
class ReaderLoop : public QObject
{
    Q_OBJECT
public:
    explicit ReaderLoop(LineQueue &queue);
    ~ReaderLoop() override;

    // Thread-safe: reads the accepted connection on the loop's thread.
    void adopt(qintptr socketDescriptor, const ConnectionPeer &peer);
    // Thread-safe: connections adopted and not finished.
    int connections() const { return m_connections; }

    // Ends every connection; each reader finishes once its lines are queued.
    void closeAll();
    // The queue has room again: the readers that wait for it try again, the
    // longest waiting first.
    void resumeWaiting();
    // Once the loop's thread has ended: what its readers still hold.
    std::vector<QueuedInput> takeUnhandedLines();

signals:
    // A connection has ended and every line read from it is queued.
    void connectionEnded();

private:
    void read(qintptr socketDescriptor, const ConnectionPeer &peer);
    void forget(ConnectionReader *reader);

    LineQueue &m_queue;
    std::atomic_int m_connections = 0;
    std::deque<ConnectionReader *> m_waiting;
};
