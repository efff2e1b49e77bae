/*
 * Serves accepted sockets on one thread: adopt counts the connection and posts read(), which
 * creates a ConnectionReader there. Each reader's waitingForRoom puts it on the waiting list and
 * its finished calls forget(), which takes it off, deletes it later, lowers the count and emits
 * connectionEnded.
 */
#include "collector/readerloop.h"

ReaderLoop::ReaderLoop(LineQueue &queue)
    : m_queue(queue)
{ }

ReaderLoop::~ReaderLoop() = default;

void ReaderLoop::adopt(qintptr socketDescriptor, const ConnectionPeer &peer)
{
    // Counted at once, so that a burst of connections spreads over the loops.
    ++m_connections;
    // The queued call runs read() on the thread the loop lives on, so each reader and its socket
    // are created there.
    QMetaObject::invokeMethod(
        this, [this, socketDescriptor, peer] { read(socketDescriptor, peer); },
        Qt::QueuedConnection);
}

void ReaderLoop::read(qintptr socketDescriptor, const ConnectionPeer &peer)
{
    // Parented to the loop: closeAll and takeUnhandedLines find the readers as direct children.
    auto *reader = new ConnectionReader(m_queue, peer, this);
    connect(reader, &ConnectionReader::waitingForRoom, this,
            [this, reader] { m_waiting.push_back(reader); });
    connect(reader, &ConnectionReader::finished, this, [this, reader] { forget(reader); });
    reader->start(socketDescriptor);
}

void ReaderLoop::forget(ConnectionReader *reader)
{
    std::erase(m_waiting, reader);
    // Deleted later because forget() runs from the reader's own finished signal.
    reader->deleteLater();
    --m_connections;
    emit connectionEnded();
}

void ReaderLoop::closeAll()
{
    for (ConnectionReader *reader : findChildren<ConnectionReader *>(Qt::FindDirectChildrenOnly))
        reader->close();
}

void ReaderLoop::resumeWaiting()
{
    // A reader that finds no room again joins the back of the new list.
    for (ConnectionReader *reader : std::exchange(m_waiting, {}))
        reader->resume();
}

// Called from another thread once the loop's thread has ended; lines stay grouped by reader, each
// in its order.
std::vector<QueuedInput> ReaderLoop::takeUnhandedLines()
{
    std::vector<QueuedInput> lines;
    for (ConnectionReader *reader : findChildren<ConnectionReader *>(Qt::FindDirectChildrenOnly))
        std::ranges::move(reader->takeUnhandedLines(), std::back_inserter(lines));
    return lines;
}
