#pragma once

#include "analysis/gridsort.h"
#include "analysis/gridtable.h"
#include "components/translatedwords.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QList>

#include <vector>

// A result grid for a view: the data rows of a GridTable whose row 0 holds
// the column captions. Model row r is table row r + 1. Model columns are the
// table's columns, hidden ones included, so that callers address cells by the
// table's column numbers; a view leaves the hidden ones out.
class GridTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit GridTableModel(QObject *parent = nullptr);

    // Takes the table; the sort state and its marker stay as they are, as a
    // new report leaves them.
    void setTable(GridTable table);
    const GridTable &table() const { return m_table; }

    // The font the captions are made from: bold, and bold italic for the
    // sort marker. A view sets its own, so that captions follow its size.
    void setCaptionFont(const QFont &font);

    // Which cells of a column hold words of the results, shown translated.
    void setColumnWords(int column, WordCells words);

    void setHiddenColumns(const QList<int> &columns);
    bool isColumnHidden(int column) const { return m_hiddenColumns.contains(column); }

    // How the cells of a column compare in a sort; Text unless set.
    void setSortKey(int column, GridSortKey key);
    GridSortKey sortKey(int column) const;

    // The state a grid starts with: the column it counts as sorted by, the
    // order, and the captions that carry the sort marker (bold italic).
    void setSortState(int column, Qt::SortOrder order, const QList<int> &markedColumns);
    // Moves the marker as a sort by this column does, without moving rows:
    // the caption of the column sorted last loses it, this column's gains it.
    void moveSortMarker(int column, Qt::SortOrder order);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    bool hasSortMarker(int column) const { return m_markedColumns.contains(column); }
    // The order a click on a caption asks for: descending when the column is
    // the one sorted last and that sort was ascending, ascending otherwise.
    Qt::SortOrder orderForHeaderClick(int column) const;
    // Sorts the data rows with the grid row sort, in the exact order of its
    // exchange rule, and moves the marker to the column.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The columns a search examines, in this order.
    void setSearchColumns(const QList<int> &columns);
    // The first row from fromRow on with a cell in a search column that
    // begins with text, letter case counting; of that row's matching cells,
    // the last. Invalid when no row matches; an empty text matches nothing.
    QModelIndex findPrefix(const QString &text, int fromRow) const;

    // The text a cell shows, which is also what copying it puts on the clipboard.
    QString cellText(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void hiddenColumnsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isWordCell(int row, int column) const;
    void retranslate();

    GridTable m_table;
    std::vector<WordCells> m_columnWords;
    std::vector<GridSortKey> m_sortKeys;
    QList<int> m_hiddenColumns;
    QList<int> m_searchColumns;
    QList<int> m_markedColumns;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    mutable ResultWordCache m_words;
    QFont m_captionFont;
    QFont m_markedCaptionFont;
};
