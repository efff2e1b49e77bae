#pragma once

#include <QUtf8StringView>

#include <algorithm>
#include <cstring>
#include <vector>

// Rows of a statement as UTF-8 texts, copied out of the statement: all
// cells in one buffer, so a batch that is filled again allocates nothing. A
// NULL reads as an empty text; isNull() tells them apart.
class RowBatch
{
public:
    qsizetype rowCount() const { return m_columns ? qsizetype(m_cells.size()) / m_columns : 0; }
    QUtf8StringView cell(qsizetype row, int column) const
    {
        const Cell &cell = m_cells[size_t(row * m_columns + column)];
        return QUtf8StringView(m_bytes.data() + cell.offset, std::max<qsizetype>(cell.length, 0));
    }
    bool isNull(qsizetype row, int column) const
    {
        return m_cells[size_t(row * m_columns + column)].length < 0;
    }

    // Empties the batch, keeping its buffers, for rows of `columns` cells.
    void clear(int columns)
    {
        m_columns = columns;
        m_byteCount = 0;
        m_cells.clear();
        m_numbers.clear();
    }
    // The next cell, filling the rows in order; text is null for a NULL.
    void appendCell(const char *text, qsizetype length)
    {
        m_cells.push_back({m_byteCount, text ? length : -1});
        if (!text || length == 0)
            return;
        // Nine cells a row, millions of rows: a plain copy into room kept
        // from batch to batch, not the vector's general insertion.
        if (m_byteCount + length > qsizetype(m_bytes.size()))
            m_bytes.resize(std::max(2 * m_bytes.size(), size_t(m_byteCount + length)));
        std::memcpy(m_bytes.data() + m_byteCount, text, size_t(length));
        m_byteCount += length;
    }

    // Numbers derived from each row, `perRow` of them, all 0 at first.
    void setNumbersPerRow(int perRow)
    {
        m_numbersPerRow = perRow;
        m_numbers.assign(size_t(rowCount() * perRow), 0);
    }
    qint64 &number(qsizetype row, int index)
    {
        return m_numbers[size_t(row * m_numbersPerRow + index)];
    }
    qint64 number(qsizetype row, int index) const
    {
        return m_numbers[size_t(row * m_numbersPerRow + index)];
    }

private:
    struct Cell
    {
        qsizetype offset;
        qsizetype length; // -1 for a NULL
    };
    int m_columns = 0;
    std::vector<char> m_bytes; // the cells' texts in m_bytes[0..m_byteCount-1]
    qsizetype m_byteCount = 0;
    std::vector<Cell> m_cells;
    int m_numbersPerRow = 0;
    std::vector<qint64> m_numbers;
};
