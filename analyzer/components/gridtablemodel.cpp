#include "components/gridtablemodel.h"

#include <QCoreApplication>
#include <QEvent>

#include <charconv>
#include <string_view>

namespace {

std::string_view bytes(QUtf8StringView text)
{
    return std::string_view(text.data(), size_t(text.size()));
}

// The order in which the grid row sort puts the data rows of a table:
// position k holds the data row (counted from 0) that ends there. The sort
// runs on a table of the keys beside the row numbers, which then tells where
// each row went; the keys are the same cells, so the order is the same.
std::vector<qsizetype> sortedRowOrder(const GridTable &table, int column, GridSortKey key,
                                      Qt::SortOrder order)
{
    // A DateTime key reads columns 1 and 2; any other key sits in column 1.
    const int keyColumns = key == GridSortKey::DateTime ? 2 : 1;
    const int firstKeyColumn = key == GridSortKey::DateTime ? 1 : column;
    GridTable keys(1 + keyColumns);
    keys.appendRow();
    char number[24];
    QByteArrayView cells[3];
    for (qsizetype row = 1; row < table.rowCount(); ++row) {
        const auto written = std::to_chars(number, number + sizeof number, row - 1);
        cells[0] = QByteArrayView(number, written.ptr - number);
        for (int k = 0; k < keyColumns; ++k) {
            const QUtf8StringView cell = table.cellUtf8(firstKeyColumn + k, row);
            cells[1 + k] = QByteArrayView(cell.data(), cell.size());
        }
        keys.appendRowUtf8(cells, 1 + keyColumns);
    }
    sortGridRows(keys, 1, key, order);

    std::vector<qsizetype> sorted(size_t(keys.rowCount() - 1));
    for (qsizetype row = 1; row < keys.rowCount(); ++row) {
        const std::string_view text = bytes(keys.cellUtf8(0, row));
        std::from_chars(text.data(), text.data() + text.size(), sorted[size_t(row - 1)]);
    }
    return sorted;
}

} // namespace

GridTableModel::GridTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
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
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void GridTableModel::setColumnWords(int column, WordCells words)
{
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
    m_markedColumns.removeAll(previous);
    m_sortColumn = column;
    m_sortOrder = order;
    if (!m_markedColumns.contains(column))
        m_markedColumns.append(column);
    if (previous >= 0 && previous < columnCount())
        emit headerDataChanged(Qt::Horizontal, previous, previous);
    if (column < columnCount())
        emit headerDataChanged(Qt::Horizontal, column, column);
}

Qt::SortOrder GridTableModel::orderForHeaderClick(int column) const
{
    return column == m_sortColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                       : Qt::AscendingOrder;
}

void GridTableModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const std::vector<qsizetype> sorted = sortedRowOrder(m_table, column, sortKey(column), order);
    if (!sorted.empty())
        m_table.permuteRows(1, sorted);
    const QModelIndexList before = persistentIndexList();
    if (!before.isEmpty()) {
        std::vector<qsizetype> rowAfter(sorted.size());
        for (size_t k = 0; k < sorted.size(); ++k)
            rowAfter[size_t(sorted[k])] = qsizetype(k);
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex &index : before)
            after.append(this->index(int(rowAfter[size_t(index.row())]), index.column()));
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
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
    const QByteArray wanted = text.toUtf8();
    const std::string_view prefix(wanted.constData(), size_t(wanted.size()));
    for (int row = std::max(fromRow, 0); row < rowCount(); ++row) {
        int found = -1;
        for (const int column : m_searchColumns) {
            if (bytes(m_table.cellUtf8(column, row + 1)).starts_with(prefix))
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
        break;
    }
    return false;
}

QString GridTableModel::cellText(int row, int column) const
{
    const QUtf8StringView text = m_table.cellUtf8(column, qsizetype(row) + 1);
    if (!text.isEmpty() && isWordCell(row, column))
        return m_words.translated(text);
    return text.toString();
}

int GridTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || m_table.rowCount() == 0)
        return 0;
    return int(m_table.rowCount() - 1);
}

int GridTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_table.columnCount();
}

QVariant GridTableModel::data(const QModelIndex &index, int role) const
{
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
        if (m_table.rowCount() == 0)
            return QString();
        return m_words.translated(m_table.cellUtf8(section, 0));
    case Qt::FontRole:
        return hasSortMarker(section) ? m_markedCaptionFont : m_captionFont;
    default:
        return {};
    }
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

bool GridTableModel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && watched == QCoreApplication::instance())
        retranslate();
    return QAbstractTableModel::eventFilter(watched, event);
}

void GridTableModel::retranslate()
{
    m_words.clear();
    const int columns = columnCount();
    if (columns == 0)
        return;
    emit headerDataChanged(Qt::Horizontal, 0, columns - 1);
    const int rows = rowCount();
    if (rows == 0)
        return;
    for (int column = 0; column < int(m_columnWords.size()) && column < columns; ++column) {
        switch (m_columnWords[size_t(column)]) {
        case WordCells::All:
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
