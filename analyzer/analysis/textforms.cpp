/*
 * Writes dates, durations, percentages and averages in fixed text forms, building the digits by
 * hand in stack buffers. writeDigits is the shared step: the Latin-1 functions assemble bytes with
 * it, and the QString functions convert those bytes. percentText rounds in whole hundredths and
 * takes only the decimal separator from the locale.
 */
#include "analysis/textforms.h"

#include <QLocale>

#include <algorithm>
#include <cstdlib>

namespace {

// Writes the decimal digits of value, at least width of them (zeros
// first); the end of what it wrote. Room for 20 digits is enough.
char *writeDigits(char *out, quint64 value, int width)
{
    // Digits are gathered lowest first and written back in reverse. For value 7 and width 2, one
    // zero is written and then "7", giving "07"; because of the do-while, 0 still writes "0".
    char digits[20];
    int count = 0;
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int zeros = width - count; zeros > 0; --zeros)
        *out++ = '0';
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

QString twoDigitText(qint64 value)
{
    char text[20];
    // Used for hundredths from 0 to 99, so the text always has two digits.
    return QString::fromLatin1(text, writeDigits(text, quint64(value), 2) - text);
}

} // namespace

QString callDateText(QDate date)
{
    return QString::fromLatin1(callDateLatin1(date));
}

QByteArray callDateLatin1(QDate date)
{
    if (!date.isValid())
        return {};
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    char text[32];
    char *end = text;
    if (year < 0)
        *end++ = '-';
    // The year is padded to four digits: year 812 gives "0812", and a negative year gets its '-'
    // first.
    end = writeDigits(end, quint64(std::abs(year)), 4);
    *end++ = '/';
    end = writeDigits(end, quint64(month), 2);
    *end++ = '/';
    end = writeDigits(end, quint64(day), 2);
    return QByteArray(text, end - text);
}

QString durationText(qint64 seconds)
{
    return QString::fromLatin1(durationLatin1(seconds));
}

QByteArray durationLatin1(qint64 seconds)
{
    char text[64];
    char *end = text;
    if (seconds < 0)
        *end++ = '-';
    // Negating in unsigned arithmetic gives a magnitude even for the most negative qint64.
    const quint64 magnitude = seconds < 0 ? 0 - quint64(seconds) : quint64(seconds);
    // For example, 90061 seconds gives 1 day and a rest of 3661, which is written "1 day
    // 01:01:01".
    const quint64 days = magnitude / 86400;
    const quint64 rest = magnitude % 86400;
    if (days != 0) {
        end = writeDigits(end, days, 1);
        const QByteArrayView unit = days == 1 ? " day " : " days ";
        end = std::copy(unit.begin(), unit.end(), end);
    }
    // The rest is below 86400, so the hours stay below 24.
    end = writeDigits(end, rest / 3600, 2);
    *end++ = ':';
    end = writeDigits(end, rest / 60 % 60, 2);
    *end++ = ':';
    end = writeDigits(end, rest % 60, 2);
    return QByteArray(text, end - text);
}

QString percentText(qint64 part, qint64 base)
{
    Q_ASSERT(base != 0);
    const bool negative = (part < 0) != (base < 0) && part != 0;
    const qint64 numerator = qAbs(part) * 10000;
    const qint64 denominator = qAbs(base);
    // Adding half the denominator rounds the absolute value half up, and the sign is added
    // afterwards. Part 1 of 20000 gives (20000 + 20000) / 40000 = 1, "0.01 %"; 1 of 3 gives 20003
    // / 6 = 3333, "33.33 %".
    const qint64 hundredths = (2 * numerator + denominator) / (2 * denominator);
    return (negative ? QStringLiteral("-") : QString()) + QString::number(hundredths / 100)
        + QLocale().decimalPoint() + twoDigitText(hundredths % 100) + QStringLiteral(" %");
}

qint64 roundedAverage(qint64 sum, qint64 count)
{
    Q_ASSERT(count > 0);
    qint64 quotient = sum / count;
    qint64 remainder = sum % count;
    // Turns truncation into floor division: sum -7, count 2 gives -3 remainder -1, which becomes
    // -4 remainder 1; that is a tie and -4 is even, so the result is -4.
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
    // The bytes of multi-byte UTF-8 characters are all at least 0x80, so they pass unchanged.
    for (char &c : upper) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return upper;
}
