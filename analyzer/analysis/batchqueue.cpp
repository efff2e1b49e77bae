/*
 * Hands row batches between the reader and the counter under one mutex and one condition variable
 * that every wait shares. The reader loops over batchToFill and push, then ends with finish. The
 * counter loops over pop and recycle, and calls close to release a reader that is waiting for
 * room.
 */
#include "analysis/batchqueue.h"

#include "shared/failure.h"

std::optional<RowBatch> BatchQueue::batchToFill()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_closed || m_ready.size() < m_capacity; });
    if (m_closed)
        return std::nullopt;
    // With no spare batch yet, a new empty one is handed out.
    if (m_spare.empty())
        return RowBatch();
    RowBatch batch = std::move(m_spare.back());
    m_spare.pop_back();
    return batch;
}

void BatchQueue::push(RowBatch batch)
{
    {
        const std::lock_guard lock(m_mutex);
        m_ready.push_back(std::move(batch));
    }
    m_changed.notify_all();
}

void BatchQueue::finish(const QString &error)
{
    {
        const std::lock_guard lock(m_mutex);
        m_finished = true;
        m_error = error;
    }
    m_changed.notify_all();
}

std::optional<RowBatch> BatchQueue::pop()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_ready.empty() || m_finished; });
    if (m_ready.empty()) {
        // Batches already pushed are all popped before the end, or its error, is reported.
        if (!m_error.isEmpty())
            throw Failure(m_error);
        return std::nullopt;
    }
    RowBatch batch = std::move(m_ready.front());
    m_ready.pop_front();
    lock.unlock();
    m_changed.notify_all();
    return batch;
}

void BatchQueue::recycle(RowBatch batch)
{
    // No notify is needed: batchToFill waits on the ready count, not on the spares.
    const std::lock_guard lock(m_mutex);
    m_spare.push_back(std::move(batch));
}

void BatchQueue::close()
{
    {
        const std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_changed.notify_all();
}
