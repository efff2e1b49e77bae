#pragma once

#include <QUtf8StringView>

#include <vector>

// Rows of a statement as UTF-8 texts, copied out of the statement: all
// cells in one buffer, so a batch that is filled again allocates nothing.
class RowBatch
{
public:
    qsizetype rowCount() const { return m_columns ? qsizetype(m_cells.size()) / m_columns : 0; }
    QUtf8StringView cell(qsizetype row, int column) const
    {
        const Cell &cell = m_cells[size_t(row * m_columns + column)];
        return QUtf8StringView(m_bytes.data() + cell.offset, cell.length);
    }

    // Empties the batch, keeping its buffers, for rows of `columns` cells.
    void clear(int columns)
    {
        m_columns = columns;
        m_bytes.clear();
        m_cells.clear();
    }
    // The next cell, filling the rows in order.
    void appendCell(const char *text, qsizetype length)
    {
        m_cells.push_back({qsizetype(m_bytes.size()), length});
        m_bytes.insert(m_bytes.end(), text, text + length);
    }

private:
    struct Cell
    {
        qsizetype offset;
        qsizetype length;
    };
    int m_columns = 0;
    std::vector<char> m_bytes;
    std::vector<Cell> m_cells;
};
