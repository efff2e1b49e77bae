/*
 * Parses the fixed ASCII forms of call fields byte by byte: a signed whole number, a
 * slash-separated date, and two clock forms that share one reader and differ only in their hour
 * limit. Each reader checks length and separators first, so the two-digit reads stay inside the
 * text.
 */
#include "shared/calltexts.h"

#include <algorithm>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The value of the two decimal digits at text[at], or -1.
int twoDigits(QByteArrayView text, qsizetype at)
{
    const char high = text[at];
    const char low = text[at + 1];
    if (!isDigit(high) || !isDigit(low))
        return -1;
    return (high - '0') * 10 + (low - '0');
}

// The size test guarantees that positions 0 to 7 exist before twoDigits reads them; "01:02:03"
// gives 3600 + 120 + 3 = 3723.
std::optional<int> readClock(QByteArrayView text, int hourLimit)
{
    if (text.size() != 8 || text[2] != ':' || text[5] != ':')
        return std::nullopt;
    const int hours = twoDigits(text, 0);
    const int minutes = twoDigits(text, 3);
    const int seconds = twoDigits(text, 6);
    if (hours < 0 || hours >= hourLimit || minutes < 0 || minutes > 59 || seconds < 0
        || seconds > 59)
        return std::nullopt;
    return hours * 3600 + minutes * 60 + seconds;
}

} // namespace

std::optional<qint64> readWholeNumber(QByteArrayView text)
{
    const bool negative = text.startsWith('-');
    // The sign is dropped before the digit check, so "+5" reads 5, while "-" alone leaves no
    // digits and fails.
    const QByteArrayView digits = negative || text.startsWith('+') ? text.sliced(1) : text;
    // 18 digits never overflow.
    if (digits.isEmpty() || digits.size() > 18 || !std::ranges::all_of(digits, isDigit))
        return std::nullopt;
    qint64 value = 0;
    for (const char digit : digits)
        value = value * 10 + (digit - '0');
    return negative ? -value : value;
}

std::optional<QDate> readDateText(QByteArrayView text)
{
    if (text.size() != 10 || text[4] != '/' || text[7] != '/')
        return std::nullopt;
    // The year is read as two pairs, so "2024/02/29" gives 20 * 100 + 24 = 2024; QDate then
    // rejects impossible days such as 02/30.
    const int century = twoDigits(text, 0);
    const int yearInCentury = twoDigits(text, 2);
    const int month = twoDigits(text, 5);
    const int day = twoDigits(text, 8);
    if (century < 0 || yearInCentury < 0 || month < 0 || day < 0)
        return std::nullopt;
    const QDate date(century * 100 + yearInCentury, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<int> readTimeText(QByteArrayView text)
{
    return readClock(text, 24);
}

std::optional<int> readDurationText(QByteArrayView text)
{
    return readClock(text, 100);
}
