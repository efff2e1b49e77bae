#pragma once

#include <QDate>
#include <QString>
#include <QUtf8StringView>

// The text forms in which results are written; shared/calltexts.h reads
// those of the call records.

// A date as Call_Date holds it, with "/" whatever the locale says.
QString callDateText(QDate date);

// hh:mm:ss, preceded by the whole days and " day" or " days" when there are
// any. It is the form in which result cells, exports and the printed report
// hold a summed duration, so it does not change with the interface language.
QString durationText(qint64 seconds);
// The same two texts as Latin-1 bytes, for the tables whose rows are made
// by the ten thousand.
QByteArray callDateLatin1(QDate date);
QByteArray durationLatin1(qint64 seconds);
// part / base * 100 with two decimals, half away from zero, the decimal
// separator of QLocale(), followed by " %". base must not be 0.
QString percentText(qint64 part, qint64 base);
// sum / count rounded to the nearest whole number, halves to the even one.
qint64 roundedAverage(qint64 sum, qint64 count);

// Upper-cases the letters a to z only, as the phone and country name
// comparisons do.
QByteArray asciiUpper(QUtf8StringView text);
