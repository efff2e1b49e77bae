/*
 * Lists missed calls as rows of a table and withdraws them by identifier. Each identifier, folded
 * for case, gets a queue of its entries linked through m_nextSame. A hash filter lets most lookups
 * stop before the index is searched. Withdrawn rows stay stored but are only marked, and
 * list(bool) copies the rest.
 */
#include "analysis/missedcalls.h"

#include "analysis/resultwords.h"

MissedCalls::MissedCalls()
    : m_entries(ResultWords::missedHeader())
{ }

void MissedCalls::list(const QByteArrayView (&cells)[6])
{
    const qsizetype entry = m_entries.rowCount();
    m_entries.appendRowUtf8(cells, 6);
    m_withdrawn.push_back(false);
    m_nextSame.push_back(-1);
    ++m_listed;
    const QUtf8StringView folded
        = foldCase(QUtf8StringView(cells[0].data(), cells[0].size()), m_folded);
    m_maybeListed.add(TextKey::hashOf(folded));
    const qsizetype id = m_ids.insert(folded).first;
    // An identifier whose number equals m_waiting's size gets its queue here. A queue that
    // withdraw has emptied keeps its last entry, and its first is restarted below.
    if (id == qsizetype(m_waiting.size()))
        m_waiting.emplace_back();
    Waiting &waiting = m_waiting[size_t(id)];
    if (waiting.first < 0)
        waiting.first = entry;
    else
        m_nextSame[size_t(waiting.last)] = entry;
    waiting.last = entry;
}

qsizetype MissedCalls::withdraw(QUtf8StringView callId)
{
    if (m_listed == 0)
        return -1;
    const QUtf8StringView folded = foldCase(callId, m_folded);
    const size_t hash = TextKey::hashOf(folded);
    // An identifier whose hash the filter never received is ruled out without searching the index.
    if (!m_maybeListed.mayHold(hash))
        return -1;
    const qsizetype id = m_ids.find(folded, hash);
    if (id < 0)
        return -1;
    Waiting &waiting = m_waiting[size_t(id)];
    if (waiting.first < 0)
        return -1;
    const qsizetype entry = waiting.first;
    m_withdrawn[size_t(entry)] = true;
    waiting.first = m_nextSame[size_t(entry)];
    --m_listed;
    return entry;
}

GridTable MissedCalls::list(bool withOpenRow) const
{
    GridTable grid(ResultWords::missedHeader());
    QByteArrayView cells[6];
    for (qsizetype row = 0; row < m_entries.rowCount(); ++row) {
        if (m_withdrawn[size_t(row)])
            continue;
        for (int column = 0; column < 6; ++column) {
            const QUtf8StringView text = m_entries.textUtf8(row, column);
            cells[column] = QByteArrayView(text.data(), text.size());
        }
        grid.appendRowUtf8(cells, 6);
    }
    if (withOpenRow || grid.rowCount() == 0)
        grid.appendRow();
    return grid;
}
