/*
 * Turns one comma-split call record line into the row to store. That row holds the direction, the
 * caller and pick-up texts, the dialed number without its outside-line prefix, and the date, time,
 * rings and duration, each checked for its form. Fields stay byte views into the line, while the
 * composed texts live in the record's own string buffers. A missing or malformed field throws
 * RejectedLine with a translated reason, and a line without call identifier gives false.
 */
#include "collector/callrecord.h"

#include "shared/calltexts.h"

#include <QCoreApplication>

namespace {

QString latin1(QByteArrayView text)
{
    return QString::fromLatin1(text);
}

// A NUL byte would end the text wherever it is read as a C string: the log,
// the database shell, a mail.
void refuseNul(const char *column, QByteArrayView text)
{
    // Each NUL in the quoted text is shown as \0, so the message carries none itself.
    if (text.contains('\0'))
        throw RejectedLine(QCoreApplication::translate("CallRecord", "%1 holds a NUL byte: \"%2\"")
                               .arg(QLatin1StringView(column),
                                    latin1(text).replace(u'\0', QStringLiteral("\\0"))));
}

// An optional sign and up to 18 decimal digits, with nothing after them: a
// NUL byte does not end the number.
std::optional<qint64> wholeNumber(QByteArrayView text)
{
    // "-12" gives -12 and "+12" gives 12. A lone sign leaves no digits and is refused. The limit
    // of 18 digits keeps value * 10 within qint64, whose largest value has 19 digits.
    const bool negative = text.startsWith('-');
    const QByteArrayView digits = negative || text.startsWith('+') ? text.sliced(1) : text;
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// "Name (number)"
void party(QByteArrayView name, QByteArrayView number, std::string &text)
{
    text.assign(name.data(), size_t(name.size()));
    text += " (";
    text.append(number.data(), size_t(number.size()));
    text += ')';
}

// Whether the calendar text reader takes the Latin-1 text. The forms are
// ASCII and short: a fixed buffer spares an allocation.
template<typename Reader> bool readable(QByteArrayView text, Reader reader)
{
    // Each Latin-1 byte widens to the one UTF-16 unit of the same code point; a text longer than
    // the buffer is refused instead of read.
    char16_t buffer[16];
    if (text.size() > qsizetype(std::size(buffer)))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        buffer[i] = uchar(text[i]);
    return reader(QStringView(buffer, text.size())).has_value();
}

} // namespace

QByteArrayView CallRecordFields::at(qsizetype index) const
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
    const QByteArrayView letter = fields.at(4);
    const QByteArrayView internalFlag = fields.at(8);
    // The flag is tested first, so field 4 "O" with field 8 "1" counts as internal. "O" with field
    // 8 other than "0" or "1" has no direction.
    if (internalFlag == "1")
        return CallDirection::Internal;
    if (letter == "I")
        return CallDirection::Incoming;
    if (letter == "O" && internalFlag == "0")
        return CallDirection::Outgoing;
    return CallDirection::None;
}

void composeCallerText(const CallRecordFields &fields, std::string &text)
{
    if (fields.at(4) == "O") {
        party(fields.at(12), fields.at(3), text);
        return;
    }
    const QByteArrayView caller = fields.at(3);
    text.assign(caller.data(), size_t(caller.size()));
}

void composePickUpText(const CallRecordFields &fields, std::string &text)
{
    // Field 4 "I" is tested before the internal flag, so an incoming line takes its name from
    // field 12 even when field 8 is "1".
    if (fields.at(4) == "I")
        party(fields.at(12), fields.at(5), text);
    else if (fields.at(8) == "1")
        party(fields.at(14), fields.at(5), text);
    else
        text.clear();
}

QByteArrayView stripOutgoingPrefix(QByteArrayView dialed, QByteArrayView prefix,
                                   QByteArrayView intlCode)
{
    // An empty prefix strips nothing.
    if (prefix.isEmpty() || !dialed.startsWith(prefix))
        return dialed;
    // With prefix "0" and code "00", "0123" becomes "123" and "00049" becomes "0049". "0049" stays
    // whole, since stripping it would leave "049", no longer an access code.
    if (!dialed.startsWith(intlCode) || dialed.sliced(prefix.size()).startsWith(intlCode))
        return dialed.sliced(prefix.size());
    return dialed;
}

bool composeCallRecord(const CallRecordFields &fields, QByteArrayView prefix,
                       QByteArrayView intlCode, CallRecord &record)
{
    record.dialed = fields.at(6);
    record.direction = callDirection(fields);
    // Only a true outgoing line, field 4 "O" with field 8 "0", loses its prefix. The stripped
    // result is still a view into the line.
    if (fields.at(4) == "O" && fields.at(8) == "0")
        record.dialed = stripOutgoingPrefix(record.dialed, prefix, intlCode);
    composeCallerText(fields, record.callerText);
    composePickUpText(fields, record.pickUpText);
    // The views are taken only after both texts are written, because writing may reallocate a
    // buffer and leave an earlier view dangling.
    record.caller = QByteArrayView(record.callerText.data(), qsizetype(record.callerText.size()));
    record.pickUp = QByteArrayView(record.pickUpText.data(), qsizetype(record.pickUpText.size()));
    record.id = fields.at(9);
    // Also when nothing is stored: the texts go into alert messages.
    refuseNul("Call_ID", record.id);
    refuseNul("Call_Caller", record.caller);
    refuseNul("Call_Dialed", record.dialed);
    refuseNul("Call_Pick_Up", record.pickUp);
    // This check runs after the NUL checks, so a line without identifier still throws on a NUL in
    // its other texts; otherwise it gives false and is not stored.
    if (record.id.isEmpty())
        return false;

    const QByteArrayView start = fields.at(0);
    record.duration = fields.at(1);
    const QByteArrayView rings = fields.at(2);
    // A 19-character start gives characters 0 to 9 as the date and 11 to 18 as the time. A shorter
    // start gives a shorter or empty time, which the form check below judges.
    record.date = start.first(qMin<qsizetype>(10, start.size()));
    record.time = start.size() > 11 ? start.sliced(11, qMin<qsizetype>(8, start.size() - 11))
                                    : QByteArrayView();

    // The checks from here on run only for lines with an identifier, so a line without one never
    // throws for direction, rings or form.
    if (record.direction == CallDirection::None)
        throw RejectedLine(
            QCoreApplication::translate("CallRecord",
                                        "no direction code: field 4 is \"%1\" and field 8 \"%2\"")
                .arg(latin1(fields.at(4)), latin1(fields.at(8))));
    const std::optional<qint64> ringSeconds = wholeNumber(rings);
    if (!ringSeconds)
        throw RejectedLine(
            QCoreApplication::translate("CallRecord", "the ring time \"%1\" is not a whole number")
                .arg(latin1(rings)));
    if (*ringSeconds < 0)
        throw RejectedLine(
            QCoreApplication::translate("CallRecord", "the ring time \"%1\" is negative")
                .arg(latin1(rings)));
    record.rings = *ringSeconds;
    if (!readable(record.date, readDateText) || !readable(record.time, readTimeText))
        throw RejectedLine(
            QCoreApplication::translate(
                "CallRecord", "the start \"%1\" is not a date and time yyyy/mm/dd hh:mm:ss")
                .arg(latin1(start)));
    if (!readable(record.duration, readDurationText))
        throw RejectedLine(
            QCoreApplication::translate("CallRecord", "the connected time \"%1\" is not hh:mm:ss")
                .arg(latin1(record.duration)));
    return true;
}
