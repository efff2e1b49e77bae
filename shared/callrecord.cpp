/*
 * Turns the split fields of one call record line into the texts the Calls table and alert messages
 * use, rejecting a malformed line by throwing RejectedLine with a reason and a translated message.
 * composeCallRecord drives the work: it works out the direction and the dialed, caller and pick-up
 * texts, refuses NUL bytes, then checks the start, ring time and connected time. The record holds
 * views into the fields and into its own text buffers, so the fields must outlive the record.
 * utf8Text converts Latin-1 to UTF-8 only when the text needs it.
 */
#include "shared/callrecord.h"

#include "shared/calltexts.h"
#include "shared/collectorprotocol.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// A NUL byte would end the text wherever it is read as a C string: the log,
// the database shell, a mail.
void refuseNul(const char *column, QByteArrayView text)
{
    // The message shows each NUL as \0, so the message itself carries none.
    if (text.contains('\0'))
        throw RejectedLine(
            LineRejection::NulByte,
            QCoreApplication::translate("CallRecord", "%1 holds a NUL byte: \"%2\"")
                .arg(QLatin1StringView(column),
                     QString::fromLatin1(text).replace(u'\0', QStringLiteral("\\0"))));
}

// "Name (number)"
void party(QByteArrayView name, QByteArrayView number, std::string &text)
{
    // assign replaces whatever the buffer held, so a reused record starts clean.
    text.assign(name.data(), size_t(name.size()));
    text += " (";
    text.append(number.data(), size_t(number.size()));
    text += ')';
}

} // namespace

QString lineRejectionText(LineRejection reason)
{
    switch (reason) {
    case LineRejection::TooLong:
        return QCoreApplication::translate("CallRecord", "the line is longer than %1 characters")
            .arg(collectorLineLimit);
    case LineRejection::TooFewFields:
        return QCoreApplication::translate("CallRecord", "too few fields");
    case LineRejection::NulByte:
        return QCoreApplication::translate("CallRecord", "a NUL byte in a text");
    case LineRejection::NoDirection:
        return QCoreApplication::translate("CallRecord", "no direction code");
    case LineRejection::RingTime:
        return QCoreApplication::translate("CallRecord",
                                           "the ring time is no whole number of seconds");
    case LineRejection::Start:
        return QCoreApplication::translate("CallRecord",
                                           "the start is not a date and time yyyy/mm/dd hh:mm:ss");
    case LineRejection::ConnectedTime:
        return QCoreApplication::translate("CallRecord", "the connected time is not hh:mm:ss");
    case LineRejection::RefusedByDatabase:
        return QCoreApplication::translate("CallRecord", "refused by the database");
    }
    return {};
}

QByteArrayView CallRecordFields::at(qsizetype index) const
{
    // Indexes start at 0, so a line of 9 fields has no field 9, and at(9) throws with "field 9 is
    // missing, the line has 9".
    if (index >= m_fields.size())
        throw RejectedLine(LineRejection::TooFewFields,
                           QCoreApplication::translate(
                               "CallRecord", "too few fields: field %1 is missing, the line has %2")
                               .arg(index)
                               .arg(m_fields.size()));
    return m_fields[index];
}

CallDirection callDirection(const CallRecordFields &fields)
{
    const QByteArrayView letter = fields.at(4);
    const QByteArrayView internalFlag = fields.at(8);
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
    // For an outgoing call the caller is shown as name (field 12) and number (field 3); otherwise
    // field 3 is the whole text.
    if (fields.at(4) == "O") {
        party(fields.at(12), fields.at(3), text);
        return;
    }
    const QByteArrayView caller = fields.at(3);
    text.assign(caller.data(), size_t(caller.size()));
}

void composePickUpText(const CallRecordFields &fields, std::string &text)
{
    // Letter "I" takes the name from field 12 even when the internal flag is "1". Internal calls
    // take it from field 14, and any other call has no pick-up text.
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
    // The prefix is dropped unless the number starts with the international code and the prefix is
    // not followed by it. With prefix "0" and code "00": "0123" becomes "123", "00049" becomes
    // "0049", and "0049" stays whole.
    if (prefix.isEmpty() || !dialed.startsWith(prefix))
        return dialed;
    if (!dialed.startsWith(intlCode) || dialed.sliced(prefix.size()).startsWith(intlCode))
        return dialed.sliced(prefix.size());
    return dialed;
}

