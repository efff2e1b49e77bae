#include "analysis/textforms.h"

#include <QLocale>

namespace {

QString twoDigitText(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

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
    return QString::number(days) + (days == 1 ? QLatin1String(" day ") : QLatin1String(" days "))
        + clock;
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
