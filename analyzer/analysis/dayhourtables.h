#pragma once

#include "analysis/chartseries.h"

#include <QDate>

#include <array>
#include <vector>

// The calls per day and per hour, by direction (0 incoming, 1 outgoing,
// 2 internal), and the bar charts made of them, over a run of days from
// firstDay. The hours are the 24 hours of any day (cumulative) or 24 rows for
// each of the days.
class DayHourTables
{
public:
    DayHourTables(QDate firstDay, qsizetype days, bool cumulativeHours);

    QDate firstDay() const { return m_from; }
    qsizetype dayCount() const { return qsizetype(m_days.size()); }
    void add(int direction, qsizetype day, int hour);

    // A point for every day, labelled with the date in the short format of
    // QLocale().
    BarChart dayChart(bool stacked) const;
    // A point for every hour row, labelled h:00, or outside cumulative mode
    // with the date dd/mm/yyyy (the locale's date separator) at hour 0.
    BarChart hourChart(bool stacked) const;

private:
    using Counts = std::array<qint64, 3>;
    QString hourLabel(qsizetype row) const;

    QDate m_from;
    bool m_cumulative;
    std::vector<Counts> m_days;
    std::vector<Counts> m_hours;
};

// A bar chart without points: series namePrefix1 to namePrefix3 for
// incoming, outgoing and internal calls.
BarChart directionBarChart(const QString &namePrefix, bool stacked);

// The series colours of incoming, outgoing and internal calls.
SeriesColour directionColour(int direction);
