#pragma once

#include "analysis/gridtable.h"
#include "analysis/textkeys.h"

#include <QUtf8StringView>

#include <vector>

// The missed incoming calls of a run in the order they were listed. A later
// answered record of the same call withdraws the first listed entry with its
// call identifier (compared without regard to letter case). Every record
// looks its identifier up, and nearly all of them find nothing.
class MissedCalls
{
public:
    MissedCalls();

    // The six texts: Call_ID, Call_Date, Call_Time, Call_Rings, Call_Caller, Call_Dialed.
    // The entries are numbered from 0 in the order they were listed.
    void list(const QByteArrayView (&cells)[6]);
    // The number of the entry withdrawn, or -1 when none was.
    qsizetype withdraw(QUtf8StringView callId);

    qsizetype size() const { return m_listed; }
    // The entries still listed; with withOpenRow the empty row that a list
    // keeps while it is filled follows them.
    GridTable list(bool withOpenRow) const;

private:
    // The listed entries of one identifier form a queue through m_nextSame.
    struct Waiting
    {
        qsizetype first = -1; // the entry to withdraw next, -1 for none
        qsizetype last = -1;
    };

    GridTable m_entries;
    std::vector<bool> m_withdrawn;
    std::vector<qsizetype> m_nextSame; // per entry: the next one of its identifier
    qsizetype m_listed = 0;
    TextIndex m_ids; // folded
    HashFilter m_maybeListed; // of m_ids: nearly every record's identifier is passed over
    std::vector<Waiting> m_waiting; // per identifier of m_ids
    QByteArray m_folded;
};
