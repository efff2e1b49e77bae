/*
 * Keeps the longest calls while records stream in. offer drops records that fail the phone list,
 * then keeps a heap whose front is the kept call that sorts last, and evicts it when a record that
 * sorts earlier arrives. table sorts the survivors into query order and writes each direction code
 * as its word. The order is duration descending, then identifier ascending, then arrival.
 */
#include "analysis/longestcalls.h"

#include "analysis/resultwords.h"
#include "shared/splittext.h"

#include <QVarLengthArray>

#include <algorithm>

namespace {

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// SQLite's NOCASE collation: bytes compared with ASCII letters folded, then
// the shorter text first.
int compareNoCase(QUtf8StringView a, QUtf8StringView b)
{
    // After folding, bytes compare as unsigned: "ab" equals "AB", "abc" precedes "ABD", and "ab"
    // precedes "abc".
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const auto x = quint8(asciiLower(a.data()[i]));
        const auto y = quint8(asciiLower(b.data()[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// A column's order: NULL first, then the texts.
int compareCells(const LongestCalls::Cell &a, const LongestCalls::Cell &b)
{
    // A NULL a against a text gives 0 - 1 = -1, so it sorts first; two NULLs tie.
    if (a.null || b.null)
        return int(b.null) - int(a.null);
    return compareNoCase(a.text, b.text);
}

} // namespace

LongestCalls::LongestCalls(const ReportFilter &filter, qint64 count)
    : m_count(count)
    , m_phoneCondition(filter.phones == PhoneSelection::Single)
{
    if (!m_phoneCondition)
        return;
    const QStringList phones = filter.phonePatterns.contains(QLatin1Char(','))
        ? SplitText(filter.phonePatterns, QLatin1Char(','))
        : QStringList {filter.phonePatterns};
    // An empty item matches nothing, as in the phone test of the records: it
    // would otherwise match every call without a caller number, whoever's.
    for (const QString &phone : phones) {
        if (!phone.isEmpty())
            m_phones.append(phone.toUtf8());
    }
}

LongestCalls::Key LongestCalls::keyOf(const Kept &kept)
{
    return {{QUtf8StringView(kept.texts[8]), kept.nulls[8]},
            {QUtf8StringView(kept.texts[0]), kept.nulls[0]},
            kept.sequence};
}

bool LongestCalls::before(const Key &a, const Key &b)
{
    // Durations compare as texts, so "9" comes before "10". A NULL duration sorts first in
    // ascending order, so here it comes after every text.
    if (const int duration = compareCells(a.duration, b.duration))
        return duration > 0;
    if (const int id = compareCells(a.id, b.id))
        return id < 0;
    return a.sequence < b.sequence;
}

bool LongestCalls::matchesPhones(const Cell &caller, const Cell &dialed) const
{
    if (!m_phoneCondition)
        return true;
    for (const QByteArray &phone : m_phones) {
        if ((!caller.null && compareNoCase(caller.text, phone) == 0)
            || (!dialed.null && compareNoCase(dialed.text, phone) == 0))
            return true;
    }
    return false;
}

void LongestCalls::offer(const Record &record)
{
    // The sequence is counted before filtering, so it stays the record's place in rowid order.
    const qint64 sequence = m_offered++;
    if (m_count <= 0 || !matchesPhones(record[5], record[6]))
        return;
    // With before as the heap's ordering, the heap's front is the kept call that comes last.
    const auto later = [](const Kept &a, const Kept &b) { return before(keyOf(a), keyOf(b)); };
    // When the heap is full, a record must come before that last call to replace it; unique
    // sequences rule out ties.
    if (qint64(m_kept.size()) == m_count) {
        if (!before({record[8], record[0], sequence}, keyOf(m_kept.front())))
            return;
        std::pop_heap(m_kept.begin(), m_kept.end(), later);
        m_kept.pop_back();
    }
    Kept kept;
    // The record's views are copied into owned bytes, as they need not outlive this call.
    for (size_t column = 0; column < record.size(); ++column) {
        kept.texts[column] = QByteArray(record[column].text.data(), record[column].text.size());
        kept.nulls[column] = record[column].null;
    }
    kept.sequence = sequence;
    m_kept.push_back(std::move(kept));
    std::push_heap(m_kept.begin(), m_kept.end(), later);
}

GridTable LongestCalls::table() const
{
    std::vector<const Kept *> calls;
    for (const Kept &kept : m_kept)
        calls.push_back(&kept);
    std::sort(calls.begin(), calls.end(),
              [](const Kept *a, const Kept *b) { return before(keyOf(*a), keyOf(*b)); });
    GridTable grid(ResultWords::detailsHeader());
    for (const Kept *call : calls) {
        const QByteArray &code = call->texts[4];
        // A one-byte code becomes its digit ("2" gives 2); an empty or longer code gives -1.
        const QByteArray direction
            = ResultWords::direction(code.size() == 1 ? code[0] - '0' : -1).toUtf8();
        QByteArrayView cells[9];
        for (size_t column = 0; column < 9; ++column)
            cells[column] = column == 4 ? QByteArrayView(direction) : call->texts[column];
        grid.appendRowUtf8(cells, 9);
    }
    if (grid.rowCount() == 0)
        grid.appendRow();
    return grid;
}
