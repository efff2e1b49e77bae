#include "textforms.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int twoDigits(const char *at)
{
    return (at[0] - '0') * 10 + (at[1] - '0');
}

// hh:mm:ss with digits in place and minutes and seconds below 60.
bool hasClockForm(QUtf8StringView text)
{
    if (text.size() != 8)
        return false;
    const char *at = text.data();
    for (const int i : {0, 1, 3, 4, 6, 7}) {
        if (!isDigit(at[i]))
            return false;
    }
    return at[2] == ':' && at[5] == ':' && twoDigits(at + 3) < 60 && twoDigits(at + 6) < 60;
}

QString twoDigitText(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

std::optional<qint64> parseWholeNumber(QUtf8StringView text)
{
    const char *at = text.data();
    const char *end = at + text.size();
    const bool negative = at != end && *at == '-';
    if (negative)
        ++at;
    if (at == end || end - at > 18)
        return std::nullopt;
    qint64 value = 0;
    for (; at != end; ++at) {
        if (!isDigit(*at))
            return std::nullopt;
        value = value * 10 + (*at - '0');
    }
    return negative ? -value : value;
}

std::optional<qint64> parseDuration(QUtf8StringView text)
{
    if (!hasClockForm(text))
        return std::nullopt;
    const char *at = text.data();
    return qint64(twoDigits(at)) * 3600 + twoDigits(at + 3) * 60 + twoDigits(at + 6);
}

std::optional<int> parseHour(QUtf8StringView text)
{
    if (!hasClockForm(text) || twoDigits(text.data()) > 23)
        return std::nullopt;
    return twoDigits(text.data());
}

QDate parseCallDate(QUtf8StringView text)
{
    if (text.size() != 10)
        return {};
    const char *at = text.data();
    for (const int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!isDigit(at[i]))
            return {};
    }
    if (at[4] != '/' || at[7] != '/')
        return {};
    return QDate(twoDigits(at) * 100 + twoDigits(at + 2), twoDigits(at + 5), twoDigits(at + 8));
}

QString callDateText(QDate date)
{
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

QString durationText(qint64 seconds)
{
    const qint64 days = seconds / 86400;
    const qint64 rest = seconds % 86400;
    const QString clock = twoDigitText(rest / 3600) + QLatin1Char(':')
        + twoDigitText(rest / 60 % 60) + QLatin1Char(':') + twoDigitText(rest % 60);
    if (days == 0)
        return clock;
    const QString dayText = days == 1
        ? QCoreApplication::translate("DurationText", "%1 day").arg(days)
        : QCoreApplication::translate("DurationText", "%1 days").arg(days);
    return dayText + QLatin1Char(' ') + clock;
}

QString percentText(qint64 part, qint64 base)
{
    Q_ASSERT(base != 0);
    const bool negative = (part < 0) != (base < 0) && part != 0;
    const qint64 numerator = qAbs(part) * 10000;
    const qint64 denominator = qAbs(base);
    const qint64 hundredths = (2 * numerator + denominator) / (2 * denominator);
    return (negative ? QStringLiteral("-") : QString()) + QString::number(hundredths / 100)
        + QLocale().decimalPoint() + twoDigitText(hundredths % 100) + QStringLiteral(" %");
}

qint64 roundedAverage(qint64 sum, qint64 count)
{
    Q_ASSERT(count > 0);
    qint64 quotient = sum / count;
    qint64 remainder = sum % count;
    if (remainder < 0) {
        quotient -= 1;
        remainder += count;
    }
    if (2 * remainder > count || (2 * remainder == count && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

QByteArray asciiUpper(QUtf8StringView text)
{
    QByteArray upper(text.data(), text.size());
    for (char &c : upper) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return upper;
}
