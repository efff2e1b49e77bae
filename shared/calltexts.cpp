#include "shared/calltexts.h"

namespace {

// The value of the two decimal digits at text[at], or -1.
int twoDigits(QStringView text, qsizetype at)
{
    const char16_t high = text[at].unicode();
    const char16_t low = text[at + 1].unicode();
    if (high < u'0' || high > u'9' || low < u'0' || low > u'9')
        return -1;
    return (high - u'0') * 10 + (low - u'0');
}

std::optional<int> readClock(QStringView text, int hourLimit)
{
    if (text.size() != 8 || text[2] != u':' || text[5] != u':')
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

std::optional<QDate> readDateText(QStringView text)
{
    if (text.size() != 10 || text[4] != u'/' || text[7] != u'/')
        return std::nullopt;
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

std::optional<int> readTimeText(QStringView text)
{
    return readClock(text, 24);
}

std::optional<int> readDurationText(QStringView text)
{
    return readClock(text, 100);
}
