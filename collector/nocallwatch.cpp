/*
 * Keeps the silence watch's state: useSettings and resume set the limit and what the last run
 * left, recordsStored restarts the silence and reports the end of an alert, and check reports at
 * most one Silence until records come again.
 */
#include "collector/nocallwatch.h"

void NoCallWatch::useSettings(int minutes, std::optional<BusinessHours> hours)
{
    m_minutes = minutes;
    m_hours = std::move(hours);
    // No mail says that records are back after the alert was switched off.
    if (!isOn())
        m_alerted = QDateTime();
}

void NoCallWatch::resume(const QDateTime &lastRecord, const QDateTime &alerted,
                         const QDateTime &now)
{
    m_lastRecord = lastRecord;
    // An alert from the previous run survives only while the watch is on; the silence restarts at
    // this run's start.
    m_alerted = isOn() ? alerted : QDateTime();
    m_silentSince = now;
}

NoCallWatch::Event NoCallWatch::recordsStored(const QDateTime &now)
{
    m_lastRecord = now;
    m_silentSince = now;
    if (!m_alerted.isValid())
        return Event::None;
    m_alerted = QDateTime();
    return Event::RecordsAgain;
}

NoCallWatch::Event NoCallWatch::check(const QDateTime &now)
{
    // Nothing to report while off, after an alert until records return, or before resume() or
    // recordsStored() set the start.
    if (!isOn() || m_alerted.isValid() || !m_silentSince.isValid())
        return Event::None;
    // For example, 15 minutes at the default 60000 ms give 900000 ms of business hours; m_hours is
    // set because isOn() held.
    const qint64 limit = m_minutes * qint64(m_minuteLength.count());
    if (m_hours->msecsBetween(m_silentSince, now, limit) < limit)
        return Event::None;
    m_alerted = now;
    return Event::Silence;
}
