#pragma once

#include <QList>
#include <QTableView>

// The table view of a result grid: a heading row of column captions (bold,
// the sort marker bold italic, as the model gives them), text cells of one
// fixed height, no row headings, cell selection, nothing editable, and
// nothing per cell or row that grows with the rows, so that a million rows
// scroll as fast as ten. Columns that a GridTableModel hides are left out.
class ResultGridView : public QTableView
{
    Q_OBJECT

public:
    explicit ResultGridView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;

    // The text size of the grid in points: 8 ("Normal") or 11 ("Big").
    void setGridFontSize(int pointSize);
    int gridFontSize() const { return font().pointSize(); }

    // The text of the selected cell: the selection's left column and top row.
    QString selectedCellText() const;
    // Puts that text on the clipboard as plain text.
    void copySelectedCell() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyHiddenColumns();
    void widenColumnsToContents();
    void fitToFont();
    void fitColumnsToContents();

    QList<QMetaObject::Connection> m_modelConnections;
};
