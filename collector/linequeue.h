#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

class LineHandler;

// The lines that act on the service itself: reload the parameters, reload the
// alert rules, send the test message, move the collector port.
enum class ControlCommand { None, Params, Alerts, Test, Port };

// One unit of work for the line worker: a line read from a connection, or a
// piece of service work that must run between lines.
struct QueuedLine
{
    QString line; // after the leading-field rule
    ControlCommand command = ControlCommand::None;
    QByteArray received; // as it arrived, for the reject file
    QString peer;
    QString rejection; // why the reader refused it already, if it did
    std::function<void(LineHandler &)> task;
};

// The hand-over from the connection threads to the single line worker. It is
// bounded: a reader whose line does not fit waits, stops reading its socket,
// and TCP slows the sender down.
class LineQueue
{
public:
    explicit LineQueue(qsizetype byteLimit);

    // Waits while the queue is full. False when the queue is closed, or when
    // it is full and the reader was cancelled (see wakeReaders); item is then
    // left as it was.
    bool push(QueuedLine &&item, const std::atomic_bool &cancelled);
    // Service work is small and never waits for room. False once closed.
    bool pushTask(std::function<void(LineHandler &)> task);

    // Waits for work and moves the lines already queued into batch, at most
    // maxLines of them; a task always comes alone. False once the queue is
    // closed and empty.
    bool popBatch(std::vector<QueuedLine> &batch, std::size_t maxLines);

    // Wakes the readers waiting for room so they can see their cancel flag.
    void wakeReaders();
    // No more pushes; the worker drains what is queued and stops.
    void close();
    bool isClosed() const;
    // Nothing queued and the worker done with what it took last.
    bool isIdle() const;

private:
    static qsizetype weight(const QueuedLine &item);

    mutable std::mutex m_mutex;
    std::condition_variable m_room;
    std::condition_variable m_work;
    std::deque<QueuedLine> m_items;
    qsizetype m_bytes = 0;
    const qsizetype m_byteLimit;
    bool m_closed = false;
    bool m_working = false;
};
