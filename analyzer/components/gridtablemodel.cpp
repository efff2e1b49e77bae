/*
 * Serves a GridTable to item views. Cells are shown as text, translated or formatted as durations
 * according to each column's WordCells setting. Captions are bold, and bold italic where they
 * carry the sort marker. sort() reorders the table with sortGridRows and then finds the rows of
 * persistent indexes again by their cell contents through HeldRows, so selections follow their
 * rows. Language changes arrive through a filter on the application object; they clear the word
 * cache and signal the captions and word columns as changed.
 */
#include "components/gridtablemodel.h"

#include "analysis/resulttexts.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

// A view of the UTF-8 bytes with no copy, so comparisons through it are byte for byte.
std::string_view bytes(QUtf8StringView text)
{
    return std::string_view(text.data(), size_t(text.size()));
}

// The rows that persistent indexes stand on, found again after a sort by
// their cells: the sort moves rows whole, and rows with the same cells are
// interchangeable. Finding them costs one pass over the rows at most, far
// less than the sort.
class HeldRows
{
public:
    // Each model row is recorded once, even when several persistent indexes stand on it, one per
    // column. The cells are copied into strings because the sort is about to rearrange the table
    // these views look into.
    HeldRows(const GridTable &table, const QModelIndexList &indexes)
    {
        std::vector<QUtf8StringView> cells(size_t(table.columnCount()));
        std::unordered_set<int> seen;
        for (const QModelIndex &index : indexes) {
            if (!seen.insert(index.row()).second)
                continue;
            table.rowUtf8(index.row(), cells.data());
            std::vector<std::string> copy;
            for (const QUtf8StringView cell : cells)
                copy.emplace_back(bytes(cell));
            m_modelRows.push_back(index.row());
            m_cells.push_back(std::move(copy));
        }
    }

    // The model row each held row is on now, by the model row it was on.
    std::unordered_map<int, int> whereNow(const GridTable &table) const
    {
        std::unordered_map<int, int> moved;
        // Nothing was held, or there is no first column to look rows up by.
        if (m_cells.empty() || table.columnCount() == 0)
            return moved;
        // Keyed on the first cell, so each table row costs one hash lookup. Several held rows may
        // share a first cell. The keys view the held copies and stay valid while this object
        // lives.
        std::unordered_multimap<std::string_view, size_t> byFirstCell;
        for (size_t held = 0; held < m_cells.size(); ++held)
            byFirstCell.emplace(m_cells[held].front(), held);
        std::vector<QUtf8StringView> cells(size_t(table.columnCount()));
        // Stops as soon as every held row has been placed.
        for (qsizetype row = 0; row < table.rowCount() && moved.size() < m_cells.size(); ++row) {
            const auto [first, last] = byFirstCell.equal_range(bytes(table.textUtf8(row, 0)));
            if (first == last)
                continue;
            table.rowUtf8(row, cells.data());
            for (auto candidate = first; candidate != last; ++candidate) {
                const size_t held = candidate->second;
                const int before = m_modelRows[held];
                // A held row that is already placed is skipped. Two held rows with identical
                // cells, such as 3 and 7, therefore take two different matching table rows instead
                // of both taking the first.
                if (!moved.contains(before) && sameCells(cells, m_cells[held])) {
                    moved.emplace(before, int(row));
                    break;
                }
            }
        }
        return moved;
    }

private:
    // Both vectors have one entry per table column, so the columns line up.
    static bool sameCells(const std::vector<QUtf8StringView> &cells,
                          const std::vector<std::string> &held)
    {
        for (size_t column = 0; column < cells.size(); ++column) {
            if (bytes(cells[column]) != held[column])
                return false;
        }
        return true;
    }

    std::vector<int> m_modelRows;
    std::vector<std::vector<std::string>> m_cells;
};

} // namespace

GridTableModel::GridTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    // Makes both caption fonts bold from the default font before any view sets its own.
    setCaptionFont(QFont());
    // A language change reaches the application object, not models.
    QCoreApplication::instance()->installEventFilter(this);
}

void GridTableModel::setTable(GridTable table)
{
    beginResetModel();
    m_table = std::move(table);
    endResetModel();
}

