#include "collector/linequeue.h"

LineQueue::LineQueue(qsizetype byteLimit)
    : m_byteLimit(byteLimit)
{ }

qsizetype LineQueue::weight(const QueuedInput &item)
{
    return item.lines.size() + 64;
}

bool LineQueue::push(QueuedInput &&item, const std::atomic_bool &cancelled)
{
    const qsizetype itemWeight = weight(item);
    std::unique_lock lock(m_mutex);
    // A line larger than the whole limit still goes once the queue is empty.
    const auto room = [&] { return m_bytes == 0 || m_bytes + itemWeight <= m_byteLimit; };
    m_room.wait(lock, [&] { return m_closed || cancelled || room(); });
    if (m_closed || !room())
        return false;
    m_bytes += itemWeight;
    m_items.push_back(std::move(item));
    lock.unlock();
    m_work.notify_one();
    return true;
}

bool LineQueue::pushTask(std::function<void(LineHandler &)> task)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_closed)
            return false;
        QueuedInput item;
        item.task = std::move(task);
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
    m_working = !m_items.empty();
    m_lastTaken = std::chrono::steady_clock::now();
    if (m_items.empty())
        return false;
    if (m_items.front().task) {
        batch.push_back(std::move(m_items.front()));
        m_items.pop_front();
    } else {
        qsizetype taken = 0;
        while (!m_items.empty() && !m_items.front().task && (batch.empty() || taken < maxBytes)) {
            taken += weight(m_items.front());
            batch.push_back(std::move(m_items.front()));
            m_items.pop_front();
        }
    }
    for (const QueuedInput &item : batch)
        m_bytes -= weight(item);
    lock.unlock();
    m_room.notify_all();
    return true;
}

void LineQueue::wakeReaders()
{
    {
        // Taking the lock orders the cancel flag before the readers' check.
        const std::lock_guard lock(m_mutex);
    }
    m_room.notify_all();
}

void LineQueue::close()
{
    {
        const std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_room.notify_all();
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
