#pragma once

#include <QAbstractTableModel>
#include <QList>

#include <utility>

// The list of an editor window (the user accounts, the alert rules) as a
// grid of typed rows, in the order given. A list without records holds one
// empty, default-made row instead, so that the grid always has a row to
// select and to fill. What each column shows is the derived model's data().
template<typename ListRow> class EditableListModel : public QAbstractTableModel
{
public:
    const ListRow &row(int row) const { return m_rows[row]; }
    void setRow(int row, const ListRow &content)
    {
        m_rows[row] = content;
        emit dataChanged(index(row, 0), index(row, m_columns - 1));
    }
    // Adds an empty row at the end.
    void appendEmptyRow()
    {
        beginInsertRows({}, rowCount(), rowCount());
        m_rows.emplaceBack();
        endInsertRows();
    }
    // Removes a row; the last one left becomes the empty row instead.
    void removeListRow(int row)
    {
        if (m_rows.size() == 1) {
            setRow(row, ListRow());
            return;
        }
        beginRemoveRows({}, row, row);
        m_rows.removeAt(row);
        endRemoveRows();
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_columns;
    }

protected:
    EditableListModel(int columns, QObject *parent)
        : QAbstractTableModel(parent)
        , m_rows(1)
        , m_columns(columns)
    { }

    // These rows, or the empty row when there are none.
    void setRows(QList<ListRow> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        if (m_rows.isEmpty())
            m_rows.emplaceBack();
        endResetModel();
    }
    // The language changed: the captions and the words of this column are
    // shown anew.
    void retranslateColumn(int column)
    {
        emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
    }

private:
    QList<ListRow> m_rows;
    int m_columns;
};
