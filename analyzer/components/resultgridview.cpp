#include "components/resultgridview.h"

#include "components/gridtablemodel.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHeaderView>

#include <algorithm>

namespace {

constexpr int normalFontSize = 8;
// Rows of the grids are 21 pixels high at the normal size.
constexpr int minimumRowHeight = 21;
constexpr int rowPadding = 6;

} // namespace

ResultGridView::ResultGridView(QWidget *parent)
    : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSortingEnabled(false);

    QHeaderView *rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);

    QHeaderView *columns = horizontalHeader();
    columns->setSectionsClickable(true);
    columns->setHighlightSections(false);
    columns->setResizeContentsPrecision(100);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns->setSectionResizeMode(QHeaderView::Interactive);

    setGridFontSize(normalFontSize);
}

void ResultGridView::setModel(QAbstractItemModel *model)
{
    if (model == this->model())
        return;
    for (const QMetaObject::Connection &connection : std::as_const(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
    QTableView::setModel(model);
    if (!model)
        return;
    if (auto *grid = qobject_cast<GridTableModel *>(model)) {
        grid->setCaptionFont(font());
        m_modelConnections.append(connect(grid, &GridTableModel::hiddenColumnsChanged, this,
                                          &ResultGridView::applyHiddenColumns));
    }
    m_modelConnections.append(connect(model, &QAbstractItemModel::modelReset, this, [this] {
        applyHiddenColumns();
        fitColumnsToContents();
    }));
    applyHiddenColumns();
    fitColumnsToContents();
}

void ResultGridView::setGridFontSize(int pointSize)
{
    QFont sized = font();
    sized.setPointSize(pointSize);
    setFont(sized);
    horizontalHeader()->setFont(sized);
    if (auto *grid = qobject_cast<GridTableModel *>(model()))
        grid->setCaptionFont(sized);
    fitToFont();
}

void ResultGridView::fitToFont()
{
    const int height = std::max(minimumRowHeight, fontMetrics().height() + rowPadding);
    verticalHeader()->setMinimumSectionSize(height);
    verticalHeader()->setDefaultSectionSize(height);
    // The captions are bold; the header takes the height of a row.
    horizontalHeader()->setFixedHeight(height);
    fitColumnsToContents();
}

void ResultGridView::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    // The model's captions and words are translated by now; the widths the
    // user or the window gave the columns stay unless a text no longer fits.
    if (event->type() == QEvent::LanguageChange)
        widenColumnsToContents();
}

void ResultGridView::widenColumnsToContents()
{
    const QHeaderView *columns = horizontalHeader();
    for (int column = 0; column < columns->count(); ++column) {
        if (columns->isSectionHidden(column))
            continue;
        const int needed = std::max(columns->sectionSizeHint(column), sizeHintForColumn(column));
        if (columnWidth(column) < needed)
            setColumnWidth(column, needed);
    }
}

void ResultGridView::applyHiddenColumns()
{
    const auto *grid = qobject_cast<const GridTableModel *>(model());
    if (!grid)
        return;
    for (int column = 0; column < grid->columnCount(); ++column)
        setColumnHidden(column, grid->isColumnHidden(column));
}

void ResultGridView::fitColumnsToContents()
{
    // The view measures the rows it shows and a bounded number more, so
    // this costs the same for ten rows and a million.
    if (model())
        resizeColumnsToContents();
}

QString ResultGridView::selectedCellText() const
{
    // Ranges, not cells: a selection can span a million rows.
    const QItemSelection selected
        = selectionModel() ? selectionModel()->selection() : QItemSelection();
    if (selected.isEmpty())
        return {};
    int row = selected.constFirst().top();
    int column = selected.constFirst().left();
    for (const QItemSelectionRange &range : selected) {
        row = std::min(row, range.top());
        column = std::min(column, range.left());
    }
    return model()->index(row, column).data().toString();
}

void ResultGridView::copySelectedCell() const
{
    QApplication::clipboard()->setText(selectedCellText());
}
