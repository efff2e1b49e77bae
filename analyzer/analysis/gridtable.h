#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUtf8StringView>

#include <memory>
#include <utility>
#include <vector>

// A cell of a row to append: its text, or the number of one of the table's
// shared texts, which then stands for it.
struct GridCell
{
    QByteArrayView text;
    qint32 shared = -1;
};

// A result table of texts: a caption per column and the data rows, every
// cell holding a text, addressed row first. A details table can hold
// millions of rows, so cells live as UTF-8 in large shared blocks, each row
// contiguous behind a prefix per cell, and the rows are an array of
// addresses: appending costs no allocation per cell, and exchanging or
// reordering rows moves only addresses. Texts that many rows repeat (dates,
// times, the names of extensions) can be kept once among the table's shared
// texts, a row then holding only their number. Rewriting a cell stores its
// row anew; the space the old copy took is reclaimed when it outweighs the
// rows in use.
class GridTable
{
public:
    // A table with these column captions and no rows.
    explicit GridTable(const QStringList &captions = {});
    GridTable(const GridTable &other);
    GridTable &operator=(const GridTable &other);
    GridTable(GridTable &&other) noexcept;
    GridTable &operator=(GridTable &&other) noexcept;
    ~GridTable();

    int columnCount() const { return int(m_captions.size()); }
    qsizetype rowCount() const { return qsizetype(m_rows.size()); }

    QString caption(int column) const { return m_captions.at(column); }
    const QStringList &captions() const { return m_captions; }

    QString text(qsizetype row, int column) const;
    // Valid until the table changes.
    QUtf8StringView textUtf8(qsizetype row, int column) const;
    // Every cell of a row, into cells[0..columnCount()-1]; valid until the table changes.
    void rowUtf8(qsizetype row, QUtf8StringView *cells) const;
    bool isTextEmpty(qsizetype row, int column) const { return textUtf8(row, column).isEmpty(); }
    QStringList rowTexts(qsizetype row) const;

    void setText(qsizetype row, int column, QStringView text);
    void setRow(qsizetype row, const QStringList &texts);

    // Appends a row of empty cells.
    void appendRow();
    // Appends a row; missing trailing cells are empty.
    void appendRow(const QStringList &texts);
    // The cells as UTF-8, at most columnCount() of them.
    void appendRowUtf8(const QByteArrayView *cells, int count);
    void appendRow(const GridCell *cells, int count);

    // Keeps a text once for the rows that refer to it; its number.
    qint32 shareText(QByteArrayView text);
    // Valid until the table changes.
    QUtf8StringView sharedText(qint32 number) const
    {
        const qsizetype begin = number > 0 ? m_sharedEnds[size_t(number - 1)] : 0;
        return QUtf8StringView(m_sharedBytes.data() + begin, m_sharedEnds[size_t(number)] - begin);
    }

    void removeRow(qsizetype row);
    // Keeps the first count rows or adds empty rows up to count.
    void setRowCount(qsizetype count);
    void swapRows(qsizetype first, qsizetype second);
    // Rows from..from+order.size()-1 become the rows from + order[k] in turn;
    // order is a permutation of 0..order.size()-1.
    void permuteRows(qsizetype from, const std::vector<qsizetype> &order);

    bool operator==(const GridTable &other) const;
    bool operator!=(const GridTable &other) const { return !(*this == other); }

private:
    using Address = quint64;
    struct Block;

    // Reads the cell at `at` into text; the next cell.
    const char *readCell(const char *at, QUtf8StringView &text) const;
    const char *rowStart(Address address) const;
    // The bytes the row at address takes.
    qsizetype rowSize(Address address) const;
    QUtf8StringView cellAt(Address address, int column) const;
    Address store(const GridCell *cells, int count);
    Address storeTexts(const QStringList &texts);
    // Room for size bytes at the end of the blocks, and its address.
    std::pair<Address, char *> allocate(qsizetype size);
    void releaseRow(Address address);
    // Copies of rows take no more space than the rows in use; the other
    // table's shared texts must be this one's.
    void appendRowsOf(const GridTable &other);
    // More space is taken by rows no longer in use than by those in use.
    bool isWasteful() const;
    void compactIfWasteful();

    QStringList m_captions;
    std::vector<Address> m_rows;
    std::vector<std::unique_ptr<Block>> m_blocks;
    std::vector<char> m_sharedBytes;
    std::vector<qsizetype> m_sharedEnds; // per shared text: where it ends in m_sharedBytes
    qsizetype m_usedBytes = 0;
    qsizetype m_wastedBytes = 0;
    Address m_emptyRow = 0;
    bool m_hasEmptyRow = false;
};
