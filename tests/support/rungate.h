#pragma once

// A report session's run held in the middle, for tests. Header only: the
// support library itself needs no windows.

#include "components/reportsession.h"

#include <QPointer>
#include <QSemaphore>

#include <atomic>

// Holds a report run after its first batch of records until released, so
// that a test acts in the middle of a run however fast the machine counts.
class RunGate
{
public:
    explicit RunGate(ReportSession &session)
        : m_session(&session)
    {
        session.setBatchHook([this](qint64 counted) {
            if (m_counted.exchange(counted) >= 0)
                return;
            m_reached.release();
            m_open.acquire();
        });
    }
    ~RunGate()
    {
        release();
        if (m_session)
            m_session->setBatchHook({});
    }
    RunGate(const RunGate &) = delete;
    RunGate &operator=(const RunGate &) = delete;

    // Waits until the run is held; the records it had counted then.
    qint64 waitUntilHeld() { return m_reached.tryAcquire(1, 20000) ? m_counted.load() : -1; }
    void release()
    {
        if (!m_released.exchange(true))
            m_open.release();
    }
    // The records counted when the run finished its last batch.
    qint64 lastCounted() const { return m_counted.load(); }

private:
    QPointer<ReportSession> m_session;
    QSemaphore m_reached;
    QSemaphore m_open;
    std::atomic<qint64> m_counted = -1;
    std::atomic_bool m_released = false;
};
