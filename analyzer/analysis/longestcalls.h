#pragma once

#include "analysis/gridtable.h"
#include "analysis/reportfilter.h"

#include <QByteArray>
#include <QList>
#include <QUtf8StringView>

#include <array>
#include <vector>

// The longest calls of a period, kept while the call pass reads every record
// of the period in the order of their rowid: the rows that the query
//     select ... from Calls where <the period> [and <the phones>]
//     order by Call_Duration desc, Call_ID, rowid limit <count>
// gives, in its order, without a second read of the period. Texts compare as
// the columns' NOCASE collation does (ASCII letters without regard to case,
// then by length) and a NULL comes before every text. The phone condition is
// that of a Single selection: Call_Caller or Call_Dialed equal to one of the
// list's items, or to the whole text when it holds no comma, an empty item
// or text matching nothing; the wildcard rule, the directions and
// Show_0_Rings play no part.
class LongestCalls
{
public:
    // A cell as read: its text, or NULL.
    struct Cell
    {
        QUtf8StringView text;
        bool null = false;
    };
    // The columns of the details table, Call_ID to Call_Duration.
    using Record = std::array<Cell, 9>;

    LongestCalls(const ReportFilter &filter, qint64 count);

    void offer(const Record &record);
    // HG_Top_Duration: the calls kept, longest first, as the details table
    // shows them; one empty row when there are none.
    GridTable table() const;

private:
    struct Kept
    {
        std::array<QByteArray, 9> texts;
        std::array<bool, 9> nulls {};
        qint64 sequence = 0; // the record's place in rowid order
    };
    struct Key
    {
        Cell duration;
        Cell id;
        qint64 sequence;
    };
    static Key keyOf(const Kept &kept);
    // Whether a comes before b in the query's order.
    static bool before(const Key &a, const Key &b);
    bool matchesPhones(const Cell &caller, const Cell &dialed) const;

    qint64 m_count;
    bool m_phoneCondition;
    QList<QByteArray> m_phones;
    std::vector<Kept> m_kept; // a heap, the last of the kept calls on top
    qint64 m_offered = 0;
};
