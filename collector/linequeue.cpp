/*
 * A bounded queue, guarded by a mutex, between the readers and the single worker. Each item weighs
 * its bytes plus a fixed overhead. Readers push without waiting, and tasks ignore the limit. The
 * worker blocks in popBatch and, after taking items, calls the room listener if a push was refused
 * meanwhile.
 */
#include "collector/linequeue.h"

LineQueue::LineQueue(qsizetype byteLimit)
    : m_byteLimit(byteLimit)
{ }

qsizetype LineQueue::weight(const QueuedInput &item)
{
    // The overhead makes tasks and small items count. For example, 100 bytes of lines weigh 164.
    return item.lines.size() + 64;
}

bool LineQueue::tryPush(QueuedInput &&item)
{
    const qsizetype itemWeight = weight(item);
    {
        const std::lock_guard lock(m_mutex);
        if (m_closed)
            return false;
        // A line larger than the whole limit still goes once the queue is empty.
        if (m_bytes > 0 && m_bytes + itemWeight > m_byteLimit) {
            m_roomWanted = true;
            return false;
        }
        m_bytes += itemWeight;
        m_items.push_back(std::move(item));
    }
    m_work.notify_one();
    return true;
}

void LineQueue::setRoomListener(std::function<void()> listener)
{
    m_roomListener = std::move(listener);
}

bool LineQueue::pushTask(std::function<void(LineHandler &)> task)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_closed)
            return false;
        QueuedInput item;
        item.task = std::move(task);
        // Weighed like a line, but never refused for want of room.
        m_bytes += weight(item);
        m_items.push_back(std::move(item));
    }
    m_work.notify_one();
    return true;
}

bool LineQueue::popBatch(std::vector<QueuedInput> &batch, qsizetype maxBytes)
{
    batch.clear();
    std::unique_lock lock(m_mutex);
    m_working = false;
    m_work.wait(lock, [&] { return m_closed || !m_items.empty(); });
    // Stays true while the worker handles what it took; isIdle reads it.
    m_working = !m_items.empty();
    m_lastTaken = std::chrono::steady_clock::now();
    if (m_items.empty())
        return false;
    if (m_items.front().task) {
        batch.push_back(std::move(m_items.front()));
        m_items.pop_front();
    } else {
        qsizetype taken = 0;
        // The first item is always taken, even if it alone exceeds maxBytes; taking stops at the
        // first task.
        while (!m_items.empty() && !m_items.front().task && (batch.empty() || taken < maxBytes)) {
            taken += weight(m_items.front());
            batch.push_back(std::move(m_items.front()));
            m_items.pop_front();
        }
    }
    for (const QueuedInput &item : batch)
        m_bytes -= weight(item);
    const bool roomFreed = std::exchange(m_roomWanted, false);
    // The listener runs outside the lock, so it may push again.
    lock.unlock();
    if (roomFreed && m_roomListener)
        m_roomListener();
    return true;
}

void LineQueue::close()
{
    {
        const std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    // Wakes the waiting worker; popBatch returns false only once the queue is also empty, so the
    // queued items are drained first.
    m_work.notify_all();
}

bool LineQueue::isClosed() const
{
    const std::lock_guard lock(m_mutex);
    return m_closed;
}

bool LineQueue::isIdle(std::chrono::milliseconds quiet) const
{
    const std::lock_guard lock(m_mutex);
    return m_items.empty() && !m_working && std::chrono::steady_clock::now() - m_lastTaken >= quiet;
}
