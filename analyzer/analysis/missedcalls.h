#pragma once

#include "analysis/gridtable.h"
#include "analysis/textkeys.h"

#include <QHash>
#include <QUtf8StringView>

#include <vector>

// The missed incoming calls of a run in the order they were listed. A later
// answered record of the same call withdraws the first listed entry with its
// call identifier (compared without regard to letter case). Only the
// identifiers with entries still listed are kept, so that the lookup that
// every record makes stays cheap.
class MissedCalls
{
public:
    MissedCalls();

    // The six texts: Call_ID, Call_Date, Call_Time, Call_Rings, Call_Caller, Call_Dialed.
    void list(const QByteArrayView (&cells)[6]);
    void withdraw(QUtf8StringView callId);

    qsizetype size() const { return m_listed; }
    // The entries still listed; with withOpenRow the empty row that a list
    // keeps while it is filled follows them.
    GridTable list(bool withOpenRow) const;

private:
    struct Waiting
    {
        std::vector<qsizetype> rows;
        size_t next = 0;
    };

    GridTable m_entries;
    std::vector<bool> m_withdrawn;
    qsizetype m_listed = 0;
    TextKeyHash<Waiting> m_byId;
    QByteArray m_folded;
};
