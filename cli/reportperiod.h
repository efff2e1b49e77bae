#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

// A period named relative to today, for reports run by a timer.
struct ReportPeriod
{
    QDate from;
    QDate to;
};

// The words of --period: yesterday, last-week, last-month, this-month.
QStringList reportPeriodWords();

// The period a word names, seen from today; weeks start on the locale's
// first day of the week. Nothing for a word it does not know.
std::optional<ReportPeriod> reportPeriodOf(const QString &word, const QDate &today,
                                           const QLocale &locale = QLocale::system());
