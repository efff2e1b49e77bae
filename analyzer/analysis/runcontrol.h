#pragma once

#include <QtGlobal>

#include <atomic>
#include <functional>

// What the owner of a report run can do while it runs on another thread:
// follow its progress and ask it to stop. The run checks the request between
// batches of records, so a cancelled run ends within a few milliseconds.
class RunControl
{
public:
    // Thread-safe.
    void cancel() noexcept { m_cancelled.store(true, std::memory_order_relaxed); }
    bool isCancelled() const noexcept { return m_cancelled.load(std::memory_order_relaxed); }

    // Called on the run's thread with the records of the period read so far
    // and their number in all; set before the run starts.
    std::function<void(qint64 read, qint64 total)> progress;

private:
    std::atomic_bool m_cancelled = false;
};
