#pragma once

#include "shared/callrow.h"
#include "shared/failure.h"
#include "shared/splittext.h"

#include <QByteArrayView>

#include <string>

// Why a call record line cannot be stored, apart from the values of the
// line that the rejection's text names.
enum class LineRejection {
    TooLong,
    TooFewFields,
    NulByte,
    NoDirection,
    RingTime,
    Start,
    ConnectedTime,
    RefusedByDatabase,
};

// The reason in words, the same for every line it holds for.
QString lineRejectionText(LineRejection reason);

// A call record line that cannot be stored; the text says why, with the
// line's own values.
class RejectedLine : public Failure
{
public:
    RejectedLine(LineRejection reason, QString text)
        : Failure(std::move(text))
        , m_reason(reason)
    { }

    LineRejection reason() const { return m_reason; }

private:
    LineRejection m_reason;
};

// The fields of a call record line, numbered from 0, trimmed, an empty last
// field dropped. The line is taken as it arrives, one Latin-1 character a
// byte; the fields are views into it, which must outlive them.
class CallRecordFields
{
public:
    explicit CallRecordFields(QByteArrayView line)
        : m_fields(splitTextViews(line, ','))
    { }

    qsizetype size() const { return m_fields.size(); }
    // Throws RejectedLine when the line has no field of that number.
    QByteArrayView at(qsizetype index) const;

private:
    ByteItems m_fields;
};

// Field 4 "I" is incoming, "O" with field 8 "0" outgoing; field 8 "1"
// (between two extensions) is internal whatever field 4 says.
CallDirection callDirection(const CallRecordFields &fields);

// Call_Caller: the name and number of the extension for an outgoing call,
// the calling number otherwise. Written into text, whose buffer is reused.
void composeCallerText(const CallRecordFields &fields, std::string &text);
// Call_Pick_Up: the extension that answered an incoming call, the second
// party of an internal call, otherwise empty.
void composePickUpText(const CallRecordFields &fields, std::string &text);

// Removes the outside-line prefix from a dialed number, but not the first
// digits of an international access code that happens to start with it.
QByteArrayView stripOutgoingPrefix(QByteArrayView dialed, QByteArrayView prefix,
                                   QByteArrayView intlCode);

// The call record a line gives, as the row of Calls to store, in Latin-1:
// views into the line, and into the caller and pick-up texts composed for
// it. One record serves line after line, so that its buffers are allocated
// once.
struct ComposedCallRecord : BasicCallRow<QByteArrayView>
{
    std::string callerText;
    std::string pickUpText;
};

// Fills record with the row to store for a line; false when the line carries
// no call identifier. Throws RejectedLine when a field the row needs is
// missing or not in its form.
bool composeCallRecord(const CallRecordFields &fields, QByteArrayView prefix,
                       QByteArrayView intlCode, ComposedCallRecord &record);

// A text of a line (Latin-1) as Calls holds it (UTF-8): the text itself when
// it is plain ASCII, as most are, otherwise converted into buffer, which
// keeps its capacity from line to line.
QByteArrayView utf8Text(QByteArrayView latin1, std::string &buffer);
