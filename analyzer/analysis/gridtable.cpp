/*
 * Stores a table's cells as packed bytes in large blocks and finds each row by an address: the
 * block's index in the upper 32 bits and the byte offset in the lower 32. Each cell is a varint
 * prefix, then, for a text of its own, its bytes; a shared text is kept once in m_sharedBytes and
 * cells refer to it by number. Rows are only ever appended to the blocks: replacing or removing a
 * row counts its bytes as wasted, and once enough is wasted the table is rebuilt from its live
 * rows. Every all-empty row shares one stored row.
 */
#include "analysis/gridtable.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstring>

namespace {

// A cell is a prefix and, for a text of its own, its bytes: the prefix is
// the text's length times two, or a shared text's number times two plus one.
constexpr qsizetype blockSize = qsizetype(1) << 20;
// Reclaiming space pays off only once there is a fair amount of it.
constexpr qsizetype minimumWasteToCompact = qsizetype(1) << 16;

// Bytes writeVarint needs for value, for sizing a row before writing it: 200 takes 2, since 200 >>
// 7 is 1.
int varintSize(qsizetype value)
{
    int size = 1;
    while (value >= 0x80) {
        value >>= 7;
        ++size;
    }
    return size;
}

// Seven bits per byte, lowest first, the top bit set on every byte but the last: 200 is written as
// 0xC8 then 0x01.
char *writeVarint(char *out, qsizetype value)
{
    while (value >= 0x80) {
        *out++ = char(0x80 | (value & 0x7f));
        value >>= 7;
    }
    *out++ = char(value);
    return out;
}

// Reverses writeVarint; in must point at a complete varint, as nothing bounds the read.
const char *readVarint(const char *in, qsizetype &value)
{
    value = 0;
    int shift = 0;
    for (;;) {
        const auto byte = quint8(*in++);
        value |= qsizetype(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return in;
        shift += 7;
    }
}

} // namespace

// Storage of make_unique_for_overwrite is left uninitialised; only the bytes before used are ever
// written and read.
struct GridTable::Block
{
    explicit Block(qsizetype capacity)
        : data(std::make_unique_for_overwrite<char[]>(size_t(capacity)))
        , capacity(capacity)
    { }
    std::unique_ptr<char[]> data;
    qsizetype capacity;
    qsizetype used = 0;
};

GridTable::GridTable(const QStringList &captions)
    : m_captions(captions)
{ }

GridTable::GridTable(const GridTable &other)
    : m_captions(other.m_captions)
    , m_sharedBytes(other.m_sharedBytes)
    , m_sharedEnds(other.m_sharedEnds)
{
    // Copying row by row drops the wasted bytes instead of carrying them into the copy.
    if (other.isWasteful()) {
        appendRowsOf(other);
        return;
    }
    // The blocks as they are, a megabyte at a time: a million rows are
    // copied in a few tens of milliseconds.
    m_rows = other.m_rows;
    m_blocks.reserve(other.m_blocks.size());
    for (const std::unique_ptr<Block> &block : other.m_blocks) {
        // The copy's capacity equals its used bytes, so the next row stored in the copy opens a
        // new block; block indices are kept, so the copied addresses in m_rows and m_emptyRow stay
        // valid.
        auto copy = std::make_unique<Block>(block->used);
        std::memcpy(copy->data.get(), block->data.get(), size_t(block->used));
        copy->used = block->used;
        m_blocks.push_back(std::move(copy));
    }
    m_usedBytes = other.m_usedBytes;
    m_wastedBytes = other.m_wastedBytes;
    m_emptyRow = other.m_emptyRow;
    m_hasEmptyRow = other.m_hasEmptyRow;
}

// Row bytes are copied unchanged, so shared-text numbers in them must mean the same here: callers
// copy other's shared texts first.
void GridTable::appendRowsOf(const GridTable &other)
{
    m_rows.reserve(m_rows.size() + other.m_rows.size());
    for (const Address address : other.m_rows) {
        // Goes through appendRow so that this table's own shared empty row is reused rather than a
        // second one stored.
        if (other.m_hasEmptyRow && address == other.m_emptyRow) {
            appendRow();
            continue;
        }
        const qsizetype size = other.rowSize(address);
        const auto [copy, out] = allocate(size);
        std::memcpy(out, other.rowStart(address), size_t(size));
        m_rows.push_back(copy);
    }
}

GridTable &GridTable::operator=(const GridTable &other)
{
    if (this != &other) {
        GridTable copy(other);
        *this = std::move(copy);
    }
    return *this;
}

GridTable::GridTable(GridTable &&other) noexcept = default;
GridTable &GridTable::operator=(GridTable &&other) noexcept = default;
GridTable::~GridTable() = default;

// Every cell of a written table goes through here.
Q_ALWAYS_INLINE const char *GridTable::readCell(const char *at, QUtf8StringView &text) const
{
    // Most cells are short or shared: their prefix is one byte.
    qsizetype prefix = quint8(*at);
    // A first byte of 0x80 or more starts a varint of several bytes; below that the byte is the
    // whole prefix, so "abc" is stored as 0x06 then its three bytes, and shared text 5 as the
    // single byte 0x0B.
    if (prefix & 0x80)
        at = readVarint(at, prefix);
    else
        ++at;
    if (prefix & 1) {
        text = sharedText(qint32(prefix >> 1));
        return at;
    }
    text = QUtf8StringView(at, prefix >> 1);
    return at + (prefix >> 1);
}

const char *GridTable::rowStart(Address address) const
{
    return m_blocks[size_t(address >> 32)]->data.get() + (address & 0xffffffffu);
}

// No row length is stored: it is found by walking every cell, which copying and waste counting
// rely on.
qsizetype GridTable::rowSize(Address address) const
{
    const char *const begin = rowStart(address);
    const char *at = begin;
    QUtf8StringView text;
    for (int column = 0; column < columnCount(); ++column)
        at = readCell(at, text);
    return at - begin;
}

// Cells vary in length, so reaching a column costs a walk over all the cells before it.
QUtf8StringView GridTable::cellAt(Address address, int column) const
{
    const char *at = rowStart(address);
    QUtf8StringView text;
    for (int skipped = 0; skipped < column; ++skipped)
        at = readCell(at, text);
    readCell(at, text);
    return text;
}

qint32 GridTable::shareText(QByteArrayView text)
{
    m_sharedBytes.insert(m_sharedBytes.end(), text.begin(), text.end());
    m_sharedEnds.push_back(qsizetype(m_sharedBytes.size()));
    return qint32(m_sharedEnds.size() - 1);
}

QUtf8StringView GridTable::textUtf8(qsizetype row, int column) const
{
    Q_ASSERT(column >= 0 && column < columnCount());
    Q_ASSERT(row >= 0 && row < rowCount());
    return cellAt(m_rows[size_t(row)], column);
}

void GridTable::rowUtf8(qsizetype row, QUtf8StringView *cells) const
{
    const char *at = rowStart(m_rows[size_t(row)]);
    for (int column = 0; column < columnCount(); ++column)
        at = readCell(at, cells[column]);
}

QString GridTable::text(qsizetype row, int column) const
{
    return textUtf8(row, column).toString();
}

QStringList GridTable::rowTexts(qsizetype row) const
{
    QStringList texts;
    texts.reserve(columnCount());
    for (int column = 0; column < columnCount(); ++column)
        texts.append(text(row, column));
    return texts;
}

std::pair<GridTable::Address, char *> GridTable::allocate(qsizetype size)
{
    // The unused tail of the last block is left behind, not counted in m_usedBytes or as waste; a
    // row longer than a block gets a block of its own size.
    if (m_blocks.empty() || m_blocks.back()->capacity - m_blocks.back()->used < size)
        m_blocks.push_back(std::make_unique<Block>(std::max(blockSize, size)));
    Block &block = *m_blocks.back();
    const Address address = (Address(m_blocks.size() - 1) << 32) | Address(block.used);
    char *const out = block.data.get() + block.used;
    block.used += size;
    m_usedBytes += size;
    return {address, out};
}

GridTable::Address GridTable::store(const GridCell *cells, int count)
{
    // Details rows are stored by the million: the prefixes are worked out
    // once, and a short one (nearly all) is a single byte.
    count = std::min(count, columnCount());
    QVarLengthArray<qsizetype, 16> prefixes(columnCount());
    qsizetype size = 0;
    bool empty = true;
    for (int column = 0; column < columnCount(); ++column) {
        qsizetype prefix = 0;
        if (column < count) {
            const GridCell &cell = cells[column];
            prefix = cell.shared >= 0 ? qsizetype(cell.shared) * 2 + 1 : cell.text.size() * 2;
        }
        prefixes[column] = prefix;
        // The prefix's bytes, plus the text's bytes only for a text of its own.
        size += (prefix < 0x80 ? 1 : varintSize(prefix)) + (prefix & 1 ? 0 : prefix >> 1);
        empty = empty && prefix == 0;
    }
    // Every all-empty row returns the one stored empty address, so many rows may share it.
    if (empty && m_hasEmptyRow)
        return m_emptyRow;

    const auto [address, start] = allocate(size);
    char *out = start;
    for (int column = 0; column < columnCount(); ++column) {
        const qsizetype prefix = prefixes[column];
        if (prefix < 0x80)
            *out++ = char(prefix);
        else
            out = writeVarint(out, prefix);
        if (!(prefix & 1) && prefix > 0) {
            std::memcpy(out, cells[column].text.data(), size_t(prefix >> 1));
            out += prefix >> 1;
        }
    }
    if (empty) {
        m_emptyRow = address;
        m_hasEmptyRow = true;
    }
    return address;
}

GridTable::Address GridTable::storeTexts(const QStringList &texts)
{
    const int count = int(std::min<qsizetype>(texts.size(), columnCount()));
    // The UTF-8 copies must outlive store, since the cells only view them.
    QVarLengthArray<QByteArray, 16> utf8(count);
    QVarLengthArray<GridCell, 16> cells(count);
    for (int column = 0; column < count; ++column) {
        utf8[column] = texts[column].toUtf8();
        cells[column].text = utf8[column];
    }
    return store(cells.constData(), count);
}

void GridTable::releaseRow(Address address)
{
    // The shared empty row may still be used by other rows, so its bytes are never counted as
    // waste.
    if (m_hasEmptyRow && address == m_emptyRow)
        return;
    m_wastedBytes += rowSize(address);
}

bool GridTable::isWasteful() const
{
    // Both limits must hold: with 200 KiB used of which 100 KiB is wasted, live bytes are 100 KiB
    // and the table compacts; below 64 KiB of waste it never does.
    return m_wastedBytes >= minimumWasteToCompact && m_wastedBytes >= m_usedBytes - m_wastedBytes;
}

void GridTable::compactIfWasteful()
{
    if (!isWasteful())
        return;
    GridTable compacted(m_captions);
    // Shared texts are set before appendRowsOf, whose copied cells refer to them by number.
    compacted.m_sharedBytes = m_sharedBytes;
    compacted.m_sharedEnds = m_sharedEnds;
    compacted.appendRowsOf(*this);
    *this = std::move(compacted);
}

void GridTable::setText(qsizetype row, int column, QStringView text)
{
    // A row cannot be changed in place; the whole row is stored again with the one cell replaced.
    QStringList texts = rowTexts(row);
    texts[column] = text.toString();
    setRow(row, texts);
}

void GridTable::setRow(qsizetype row, const QStringList &texts)
{
    Q_ASSERT(row >= 0 && row < rowCount());
    // The new row is stored before the old one is released, and compaction comes last because it
    // moves every row to new addresses.
    const Address address = storeTexts(texts);
    releaseRow(m_rows[size_t(row)]);
    m_rows[size_t(row)] = address;
    compactIfWasteful();
}

void GridTable::appendRow()
{
    m_rows.push_back(store(nullptr, 0));
}

void GridTable::appendRow(const QStringList &texts)
{
    m_rows.push_back(storeTexts(texts));
}

void GridTable::appendRowUtf8(const QByteArrayView *cells, int count)
{
    QVarLengthArray<GridCell, 16> texts(std::min(count, columnCount()));
    for (qsizetype column = 0; column < texts.size(); ++column)
        texts[column].text = cells[column];
    appendRow(texts.constData(), int(texts.size()));
}

void GridTable::appendRow(const GridCell *cells, int count)
{
    m_rows.push_back(store(cells, count));
}

void GridTable::removeRow(qsizetype row)
{
    Q_ASSERT(row >= 0 && row < rowCount());
    releaseRow(m_rows[size_t(row)]);
    m_rows.erase(m_rows.begin() + row);
    compactIfWasteful();
}

void GridTable::setRowCount(qsizetype count)
{
    while (rowCount() > count) {
        releaseRow(m_rows.back());
        m_rows.pop_back();
    }
    // Added rows are empty and so all share the one stored empty row.
    while (rowCount() < count)
        appendRow();
    compactIfWasteful();
}

// Only the addresses move; the cell bytes stay where they are.
void GridTable::swapRows(qsizetype first, qsizetype second)
{
    std::swap(m_rows[size_t(first)], m_rows[size_t(second)]);
}

void GridTable::permuteRows(qsizetype from, const std::vector<qsizetype> &order)
{
    Q_ASSERT(from >= 0 && from + qsizetype(order.size()) <= rowCount());
    // order holds indices relative to from: position from + k takes the old row from + order[k]. A
    // separate vector is needed because writing in place would overwrite rows still to be read.
    std::vector<Address> reordered(order.size());
    for (size_t k = 0; k < order.size(); ++k)
        reordered[k] = m_rows[size_t(from + order[k])];
    std::copy(reordered.begin(), reordered.end(), m_rows.begin() + from);
}

// Compares captions and cell texts, not storage, so a shared text and an own copy of the same
// bytes are equal.
bool GridTable::operator==(const GridTable &other) const
{
    if (m_captions != other.m_captions || rowCount() != other.rowCount())
        return false;
    for (qsizetype row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            if (textUtf8(row, column) != other.textUtf8(row, column))
                return false;
        }
    }
    return true;
}
