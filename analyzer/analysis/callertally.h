#pragma once

#include "analysis/chartseries.h"
#include "analysis/gridtable.h"
#include "analysis/textkeys.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUtf8StringView>

#include <vector>

// The calls and durations per caller of one direction, callers in the order
// of their first call. Callers equal without regard to letter case share an
// entry under the text of the first; every call without a caller has an
// entry of its own.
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
        QByteArray caller;
        qint64 calls = 0;
        qint64 seconds = 0;
    };

    std::vector<Entry> m_entries;
    TextKeyHash<size_t> m_index;
    QByteArray m_folded;
};
