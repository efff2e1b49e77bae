/*
 * Counts calls and seconds per caller, groups callers that differ only in letter case, and turns
 * the counts into the top callers grid and pie. add interns the case-folded text in m_keys, and
 * each spelling that folding changes in m_unfolded. A spelling seen before therefore reaches its
 * entry without folding again, and entries stay in order of first call. listed picks the callers
 * to show, and table adds an Others row for whatever is left of the totals it is given.
 */
#include "analysis/callertally.h"

#include "analysis/gridsort.h"
#include "analysis/resultwords.h"
#include "analysis/textforms.h"
#include "analysis/textkeys.h"

#include <algorithm>

void CallerTally::add(QUtf8StringView caller, qint64 seconds)
{
    if (caller.isEmpty()) {
        // An empty caller gets an entry of its own at each call, with key -1, so empty callers
        // never merge and show with an empty name.
        m_entries.push_back({1, seconds, -1, -1});
        return;
    }
    const auto count = [&](qint32 entry) {
        ++m_entries[size_t(entry)].calls;
        m_entries[size_t(entry)].seconds += seconds;
    };
    const bool changed = !isCaseFolded(caller);
    if (changed) {
        // A spelling seen before maps straight to its entry.
        const qsizetype unfolded = m_unfolded.find(caller);
        if (unfolded >= 0)
            return count(m_entryOfUnfolded[size_t(unfolded)]);
    }
    const QUtf8StringView folded = changed ? foldCase(caller, m_folded) : caller;
    const auto [key, added] = m_keys.insert(folded);
    if (added) {
        m_entryOfKey.push_back(qint32(m_entries.size()));
        m_entries.push_back({0, 0, qint32(key), -1});
    }
    const qint32 entry = m_entryOfKey[size_t(key)];
    if (changed) {
        const qsizetype unfolded = m_unfolded.insert(caller).first;
        m_entryOfUnfolded.push_back(entry);
        // The entry shows the caller as its first call gave it.
        if (added)
            m_entries[size_t(entry)].unfolded = qint32(unfolded);
    }
    count(entry);
}

QString CallerTally::callerOf(const Entry &entry) const
{
    if (entry.key < 0)
        return QString();
    if (entry.unfolded < 0)
        return m_keys.text(entry.key).toString();
    return m_unfolded.text(entry.unfolded).toString();
}

GridTable CallerTally::list(bool withOpenRow) const
{
    GridTable list(ResultWords::topCallersHeader());
    for (const Entry &entry : m_entries) {
        list.appendRow({callerOf(entry), QString::number(entry.calls), QString(),
                        durationText(entry.seconds)});
    }
    // The open row is also added when there are no callers, so the grid never comes out empty.
    if (withOpenRow || list.rowCount() == 0)
        list.appendRow();
    return list;
}

// The exchange order of a group of equal counts depends only on the rows of
// that count or more (docs/exchange-sort.md). With t the count of the last
// caller listed, the callers of t calls or more, taken in their order, thus
// sort into the same first places as all callers do, and only they are
// sorted.
std::vector<qsizetype> CallerTally::listed(qint64 topCallers) const
{
    std::vector<qint64> calls(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i)
        calls[i] = m_entries[i].calls;
    // A topCallers of 0, or no more entries than it, sorts and lists every entry.
    if (topCallers == 0 || qint64(calls.size()) <= topCallers)
        return exchangeSortOrder(calls, Qt::DescendingOrder);

    // nth_element puts the topCallers-th largest count at that place. Counts 5, 3, 3, 2, 1 with
    // topCallers 2 give t = 3; the three entries of 3 calls or more are sorted and the first two
    // kept. There are always at least topCallers candidates, so the resize only shortens.
    std::nth_element(calls.begin(), calls.begin() + (topCallers - 1), calls.end(),
                     std::greater<qint64>());
    const qint64 last = calls[size_t(topCallers - 1)];
    calls = {};
    std::vector<qsizetype> candidates;
    std::vector<qint64> candidateCalls;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].calls >= last) {
            candidates.push_back(qsizetype(i));
            candidateCalls.push_back(m_entries[i].calls);
        }
    }
    std::vector<qsizetype> order = exchangeSortOrder(candidateCalls, Qt::DescendingOrder);
    order.resize(size_t(topCallers));
    // Maps positions among the candidates back to entry indexes.
    for (qsizetype &index : order)
        index = candidates[size_t(index)];
    return order;
}

CallerTally::Table CallerTally::table(qint64 count, qint64 seconds, qint64 topCallers) const
{
    struct Row
    {
        QString caller;
        qint64 calls;
        qint64 seconds;
    };
    QList<Row> rows;
    // Others starts at the totals passed in and loses each listed caller's share; its row is added
    // even when nothing is left.
    qint64 othersCalls = count;
    qint64 othersSeconds = seconds;
    for (const qsizetype index : listed(topCallers)) {
        const Entry &entry = m_entries[size_t(index)];
        rows.append({callerOf(entry), entry.calls, entry.seconds});
        othersCalls -= entry.calls;
        othersSeconds -= entry.seconds;
    }
    rows.append({ResultWords::others(), othersCalls, othersSeconds});

    Table table {GridTable(ResultWords::topCallersHeader()), {}};
    for (const Row &row : std::as_const(rows)) {
        table.grid.appendRow({row.caller, QString::number(row.calls),
                              count > 0 ? percentText(row.calls, count) : QString(),
                              durationText(row.seconds)});
        table.pie.slices.append({row.calls, row.caller, std::nullopt});
    }
    return table;
}
