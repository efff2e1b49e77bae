#include "analysis/callertally.h"

#include "analysis/gridsort.h"
#include "analysis/resultwords.h"
#include "analysis/textforms.h"

void CallerTally::add(QUtf8StringView caller, qint64 seconds)
{
    if (!caller.isEmpty()) {
        foldCase(caller, m_folded);
        const auto found = m_index.constFind(TextKey::borrowing(m_folded));
        if (found != m_index.cend()) {
            Entry &entry = m_entries[*found];
            ++entry.calls;
            entry.seconds += seconds;
            return;
        }
        m_index.insert(TextKey::copyOf(m_folded), m_entries.size());
    }
    m_entries.push_back({QByteArray(caller.data(), caller.size()), 1, seconds});
}

GridTable CallerTally::list(bool withOpenRow) const
{
    GridTable list(ResultWords::topCallersHeader());
    for (const Entry &entry : m_entries) {
        list.appendRow({QString::fromUtf8(entry.caller), QString::number(entry.calls), QString(),
                        durationText(entry.seconds)});
    }
    if (withOpenRow || list.rowCount() == 1)
        list.appendRow();
    return list;
}

CallerTally::Table CallerTally::table(qint64 count, qint64 seconds, qint64 topCallers) const
{
    std::vector<qint64> calls(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i)
        calls[i] = m_entries[i].calls;
    std::vector<qsizetype> order = exchangeSortOrder(calls, Qt::DescendingOrder);
    if (topCallers != 0 && qsizetype(order.size()) > topCallers)
        order.resize(size_t(topCallers));

    struct Row
    {
        QString caller;
        qint64 calls;
        qint64 seconds;
    };
    QList<Row> rows;
    qint64 othersCalls = count;
    qint64 othersSeconds = seconds;
    for (const qsizetype index : order) {
        const Entry &entry = m_entries[size_t(index)];
        rows.append({QString::fromUtf8(entry.caller), entry.calls, entry.seconds});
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
