#include "windows/detailspage.h"

#include "components/enterkey.h"
#include "components/gridtablemodel.h"
#include "components/messageboxes.h"

#include "ui_tf_mainform.h"

#include <QApplication>
#include <QHeaderView>

DetailsPage::DetailsPage(Ui::TF_MainForm &ui, GridTableModel &details, QObject *parent)
    : QObject(parent)
    , m_ui(ui)
    , m_details(details)
{
    QHeaderView *captions = m_ui.HG_Details->horizontalHeader();
    captions->setSectionsClickable(true);
    connect(captions, &QHeaderView::sectionClicked, this, &DetailsPage::HG_DetailsFixedCellClick);
    for (QPushButton *search : {m_ui.B_Search, m_ui.SpeedButton6}) {
        connect(search, &QPushButton::clicked, this,
                [this, search] { B_SearchClick(search->property("tag").toInt()); });
    }
    new EnterKeyAction(m_ui.E_Search, [this] { B_SearchClick(Find); });
}

void DetailsPage::HG_DetailsFixedCellClick(int column)
{
    // A year of calls takes a moment to sort.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_details.sort(column, m_details.orderForHeaderClick(column));
    QApplication::restoreOverrideCursor();
}

void DetailsPage::B_SearchClick(int tag)
{
    m_searchRow = tag == FindNext ? m_searchRow + 1 : 1;
    // Model rows are details rows less the heading row.
    const QModelIndex found = m_details.findPrefix(m_ui.E_Search->text(), m_searchRow - 1);
    if (!found.isValid()) {
        m_searchRow = std::max(m_searchRow, m_details.rowCount() + 1);
        showErrorMessage(m_ui.HG_Details->window(), tr("Search Phone Number"),
                         tr("Phone number / ext. not found !"));
        return;
    }
    m_searchRow = found.row() + 1;
    m_ui.HG_Details->setCurrentIndex(found);
    m_ui.HG_Details->scrollTo(found);
    m_ui.HG_Details->setFocus();
}
