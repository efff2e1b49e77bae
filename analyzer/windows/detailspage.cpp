#include "windows/detailspage.h"

#include "analysis/resulttexts.h"
#include "components/enterkey.h"
#include "components/focushighlight.h"
#include "components/gridtablemodel.h"
#include "components/messageboxes.h"

#include "ui_detailspage.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>

DetailsPage::DetailsPage(QWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui::DetailsPage)
    , m_focusHighlight(new FocusHighlight(this))
{
    m_ui->setupUi(this);
    m_focusHighlight->watch(m_ui->E_Search);
    QHeaderView *captions = m_ui->HG_Details->horizontalHeader();
    captions->setSectionsClickable(true);
    connect(captions, &QHeaderView::sectionClicked, this, &DetailsPage::HG_DetailsFixedCellClick);
    for (QPushButton *search : {m_ui->B_Search, m_ui->SpeedButton6}) {
        connect(search, &QPushButton::clicked, this,
                [this, search] { B_SearchClick(search->property("tag").toInt()); });
    }
    new EnterKeyAction(m_ui->E_Search, [this] { B_SearchClick(Find); });
    connect(m_ui->I_Details_Collapse, &QAbstractButton::clicked, this, [this] {
        emit collapseImageClicked(m_ui->I_Details_Collapse->property("tag").toInt());
    });
    showCaption();
}

DetailsPage::~DetailsPage()
{
    delete m_ui;
}

ResultGridView *DetailsPage::grid() const
{
    return m_ui->HG_Details;
}

void DetailsPage::setModel(GridTableModel &details)
{
    m_details = &details;
    m_ui->HG_Details->setModel(m_details);
}

void DetailsPage::setDetailsListed(std::optional<qsizetype> listed)
{
    m_detailsListed = listed;
    showCaption();
}

void DetailsPage::showCaption()
{
    m_ui->L_Details->setText(ResultTexts::details(m_detailsListed));
}

void DetailsPage::focusSearchField()
{
    m_ui->E_Search->setFocus();
}

void DetailsPage::HG_DetailsFixedCellClick(int column)
{
    // A year of calls takes a moment to sort.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_details->sort(column, m_details->orderForHeaderClick(column));
    QApplication::restoreOverrideCursor();
}

void DetailsPage::B_SearchClick(int tag)
{
    m_searchRow = tag == FindNext ? m_searchRow + 1 : 1;
    // Model rows are details rows less the heading row.
    const QModelIndex found = m_details->findPrefix(m_ui->E_Search->text(), m_searchRow - 1);
    if (!found.isValid()) {
        m_searchRow = std::max(m_searchRow, m_details->rowCount() + 1);
        showErrorMessage(window(), tr("Search Phone Number"),
                         tr("Phone number / ext. not found !"));
        return;
    }
    m_searchRow = found.row() + 1;
    m_ui->HG_Details->setCurrentIndex(found);
    m_ui->HG_Details->scrollTo(found);
    m_ui->HG_Details->setFocus();
}

void DetailsPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        showCaption();
    }
    QWidget::changeEvent(event);
}
