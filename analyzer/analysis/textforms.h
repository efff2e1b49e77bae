#pragma once

#include <QDate>
#include <QString>
#include <QUtf8StringView>

#include <optional>

// The text forms in which call records are read and results are written.

// Decimal digits with an optional leading minus sign, nothing else.
std::optional<qint64> parseWholeNumber(QUtf8StringView text);
// hh:mm:ss, two digits each, minutes and seconds below 60; in seconds.
std::optional<qint64> parseDuration(QUtf8StringView text);
// A time of day hh:mm:ss; its hour.
std::optional<int> parseHour(QUtf8StringView text);
// yyyy/mm/dd; an invalid date when the text is not a date of that form.
QDate parseCallDate(QUtf8StringView text);
// A date as Call_Date holds it, with "/" whatever the locale says.
QString callDateText(QDate date);

// hh:mm:ss, preceded by the whole days and " day" or " days" when there are
// any. It is the form in which result cells, exports and the printed report
// hold a summed duration, so it does not change with the interface language.
QString durationText(qint64 seconds);
// part / base * 100 with two decimals, half away from zero, the decimal
// separator of QLocale(), followed by " %". base must not be 0.
QString percentText(qint64 part, qint64 base);
// sum / count rounded to the nearest whole number, halves to the even one.
qint64 roundedAverage(qint64 sum, qint64 count);

// Upper-cases the letters a to z only, as the phone and country name
// comparisons do.
QByteArray asciiUpper(QUtf8StringView text);