bool composeCallRecord(const CallRecordFields &fields, QByteArrayView prefix,
                       QByteArrayView intlCode, ComposedCallRecord &record)
{
    record.dialed = fields.at(6);
    record.direction = callDirection(fields);
    // This repeats callDirection's test for Outgoing, so only outgoing external calls lose the
    // prefix.
    if (fields.at(4) == "O" && fields.at(8) == "0")
        record.dialed = stripOutgoingPrefix(record.dialed, prefix, intlCode);
    composeCallerText(fields, record.callerText);
    composePickUpText(fields, record.pickUpText);
    // The views are taken only after both texts are final; changing either buffer afterwards would
    // leave them pointing at changed or freed bytes.
    record.caller = QByteArrayView(record.callerText.data(), qsizetype(record.callerText.size()));
    record.pickUp = QByteArrayView(record.pickUpText.data(), qsizetype(record.pickUpText.size()));
    record.id = fields.at(9);
    // Also when nothing is stored: the texts go into alert messages.
    refuseNul("Call_ID", record.id);
    refuseNul("Call_Caller", record.caller);
    refuseNul("Call_Dialed", record.dialed);
    refuseNul("Call_Pick_Up", record.pickUp);
    // A line without a call ID gives false right after the NUL checks; its start, ring and
    // connected times are neither read nor checked.
    if (record.id.isEmpty())
        return false;

    const QByteArrayView start = fields.at(0);
    record.duration = fields.at(1);
    const QByteArrayView rings = fields.at(2);
    // The first 10 characters of the start are the date and the 8 from position 11 the time. A
    // shorter start gives shorter or empty views, which are left to readDateText and readTimeText.
    record.date = start.first(qMin<qsizetype>(10, start.size()));
    record.time = start.size() > 11 ? start.sliced(11, qMin<qsizetype>(8, start.size() - 11))
                                    : QByteArrayView();

    // This is reached only for lines with an ID, so a line without one is skipped rather than
    // rejected.
    if (record.direction == CallDirection::None)
        throw RejectedLine(
            LineRejection::NoDirection,
            QCoreApplication::translate("CallRecord",
                                        "no direction code: field 4 is \"%1\" and field 8 \"%2\"")
                .arg(QString::fromLatin1(fields.at(4)), QString::fromLatin1(fields.at(8))));
    const std::optional<qint64> ringSeconds = readWholeNumber(rings);
    if (!ringSeconds)
        throw RejectedLine(
            LineRejection::RingTime,
            QCoreApplication::translate("CallRecord", "the ring time \"%1\" is not a whole number")
                .arg(QString::fromLatin1(rings)));
    if (*ringSeconds < 0)
        throw RejectedLine(
            LineRejection::RingTime,
            QCoreApplication::translate("CallRecord", "the ring time \"%1\" is negative")
                .arg(QString::fromLatin1(rings)));
    record.rings = *ringSeconds;
    if (!readDateText(record.date) || !readTimeText(record.time))
        throw RejectedLine(
            LineRejection::Start,
            QCoreApplication::translate(
                "CallRecord", "the start \"%1\" is not a date and time yyyy/mm/dd hh:mm:ss")
                .arg(QString::fromLatin1(start)));
    if (!readDurationText(record.duration))
        throw RejectedLine(
            LineRejection::ConnectedTime,
            QCoreApplication::translate("CallRecord", "the connected time \"%1\" is not hh:mm:ss")
                .arg(QString::fromLatin1(record.duration)));
    return true;
}

QByteArrayView utf8Text(QByteArrayView latin1, std::string &buffer)
{
    // Pure ASCII is the same in both encodings, so the input view comes back as it is and the
    // buffer is left untouched.
    if (std::all_of(latin1.begin(), latin1.end(), [](char c) { return uchar(c) < 0x80; }))
        return latin1;
    buffer.clear();
    for (const char c : latin1) {
        const uchar code = uchar(c);
        if (code < 0x80) {
            buffer += c;
        } else {
            // Each byte from 0x80 to 0xff becomes two bytes: 0xe9 gives 0xc3 0xa9.
            buffer += char(0xc0 | (code >> 6));
            buffer += char(0x80 | (code & 0x3f));
        }
    }
    // The view points into the buffer, so it is valid only until the buffer changes.
    return QByteArrayView(buffer.data(), qsizetype(buffer.size()));
}
