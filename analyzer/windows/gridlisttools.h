#pragma once

#include <QObject>

class GridTableModel;
class QAbstractButton;
class QLineEdit;
class ResultGridView;

// The tools of a list page: a click on a column caption sorts the list by
// that column, and Find / Find Next look for a row whose text begins with
// the search field's text. The page tells what a search that finds nothing
// says.
class GridListTools : public QObject
{
    Q_OBJECT

public:
    GridListTools(ResultGridView &grid, QLineEdit &search, QAbstractButton &find,
                  QAbstractButton &findNext, QObject *parent);

    // The model the grid shows; its sort state is the list's.
    void setModel(GridTableModel &model);
    // The row at which the search stands, counted from 1; 0 before the
    // first search.
    int searchRow() const { return m_searchRow; }
    // The page became the active one: the search field takes the focus.
    void focusSearchField();

signals:
    void notFound();

private:
    void sortByCaption(int column);
    void findText(bool next);

    ResultGridView &m_grid;
    QLineEdit &m_search;
    GridTableModel *m_model = nullptr;
    int m_searchRow = 0;
};
