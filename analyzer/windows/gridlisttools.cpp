/*
 * Connects one list page's caption clicks, its Find and Find Next buttons and the Enter key in its
 * search field to sorting and prefix search on the grid's model. m_model starts as null, so
 * setModel must be called before any of these fire. The search position is kept in m_searchRow as
 * a row counted from 1.
 */
#include "windows/gridlisttools.h"

#include "components/enterkey.h"
#include "components/gridtablemodel.h"
#include "components/resultgridview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>

GridListTools::GridListTools(ResultGridView &grid, QLineEdit &search, QAbstractButton &find,
                             QAbstractButton &findNext, QObject *parent)
    : QObject(parent)
    , m_grid(grid)
    , m_search(search)
{
    QHeaderView *captions = m_grid.horizontalHeader();
    captions->setSectionsClickable(true);
    connect(captions, &QHeaderView::sectionClicked, this, &GridListTools::sortByCaption);
    connect(&find, &QAbstractButton::clicked, this, [this] { findText(false); });
    connect(&findNext, &QAbstractButton::clicked, this, [this] { findText(true); });
    // Enter in the search field acts like Find: the search starts again from the first row.
    new EnterKeyAction(&m_search, [this] { findText(false); });
}

void GridListTools::setModel(GridTableModel &model)
{
    m_model = &model;
    m_grid.setModel(m_model);
}

void GridListTools::focusSearchField()
{
    m_search.setFocus();
}

void GridListTools::sortByCaption(int column)
{
    // A year of calls takes a moment to sort.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_model->sort(column, m_model->orderForHeaderClick(column));
    QApplication::restoreOverrideCursor();
}

void GridListTools::findText(bool next)
{
    // Find starts at row 1. Find Next continues one row after the last hit. For example, a hit at
    // model row 4 sets m_searchRow to 5; the next Find Next makes it 6 and searches from model row
    // 5.
    m_searchRow = next ? m_searchRow + 1 : 1;
    // Model rows are counted from 0, search rows from 1.
    const QModelIndex found = m_model->findPrefix(m_search.text(), m_searchRow - 1);
    if (!found.isValid()) {
        // After a miss, the position moves past the last row, and a position already further on
        // stays where it is. Further Find Next presses then start beyond the list.
        m_searchRow = std::max(m_searchRow, m_model->rowCount() + 1);
        emit notFound();
        return;
    }
    m_searchRow = found.row() + 1;
    m_grid.setCurrentIndex(found);
    m_grid.scrollTo(found);
    m_grid.setFocus();
}
