#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <bitset>
#include <limits>
#include <optional>

// The hours of the week that the no-call alert watches: the same span of
// the day, from a time to a later one (24:00 for midnight at its end), on
// the chosen days of the week.
class BusinessHours
{
public:
    // The span "HH:MM" to "HH:MM" on the days named by ISO weekday digits
    // ("12345": Monday to Friday). Appends why to problems, naming the
    // field, and gives nothing when a value is unusable.
    static std::optional<BusinessHours> parse(const QString &from, const QString &to,
                                              const QString &days, QStringList &problems);

    // The milliseconds of business time from start to end; counting stops
    // at limit, so that a long span costs no more than the limit needs.
    qint64 msecsBetween(const QDateTime &start, const QDateTime &end,
                        qint64 limit = std::numeric_limits<qint64>::max()) const;

private:
    BusinessHours() = default;

    int m_fromMinute = 0;
    int m_toMinute = 0;
    // Bit 1 is Monday, bit 7 Sunday.
    std::bitset<8> m_days;
};
