#pragma once

#include "analysis/chartseries.h"
#include "analysis/gridtable.h"
#include "analysis/textkeys.h"

#include <QByteArray>
#include <QUtf8StringView>

#include <vector>

// The calls and durations per caller of one direction, callers in the order
// of their first call. Callers equal without regard to letter case share an
// entry under the text of the first; every call without a caller has an
// entry of its own. A year holds hundreds of thousands of callers: a new one
// costs no allocation of its own.
class CallerTally
{
public:
    void add(QUtf8StringView caller, qint64 seconds);

    // The tally as a list, a row per caller; with withOpenRow the empty row
    // that a list keeps while it is filled follows them.
    GridTable list(bool withOpenRow) const;

    // The top-caller table of a direction with count calls lasting seconds in
    // all: the callers by calls (most first, ties in the order the row sort
    // leaves them), cut to topCallers when that is not 0, then "Others..."
    // with the calls and the time of the callers not listed.
    struct Table
    {
        GridTable grid;
        PieSeries pie;
    };
    Table table(qint64 count, qint64 seconds, qint64 topCallers) const;

private:
    struct Entry
    {
        qint64 calls;
        qint64 seconds;
        qint32 key; // the caller's number in m_keys; -1 for no caller
        // The caller's number in m_unfolded when its text differs from its
        // key, the folded text; -1 when it does not.
        qint32 unfolded;
    };

    QString callerOf(const Entry &entry) const;
    // The entries that the top-caller table lists, in its order.
    std::vector<qsizetype> listed(qint64 topCallers) const;

    std::vector<Entry> m_entries;
    TextIndex m_keys; // the callers folded
    std::vector<qint32> m_entryOfKey;
    // Callers whose folded text differs (names of extensions with capitals
    // and accents), as they came: most calls repeat one of them exactly and
    // are found without folding.
    TextIndex m_unfolded;
    std::vector<qint32> m_entryOfUnfolded;
    QByteArray m_folded;
};
