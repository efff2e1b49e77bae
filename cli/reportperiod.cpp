/*
 * Maps the --period words to date ranges seen from a given day, with both ends included.
 */
#include "cli/reportperiod.h"

QStringList reportPeriodWords()
{
    return {QStringLiteral("yesterday"), QStringLiteral("last-week"), QStringLiteral("last-month"),
            QStringLiteral("this-month")};
}

std::optional<ReportPeriod> reportPeriodOf(const QString &word, const QDate &today,
                                           const QLocale &locale)
{
    if (word == QLatin1String("yesterday"))
        return ReportPeriod {today.addDays(-1), today.addDays(-1)};
    if (word == QLatin1String("last-week")) {
        // Days back to the first day of this week, then one week more.
        const int intoWeek = (today.dayOfWeek() - int(locale.firstDayOfWeek()) + 7) % 7;
        const QDate weekStart = today.addDays(-intoWeek - 7);
        return ReportPeriod {weekStart, weekStart.addDays(6)};
    }
    const QDate monthStart(today.year(), today.month(), 1);
    if (word == QLatin1String("last-month"))
        return ReportPeriod {monthStart.addMonths(-1), monthStart.addDays(-1)};
    if (word == QLatin1String("this-month"))
        return ReportPeriod {monthStart, today};
    return std::nullopt;
}
