#pragma once

#include "shared/businesshours.h"

#include <QDateTime>

#include <chrono>
#include <optional>

// Watches that call records keep arriving: tells when no record has come for
// the set minutes of business hours, once, and when records come again after
// that, once. The silence counts from the last record, or from the start of
// the collector when that is later, so that neither a restart nor the time
// it was stopped raises an alert at once. Given the time by its caller, so
// that it runs on any clock.
class NoCallWatch
{
public:
    enum class Event { None, Silence, RecordsAgain };

    // minutes 0, or no hours, switch the watch off, and forget an alert sent.
    void useSettings(int minutes, std::optional<BusinessHours> hours);
    // The length of a minute; tests shorten it.
    void setMinuteLength(std::chrono::milliseconds length) { m_minuteLength = length; }
    // Takes over what the previous run left, at the start of this one.
    void resume(const QDateTime &lastRecord, const QDateTime &alerted, const QDateTime &now);

    // Call records were stored.
    Event recordsStored(const QDateTime &now);
    // Whether the silence has lasted long enough now.
    Event check(const QDateTime &now);

    bool isOn() const { return m_minutes > 0 && m_hours.has_value(); }
    int minutes() const { return m_minutes; }
    // When the last record was stored; invalid when none came since the first start.
    const QDateTime &lastRecord() const { return m_lastRecord; }
    // The last record, or the start when none came since the first one: the
    // time since which the mails say that no record came.
    const QDateTime &lastHeardOf() const
    {
        return m_lastRecord.isValid() ? m_lastRecord : m_silentSince;
    }
    // When the alert was sent; invalid while records arrive.
    const QDateTime &alerted() const { return m_alerted; }

private:
    int m_minutes = 0;
    std::optional<BusinessHours> m_hours;
    std::chrono::milliseconds m_minuteLength {60000};
    QDateTime m_lastRecord;
    QDateTime m_silentSince;
    QDateTime m_alerted;
};
