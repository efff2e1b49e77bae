#pragma once

#include "shared/callrow.h"
#include "shared/failure.h"
#include "shared/splittext.h"

#include <QByteArrayView>

#include <string>

// A call record line that cannot be stored; the text says why.
class RejectedLine : public Failure
{
public:
    using Failure::Failure;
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
