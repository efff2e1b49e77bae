/*
 * Starts threadCount threads, each running one ReaderLoop, forwards every loop's connectionEnded
 * to the owner's thread, and installs the LineQueue room listener that posts resumeWaiting to
 * every loop. adopt hands a socket to the loop with the fewest connections; stop closes each
 * loop's sockets on its own thread, ends the thread and gathers the lines no reader could queue.
 */
#include "collector/readerpool.h"

#include "collector/readerloop.h"
#include "collector/threadstart.h"

ReaderPool::ReaderPool(LineQueue &queue, QObject *parent)
    : QObject(parent)
{
    for (int i = 0; i < threadCount; ++i) {
        Loop &loop = m_loops.emplace_back(
            Loop {std::make_unique<QThread>(), std::make_unique<ReaderLoop>(queue)});
        loop.thread->setObjectName(QStringLiteral("ConnectionReaders%1").arg(i));
        // Moved before the thread starts, so all of the loop's queued calls run on that thread.
        loop.loop->moveToThread(loop.thread.get());
        connect(loop.loop.get(), &ReaderLoop::connectionEnded, this, &ReaderPool::connectionEnded,
                Qt::QueuedConnection);
        startEventLoop(*loop.thread, *loop.loop);
    }
    // Runs on the line worker's thread: every loop looks at its waiting readers.
    queue.setRoomListener([this] {
        for (const Loop &loop : m_loops)
            QMetaObject::invokeMethod(loop.loop.get(), &ReaderLoop::resumeWaiting,
                                      Qt::QueuedConnection);
    });
}

ReaderPool::~ReaderPool()
{
    stop();
}

void ReaderPool::adopt(qintptr socketDescriptor, const ConnectionPeer &peer)
{
    // Ties go to the first loop: counts 3, 1, 1, 2 pick the second. A count may rise before
    // adopt() runs, but adopt increments it at once.
    const auto quietest = std::ranges::min_element(
        m_loops, {}, [](const Loop &loop) { return loop.loop->connections(); });
    quietest->loop->adopt(socketDescriptor, peer);
}

int ReaderPool::connections() const
{
    int count = 0;
    for (const Loop &loop : m_loops)
        count += loop.loop->connections();
    return count;
}

void ReaderPool::closeAll()
{
    for (const Loop &loop : m_loops)
        QMetaObject::invokeMethod(loop.loop.get(), &ReaderLoop::closeAll, Qt::QueuedConnection);
}

std::vector<QueuedInput> ReaderPool::stop()
{
    std::vector<QueuedInput> unhanded;
    for (const Loop &loop : m_loops) {
        // A finished thread is skipped, so the destructor's stop() after an explicit one returns
        // nothing.
        if (loop.thread->isFinished())
            continue;
        // The sockets end on their own thread, before it stops.
        QMetaObject::invokeMethod(loop.loop.get(), &ReaderLoop::closeAll,
                                  Qt::BlockingQueuedConnection);
        loop.thread->quit();
        loop.thread->wait();
        // Taken only after wait() has returned, when the loop's thread no longer touches its
        // readers.
        std::ranges::move(loop.loop->takeUnhandedLines(), std::back_inserter(unhanded));
    }
    return unhanded;
}