void GridTableModel::setCaptionFont(const QFont &font)
{
    m_captionFont = font;
    m_captionFont.setBold(true);
    m_markedCaptionFont = m_captionFont;
    m_markedCaptionFont.setItalic(true);
    // The signal is sent only when there is a column, since a range 0 to -1 would be empty.
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void GridTableModel::setColumnWords(int column, WordCells words)
{
    // The vector grows on demand, and columns never set count as None. No change signal is sent.
    if (size_t(column) >= m_columnWords.size())
        m_columnWords.resize(size_t(column) + 1, WordCells::None);
    m_columnWords[size_t(column)] = words;
}

void GridTableModel::setHiddenColumns(const QList<int> &columns)
{
    m_hiddenColumns = columns;
    emit hiddenColumnsChanged();
}

void GridTableModel::setSortKey(int column, GridSortKey key)
{
    // Columns without a key count as Text, here and in sortKey.
    if (size_t(column) >= m_sortKeys.size())
        m_sortKeys.resize(size_t(column) + 1, GridSortKey::Text);
    m_sortKeys[size_t(column)] = key;
}

GridSortKey GridTableModel::sortKey(int column) const
{
    return size_t(column) < m_sortKeys.size() ? m_sortKeys[size_t(column)] : GridSortKey::Text;
}

void GridTableModel::setSortState(int column, Qt::SortOrder order, const QList<int> &markedColumns)
{
    m_sortColumn = column;
    m_sortOrder = order;
    m_markedColumns = markedColumns;
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void GridTableModel::moveSortMarker(int column, Qt::SortOrder order)
{
    const int previous = m_sortColumn;
    // The column sorted last loses its marker, even one marked through setSortState, and the new
    // column gains it once. For example, marked {0, 2} with sort column 0 and a move to 3 gives
    // {2, 3}.
    m_markedColumns.removeAll(previous);
    m_sortColumn = column;
    m_sortOrder = order;
    if (!m_markedColumns.contains(column))
        m_markedColumns.append(column);
    // A previous sort column of -1 (none yet) is not signalled.
    if (previous >= 0 && previous < columnCount())
        emit headerDataChanged(Qt::Horizontal, previous, previous);
    if (column < columnCount())
        emit headerDataChanged(Qt::Horizontal, column, column);
}

Qt::SortOrder GridTableModel::orderForHeaderClick(int column) const
{
    // For example, a click on column 2 after an ascending sort by 2 asks for descending, and the
    // next click asks for ascending again. Any other column asks for ascending.
    return column == m_sortColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                       : Qt::AscendingOrder;
}

void GridTableModel::sort(int column, Qt::SortOrder order)
{
    // Out-of-range columns, -1 included, leave rows and marker as they are.
    if (column < 0 || column >= columnCount())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The persistent indexes and the cells they stand on are captured before the sort, while those
    // cells are still on the old rows.
    const QModelIndexList before = persistentIndexList();
    const HeldRows held(m_table, before);
    sortGridRows(m_table, column, sortKey(column), order);
    if (!before.isEmpty()) {
        const std::unordered_map<int, int> moved = held.whereNow(m_table);
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex &index : before) {
            const auto found = moved.find(index.row());
            // An index whose row was not found again keeps its old position.
            after.append(found == moved.end() ? index : this->index(found->second, index.column()));
        }
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    // The marker moves after layoutChanged, with header signals for the two affected captions
    // only.
    moveSortMarker(column, order);
}

void GridTableModel::setSearchColumns(const QList<int> &columns)
{
    m_searchColumns = columns;
}

QModelIndex GridTableModel::findPrefix(const QString &text, int fromRow) const
{
    if (text.isEmpty())
        return {};
    // The comparison is on UTF-8 bytes, so letter case counts and a prefix must match whole
    // encoded characters.
    const QByteArray wanted = text.toUtf8();
    const std::string_view prefix(wanted.constData(), size_t(wanted.size()));
    // A negative fromRow starts at row 0.
    for (int row = std::max(fromRow, 0); row < rowCount(); ++row) {
        int found = -1;
        // Every search column is tested and later matches overwrite found, so the last match in
        // m_searchColumns order wins.
        for (const int column : m_searchColumns) {
            if (bytes(m_table.textUtf8(row, column)).starts_with(prefix))
                found = column;
        }
        if (found >= 0)
            return index(row, found);
    }
    return {};
}

bool GridTableModel::isWordCell(int row, int column) const
{
    if (size_t(column) >= m_columnWords.size())
        return false;
    switch (m_columnWords[size_t(column)]) {
    case WordCells::All:
        return true;
    case WordCells::LastOnly:
        return row == rowCount() - 1;
    case WordCells::None:
    case WordCells::Durations:
        break;
    }
    return false;
}

QString GridTableModel::cellText(int row, int column) const
{
    const QUtf8StringView text = m_table.textUtf8(row, column);
    // Empty cells are never translated.
    if (!text.isEmpty() && isWordCell(row, column))
        return m_words.translated(text);
    if (size_t(column) < m_columnWords.size()
        && m_columnWords[size_t(column)] == WordCells::Durations)
        return ResultTexts::duration(text.toString());
    return text.toString();
}

int GridTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_table.rowCount());
}

int GridTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_table.columnCount();
}

QVariant GridTableModel::data(const QModelIndex &index, int role) const
{
    // Only the display role has data, and invalid indexes get none.
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    return cellText(index.row(), index.column());
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return translatedResultWord(m_table.caption(section));
    case Qt::FontRole:
        // The marked font is chosen per request, so a marker change takes effect once the header
        // signal reaches the view.
        return hasSortMarker(section) ? m_markedCaptionFont : m_captionFont;
    default:
        return {};
    }
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Cells can be selected but never edited.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

bool GridTableModel::eventFilter(QObject *watched, QEvent *event)
{
    // Only the application's LanguageChange triggers this. The base result is returned, so the
    // event goes on to its receivers.
    if (event->type() == QEvent::LanguageChange && watched == QCoreApplication::instance())
        retranslate();
    return QAbstractTableModel::eventFilter(watched, event);
}

void GridTableModel::retranslate()
{
    // Cached translations belong to the old language and must be looked up anew.
    m_words.clear();
    const int columns = columnCount();
    if (columns == 0)
        return;
    emit headerDataChanged(Qt::Horizontal, 0, columns - 1);
    const int rows = rowCount();
    if (rows == 0)
        return;
    // Only columns that have a WordCells setting and lie within the table are refreshed. Duration
    // columns are refreshed along with the word columns.
    for (int column = 0; column < int(m_columnWords.size()) && column < columns; ++column) {
        switch (m_columnWords[size_t(column)]) {
        case WordCells::All:
        case WordCells::Durations:
            emit dataChanged(index(0, column), index(rows - 1, column), {Qt::DisplayRole});
            break;
        case WordCells::LastOnly:
            emit dataChanged(index(rows - 1, column), index(rows - 1, column), {Qt::DisplayRole});
            break;
        case WordCells::None:
            break;
        }
    }
}
