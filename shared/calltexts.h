#pragma once

#include <QDate>
#include <QStringView>

#include <optional>

// Readers of the fixed text forms in which call records store dates and
// times. Each returns nothing when the text is not in its form.

// "yyyy/mm/dd", a real calendar date.
std::optional<QDate> readDateText(QStringView text);
// "hh:mm:ss" of a time of day: seconds since midnight.
std::optional<int> readTimeText(QStringView text);
// "hh:mm:ss" of a duration (hours 00 to 99): seconds.
std::optional<int> readDurationText(QStringView text);
