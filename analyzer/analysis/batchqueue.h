#pragma once

#include "analysis/rowbatch.h"

#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

// The hand-over of row batches from the thread that reads a statement to the
// thread that counts them: at most `capacity` batches wait, so the reader
// stays a few batches ahead and no further; batches come back to be filled
// again, so their buffers are allocated once.
class BatchQueue
{
public:
    explicit BatchQueue(size_t capacity)
        : m_capacity(capacity)
    { }

    // Reader side. A batch to fill, once fewer than `capacity` wait; nothing
    // once the queue is closed.
    std::optional<RowBatch> batchToFill();
    void push(RowBatch batch);
    // No more rows; error is the database's message when a step failed.
    void finish(const QString &error);

    // Counter side. The next batch, waiting for it; nothing after the last.
    // Throws Failure with the reader's error when the rows ended by one.
    std::optional<RowBatch> pop();
    // Hands a batch back to be filled again.
    void recycle(RowBatch batch);
    // The counter wants no more rows: a reader waiting for room gets nothing.
    void close();

private:
    const size_t m_capacity;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<RowBatch> m_ready;
    std::vector<RowBatch> m_spare;
    bool m_finished = false;
    bool m_closed = false;
    QString m_error;
};
