#pragma once

#include "shared/callrow.h"
#include "shared/failure.h"
#include "shared/splittext.h"

#include <QString>
#include <QStringView>

#include <optional>

// A call record line that cannot be stored; the text says why.
class RejectedLine : public Failure
{
public:
    using Failure::Failure;
};

// The fields of a call record line, numbered from 0, trimmed, an empty last
// field dropped. Views into the line, which must outlive them.
class CallRecordFields
{
public:
    explicit CallRecordFields(QStringView line)
        : m_fields(splitTextViews(line, u','))
    { }

    qsizetype size() const { return m_fields.size(); }
    // Throws RejectedLine when the line has no field of that number.
    QStringView at(qsizetype index) const;

private:
    TextItems m_fields;
};

// Field 4 "I" is incoming, "O" with field 8 "0" outgoing; field 8 "1"
// (between two extensions) is internal whatever field 4 says.
CallDirection callDirection(const CallRecordFields &fields);

// Call_Caller: the name and number of the extension for an outgoing call,
// the calling number otherwise.
QString callerText(const CallRecordFields &fields);
// Call_Pick_Up: the extension that answered an incoming call, the second
// party of an internal call, otherwise empty.
QString pickUpText(const CallRecordFields &fields);

// Removes the outside-line prefix from a dialed number, but not the first
// digits of an international access code that happens to start with it.
QStringView stripOutgoingPrefix(QStringView dialed, QStringView prefix, QStringView intlCode);

// The row a line gives: views into the line, and into the caller and
// pick-up texts composed for it.
struct CallRecord : BasicCallRow<QStringView>
{
    QString callerText;
    QString pickUpText;
};

// The row to store for a line, or nothing when the line carries no call
// identifier. Throws RejectedLine when a field the row needs is missing or
// not in its form.
std::optional<CallRecord> composeCallRecord(const CallRecordFields &fields, QStringView prefix,
                                            QStringView intlCode);
