#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

class LineHandler;

// One unit of work for the line worker: lines read from a connection, or a
// piece of service work that must run between lines. A reader hands on what
// one read brought, so a burst costs an allocation per read, not per line.
struct QueuedInput
{
    // Complete lines as they arrived, each ended by its LF; or, with a
    // rejection, the one line (without its ending) that the reader refused.
    QByteArray lines;
    QString peer;
    // Whether the peer may send control commands (it is this machine).
    bool commandsAllowed = false;
    QString rejection;
    std::function<void(LineHandler &)> task;
};

// Calls handle with each line of the input, its LF and a CR before it removed.
template<typename Handle> void forEachLine(const QueuedInput &input, Handle handle)
{
    const QByteArrayView bytes = input.lines;
    if (!input.rejection.isEmpty()) {
        handle(bytes);
        return;
    }
    for (qsizetype start = 0, end = bytes.indexOf('\n'); end >= 0;
         start = end + 1, end = bytes.indexOf('\n', start)) {
        const qsizetype length
            = end > start && bytes[end - 1] == '\r' ? end - start - 1 : end - start;
        handle(bytes.sliced(start, length));
    }
}

// The hand-over from the connection readers to the single line worker. It is
// bounded: a reader whose lines do not fit keeps them, stops reading its
// socket until room frees, and TCP slows the sender down. Readers never wait
// here, so one loop serves many connections.
class LineQueue
{
public:
    explicit LineQueue(qsizetype byteLimit);

    // Takes the item unless the queue is closed, or full; a refused item is
    // left as it was, and the room listener is called once room frees.
    bool tryPush(QueuedInput &&item);
    // Service work is small and never waits for room. False once closed.
    bool pushTask(std::function<void(LineHandler &)> task);
    // Called on the worker's thread, without the queue's lock, each time the
    // worker takes items after a push was refused for want of room. Set it
    // before the first push.
    void setRoomListener(std::function<void()> listener);

    // Waits for work and moves the lines already queued into batch, about
    // maxBytes of them at most; a task always comes alone. False once the
    // queue is closed and empty.
    bool popBatch(std::vector<QueuedInput> &batch, qsizetype maxBytes);

    // No more pushes; the worker drains what is queued and stops.
    void close();
    bool isClosed() const;
    // Nothing queued, the worker done with what it took last, and nothing
    // taken for the given time: a burst has ended, not paused between reads.
    bool isIdle(std::chrono::milliseconds quiet) const;

private:
    static qsizetype weight(const QueuedInput &item);

    mutable std::mutex m_mutex;
    std::condition_variable m_work;
    std::deque<QueuedInput> m_items;
    qsizetype m_bytes = 0;
    const qsizetype m_byteLimit;
    bool m_closed = false;
    bool m_working = false;
    // A push was refused for want of room since the worker last took items.
    bool m_roomWanted = false;
    std::function<void()> m_roomListener;
    std::chrono::steady_clock::time_point m_lastTaken;
};
