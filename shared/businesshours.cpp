/*
 * Parses the business-hours settings into minutes of the day and a weekday bitset, and measures
 * how much of a span of time falls inside them. parse collects every problem before it gives up,
 * so all faulty fields are reported together. msecsBetween walks the span day by day and clips
 * each chosen day's opening window to the span.
 */
#include "shared/businesshours.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

constexpr int minutesPerDay = 24 * 60;

// The minute of the day of "H:MM" or "HH:MM"; 24:00 only when it may end
// the day.
std::optional<int> minuteOfDay(const QString &text, bool endOfDay)
{
    // One or two hour digits and exactly two minute digits, after trimming, so "9:5" fails. Ranges
    // are checked next, so "25:00" matches here and is refused below.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    // 24:00 passes only as an end: "24:00" with endOfDay gives 1440, and the same text as a start
    // gives nothing.
    if (minute > 59 || hour > 24 || (hour == 24 && (minute != 0 || !endOfDay)))
        return std::nullopt;
    return hour * 60 + minute;
}

} // namespace

std::optional<BusinessHours> BusinessHours::parse(const QString &from, const QString &to,
                                                  const QString &days, QStringList &problems)
{
    // Counting the problems already in the list lets the caller share one list across fields; only
    // this call's additions decide the result.
    const qsizetype known = problems.size();
    BusinessHours hours;
    const std::optional<int> fromMinute = minuteOfDay(from, false);
    const std::optional<int> toMinute = minuteOfDay(to, true);
    if (!fromMinute)
        problems.append(QCoreApplication::translate(
                            "Params", "Business hours from: \"%1\" is not a time of day (HH:MM).")
                            .arg(from));
    if (!toMinute)
        problems.append(QCoreApplication::translate("Params",
                                                    "Business hours to: \"%1\" is not a time of "
                                                    "day (HH:MM, 24:00 for midnight).")
                            .arg(to));
    // This check runs only when both times parsed, so a bad time is reported once. Equal times,
    // such as 09:00 to 09:00, are refused as an empty span.
    if (fromMinute && toMinute && *toMinute <= *fromMinute)
        problems.append(
            QCoreApplication::translate("Params", "Business hours to: %1 is not later than %2.")
                .arg(to.trimmed(), from.trimmed()));
    // Each digit 1 to 7 sets its weekday bit, and any other character sets bit 0, which marks the
    // list as unusable. "135" sets bits 1, 3 and 5; "1,5" is refused because of its comma. A
    // repeated digit is harmless.
    for (const QChar day : days)
        hours.m_days.set(day >= u'1' && day <= u'7' ? day.unicode() - u'0' : 0);
    if (days.isEmpty() || hours.m_days.test(0))
        problems.append(
            QCoreApplication::translate("Params",
                                        "Business days: \"%1\" is not a list of weekday digits, "
                                        "1 (Monday) to 7 (Sunday).")
                .arg(days));
    if (problems.size() > known)
        return std::nullopt;
    // Both times are sure to hold values here, because a missing one appended a problem above.
    hours.m_fromMinute = *fromMinute;
    hours.m_toMinute = *toMinute;
    return hours;
}

qint64 BusinessHours::msecsBetween(const QDateTime &start, const QDateTime &end, qint64 limit) const
{
    qint64 msecs = 0;
    // The loop also stops once the limit is reached, so a span of years with a small limit ends
    // after a few days.
    for (QDate day = start.date(); day <= end.date() && msecs < limit; day = day.addDays(1)) {
        if (!m_days.test(day.dayOfWeek()))
            continue;
        // The times on the office's clock; a day of a change of summer time
        // counts its real seconds.
        const QDateTime open(day, QTime::fromMSecsSinceStartOfDay(m_fromMinute * 60000));
        // 24:00 closes at the next day's midnight, because QTime has no 24:00.
        const QDateTime close = m_toMinute == minutesPerDay
            ? QDateTime(day.addDays(1), QTime(0, 0))
            : QDateTime(day, QTime::fromMSecsSinceStartOfDay(m_toMinute * 60000));
        // Clipping to the span: on a 09:00 to 17:00 day, a start at 10:30 and an end at 12:00 the
        // same day count 10:30 to 12:00, which is 5,400,000 ms.
        const QDateTime from = std::max(open, start);
        const QDateTime to = std::min(close, end);
        if (from < to)
            msecs += from.msecsTo(to);
    }
    // The last day counted can push the sum past the limit, so it is clamped.
    return std::min(msecs, limit);
}
