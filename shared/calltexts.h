#pragma once

#include <QByteArrayView>
#include <QDate>

#include <optional>

// Readers of the fixed text forms of a call record, for the fields of a line
// as the exchange sends them (Latin-1) and for the columns of Calls as the
// database returns them (UTF-8) alike: the forms are ASCII, so the texts
// are read as bytes, and a byte outside ASCII is never part of a form. Each
// returns nothing when the text is not in its form.

// An optional sign and 1 to 18 decimal digits, nothing before or after
// them: a NUL byte does not end the number. "+5" is 5, as the exchange may
// write a ring time; Calls keeps the number without its sign.
std::optional<qint64> readWholeNumber(QByteArrayView text);
// "yyyy/mm/dd", a real calendar date.
std::optional<QDate> readDateText(QByteArrayView text);
// "hh:mm:ss" of a time of day: seconds since midnight.
std::optional<int> readTimeText(QByteArrayView text);
// "hh:mm:ss" of a duration (hours 00 to 99): seconds.
std::optional<int> readDurationText(QByteArrayView text);
