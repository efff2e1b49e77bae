#include "collector/callrecord.h"

#include "shared/calltexts.h"

#include <QCoreApplication>

namespace {

// An optional sign and up to 18 decimal digits, with nothing after them: a
// NUL byte does not end the number.
std::optional<qint64> wholeNumber(QStringView text)
{
    const bool negative = text.startsWith(u'-');
    const QStringView digits = negative || text.startsWith(u'+') ? text.sliced(1) : text;
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return negative ? -value : value;
}

// "Name (number)"
QString party(QStringView name, QStringView number)
{
    return name % u" (" % number % u')';
}

} // namespace

QStringView CallRecordFields::at(qsizetype index) const
{
    if (index >= m_fields.size())
        throw RejectedLine(QCoreApplication::translate(
                               "CallRecord", "too few fields: field %1 is missing, the line has %2")
                               .arg(index)
                               .arg(m_fields.size()));
    return m_fields[index];
}

CallDirection callDirection(const CallRecordFields &fields)
{
    const QStringView letter = fields.at(4);
    const QStringView internalFlag = fields.at(8);
    if (internalFlag == u"1")
        return CallDirection::Internal;
    if (letter == u"I")
        return CallDirection::Incoming;
    if (letter == u"O" && internalFlag == u"0")
        return CallDirection::Outgoing;
    return CallDirection::None;
}

QString callerText(const CallRecordFields &fields)
{
    if (fields.at(4) == u"O")
        return party(fields.at(12), fields.at(3));
    return fields.at(3).toString();
}

QString pickUpText(const CallRecordFields &fields)
{
    if (fields.at(4) == u"I")
        return party(fields.at(12), fields.at(5));
    if (fields.at(8) == u"1")
        return party(fields.at(14), fields.at(5));
    return {};
}

QStringView stripOutgoingPrefix(QStringView dialed, QStringView prefix, QStringView intlCode)
{
    if (prefix.isEmpty() || !dialed.startsWith(prefix))
        return dialed;
    if (!dialed.startsWith(intlCode) || dialed.sliced(prefix.size()).startsWith(intlCode))
        return dialed.sliced(prefix.size());
    return dialed;
}

std::optional<CallRecord> composeCallRecord(const CallRecordFields &fields, QStringView prefix,
                                            QStringView intlCode)
{
    CallRecord record;
    record.dialed = fields.at(6);
    record.direction = callDirection(fields);
    if (fields.at(4) == u"O" && fields.at(8) == u"0")
        record.dialed = stripOutgoingPrefix(record.dialed, prefix, intlCode);
    record.callerText = callerText(fields);
    record.pickUpText = pickUpText(fields);
    record.caller = record.callerText;
    record.pickUp = record.pickUpText;
    record.id = fields.at(9);
    if (record.id.isEmpty())
        return std::nullopt;

    const QStringView start = fields.at(0);
    record.duration = fields.at(1);
    const QStringView rings = fields.at(2);
    record.date = start.first(qMin<qsizetype>(10, start.size()));
    record.time = start.size() > 11 ? start.sliced(11, qMin<qsizetype>(8, start.size() - 11))
                                    : QStringView();

    if (record.direction == CallDirection::None)
        throw RejectedLine(
            QCoreApplication::translate("CallRecord",
                                        "no direction code: field 4 is \"%1\" and field 8 \"%2\"")
                .arg(fields.at(4), fields.at(8)));
    const std::optional<qint64> ringSeconds = wholeNumber(rings);
    if (!ringSeconds)
        throw RejectedLine(
            QCoreApplication::translate("CallRecord", "the ring time \"%1\" is not a whole number")
                .arg(rings));
    record.rings = *ringSeconds;
    if (!readDateText(record.date) || !readTimeText(record.time))
        throw RejectedLine(
            QCoreApplication::translate(
                "CallRecord", "the start \"%1\" is not a date and time yyyy/mm/dd hh:mm:ss")
                .arg(start));
    if (!readDurationText(record.duration))
        throw RejectedLine(
            QCoreApplication::translate("CallRecord", "the connected time \"%1\" is not hh:mm:ss")
                .arg(record.duration));
    return record;
}
