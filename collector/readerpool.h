#pragma once

#include "collector/connectionreader.h"
#include "collector/linequeue.h"

#include <QObject>
#include <QThread>

#include <memory>
#include <vector>

class ReaderLoop;

// The reader threads of the collector port: a small fixed number of event
// loops, each reading many connections, and the wake-up of the readers that
// wait for room in the line queue. Owned on the main thread.
class ReaderPool : public QObject
{
    Q_OBJECT
public:
    static constexpr int threadCount = 4;

    explicit ReaderPool(LineQueue &queue, QObject *parent = nullptr);
    // Stops the threads (see stop()).
    ~ReaderPool() override;

    // Reads an accepted connection on the loop with the fewest connections.
    void adopt(qintptr socketDescriptor, const ConnectionPeer &peer);
    // Connections being read or handing on their last lines.
    int connections() const;
    // Ends every connection; each is counted until its lines are queued.
    void closeAll();
    // Ends every connection at once and stops the threads; returns the lines
    // that found no room in the queue, each connection's in order.
    std::vector<QueuedInput> stop();

signals:
    // On the owner's thread: a connection has ended.
    void connectionEnded();

private:
    struct Loop
    {
        std::unique_ptr<QThread> thread;
        std::unique_ptr<ReaderLoop> loop;
    };
    std::vector<Loop> m_loops;
};
