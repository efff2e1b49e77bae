/*
 * Counts calls per day and per hour for each of the three directions and turns the counts into bar
 * charts with one series per direction. The constructor sizes both tables from the day count: one
 * row per day, and either 24 hour rows shared by all days or 24 rows for each day. add() indexes
 * without checks, so it needs a day below the day count, an hour from 0 to 23 and a direction from
 * 0 to 2. Each chart starts from directionBarChart(), then gets one point per table row in every
 * series.
 */
#include "analysis/dayhourtables.h"

#include "analysis/resultwords.h"

#include <QLocale>

namespace {

// The separator of the locale's short date format; "/" when it has none
// besides blanks.
QString dateSeparator()
{
    // Takes the first character of the short format that is no letter, blank or quote: for
    // "dd.MM.yy" that is ".". A quote is skipped because in Qt's formats it encloses literal text
    // rather than separating fields.
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    for (const QChar c : format) {
        if (!c.isLetter() && !c.isSpace() && c != QLatin1Char('\''))
            return QString(c);
    }
    return QStringLiteral("/");
}

} // namespace

BarChart directionBarChart(const QString &namePrefix, bool stacked)
{
    BarChart chart;
    chart.stacked = stacked;
    for (int direction = 0; direction < 3; ++direction) {
        // Names count from 1, so the prefix "Series" gives Series1 to Series3. The series order
        // follows the direction numbers, which dayChart() and hourChart() rely on when they index
        // chart.series.
        chart.series.append({namePrefix + QString::number(direction + 1),
                             ResultWords::direction(direction),
                             directionColour(direction),
                             {}});
    }
    return chart;
}

SeriesColour directionColour(int direction)
{
    // Indexed by direction without a check, so direction must be 0, 1 or 2.
    static constexpr SeriesColour colours[] = {{255, 128, 64}, {130, 155, 254}, {252, 209, 36}};
    return colours[direction];
}

// A negative day count gives no rows instead of a huge size_t. There are 24 hour rows in
// cumulative mode; otherwise there are days × 24, for example 168 for 7 days.
DayHourTables::DayHourTables(QDate firstDay, qsizetype days, bool cumulativeHours)
    : m_from(firstDay)
    , m_cumulative(cumulativeHours)
    , m_days(size_t(std::max<qsizetype>(days, 0)), Counts {})
    , m_hours(cumulativeHours ? 24 : m_days.size() * 24, Counts {})
{ }

void DayHourTables::add(int direction, qsizetype day, int hour)
{
    ++m_days[size_t(day)][size_t(direction)];
    // Outside cumulative mode, day 2 at hour 5 lands in row 2 × 24 + 5 = 53. In cumulative mode it
    // lands in row 5, with every other day's hour 5.
    const size_t row = m_cumulative ? size_t(hour) : size_t(day) * 24 + size_t(hour);
    ++m_hours[row][size_t(direction)];
}

BarChart DayHourTables::dayChart(bool stacked) const
{
    BarChart chart = directionBarChart(QStringLiteral("Series"), stacked);
    for (size_t day = 0; day < m_days.size(); ++day) {
        // The label is made once per day and shared by the three points of that day.
        const QString label = QLocale().toString(m_from.addDays(qint64(day)), QLocale::ShortFormat);
        for (int direction = 0; direction < 3; ++direction)
            chart.series[direction].points.append(
                {qint64(day), m_days[day][size_t(direction)], label});
    }
    return chart;
}

QString DayHourTables::hourLabel(qsizetype row) const
{
    // Row 53 gives hour 5 and the label "5:00". Row 48 gives hour 0 outside cumulative mode, so it
    // takes the date of firstDay + 2 instead.
    const qsizetype hour = row % 24;
    if (m_cumulative || hour != 0)
        return QString::number(hour) + QStringLiteral(":00");
    const QString separator = dateSeparator();
    return m_from.addDays(row / 24).toString(QStringLiteral("dd") + separator + QStringLiteral("MM")
                                             + separator + QStringLiteral("yyyy"));
}

BarChart DayHourTables::hourChart(bool stacked) const
{
    BarChart chart = directionBarChart(QStringLiteral("BarSeries"), stacked);
    for (size_t row = 0; row < m_hours.size(); ++row) {
        const QString label = hourLabel(qsizetype(row));
        for (int direction = 0; direction < 3; ++direction)
            chart.series[direction].points.append(
                {qint64(row), m_hours[row][size_t(direction)], label});
    }
    return chart;
}
