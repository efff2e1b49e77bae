#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUtf8StringView>

#include <memory>
#include <vector>

// A result table of texts: row 0 is the header row, data rows follow from
// row 1, every cell holds a text. A details table can hold a million rows, so
// cells live as UTF-8 in large shared blocks, each row contiguous behind a
// length prefix per cell, and the rows are an array of addresses: appending
// costs no allocation per cell, and exchanging or reordering rows moves only
// addresses. Rewriting a cell stores its row anew; the space the old copy took
// is reclaimed when it outweighs the rows in use.
class GridTable
{
public:
    explicit GridTable(int columnCount = 0);
    // A table of one header row with these captions.
    explicit GridTable(const QStringList &header);
    GridTable(const GridTable &other);
    GridTable &operator=(const GridTable &other);
    GridTable(GridTable &&other) noexcept;
    GridTable &operator=(GridTable &&other) noexcept;
    ~GridTable();

    int columnCount() const { return m_columnCount; }
    // Rows including the header row.
    qsizetype rowCount() const { return qsizetype(m_rows.size()); }

    QString cell(int column, qsizetype row) const;
    // Valid until the table changes.
    QUtf8StringView cellUtf8(int column, qsizetype row) const;
    // Every cell of a row, into cells[0..columnCount()-1]; valid until the table changes.
    void rowUtf8(qsizetype row, QUtf8StringView *cells) const;
    bool isCellEmpty(int column, qsizetype row) const { return cellUtf8(column, row).isEmpty(); }
    QStringList rowTexts(qsizetype row) const;

    void setCell(int column, qsizetype row, QStringView text);
    void setRow(qsizetype row, const QStringList &texts);

    // Appends a row of empty cells.
    void appendRow();
    // Appends a row; missing trailing cells are empty.
    void appendRow(const QStringList &texts);
    // The cells as UTF-8, at most columnCount() of them.
    void appendRowUtf8(const QByteArrayView *cells, int count);

    void removeRow(qsizetype row);
    // Keeps the first count rows or adds empty rows up to count.
    void setRowCount(qsizetype count);
    void swapRows(qsizetype first, qsizetype second);
    // Rows from..from+order.size()-1 become the rows from + order[k] in turn;
    // order is a permutation of 0..order.size()-1.
    void permuteRows(qsizetype from, const std::vector<qsizetype> &order);
    // Removes every row, the header row included.
    void clear();

    bool operator==(const GridTable &other) const;
    bool operator!=(const GridTable &other) const { return !(*this == other); }

private:
    using Address = quint64;
    struct Block;

    QUtf8StringView cellAt(Address address, int column) const;
    Address store(const QByteArrayView *cells, int count);
    Address storeTexts(const QStringList &texts);
    void releaseRow(Address address);
    // Copies of rows take no more space than the rows in use.
    void appendRowsOf(const GridTable &other);
    // More space is taken by rows no longer in use than by those in use.
    bool isWasteful() const;
    void compactIfWasteful();

    int m_columnCount = 0;
    std::vector<Address> m_rows;
    std::vector<std::unique_ptr<Block>> m_blocks;
    qsizetype m_usedBytes = 0;
    qsizetype m_wastedBytes = 0;
    Address m_emptyRow = 0;
    bool m_hasEmptyRow = false;
};
