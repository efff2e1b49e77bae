#include "analysis/missedcalls.h"

#include "analysis/resultwords.h"

MissedCalls::MissedCalls()
    : m_entries(ResultWords::missedHeader())
{ }

void MissedCalls::list(const QByteArrayView (&cells)[6])
{
    const qsizetype row = m_entries.rowCount();
    m_entries.appendRowUtf8(cells, 6);
    m_withdrawn.push_back(false);
    ++m_listed;
    foldCase(QUtf8StringView(cells[0].data(), cells[0].size()), m_folded);
    m_byId[TextKey::copyOf(m_folded)].rows.push_back(row);
}

void MissedCalls::withdraw(QUtf8StringView callId)
{
    if (m_byId.isEmpty())
        return;
    foldCase(callId, m_folded);
    const auto found = m_byId.find(TextKey::borrowing(m_folded));
    if (found == m_byId.end())
        return;
    const qsizetype row = found->rows[found->next++];
    if (found->next == found->rows.size())
        m_byId.erase(found);
    m_withdrawn[size_t(row - 1)] = true;
    --m_listed;
}

GridTable MissedCalls::list(bool withOpenRow) const
{
    GridTable grid(ResultWords::missedHeader());
    QByteArrayView cells[6];
    for (qsizetype row = 1; row < m_entries.rowCount(); ++row) {
        if (m_withdrawn[size_t(row - 1)])
            continue;
        for (int column = 0; column < 6; ++column) {
            const QUtf8StringView text = m_entries.cellUtf8(column, row);
            cells[column] = QByteArrayView(text.data(), text.size());
        }
        grid.appendRowUtf8(cells, 6);
    }
    if (withOpenRow || grid.rowCount() == 1)
        grid.appendRow();
    return grid;
}
