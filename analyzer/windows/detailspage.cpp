/*
 * Builds the "Calls details" page. GridListTools runs the phone-number search over the details
 * grid with the two search buttons. The page shows the not-found message, forwards the model, the
 * search row and the focus request to GridListTools, and passes on the title's collapse image with
 * its tag. L_Details is rebuilt from the last listed count at each change and at a language
 * change.
 */
#include "windows/detailspage.h"

#include "analysis/resulttexts.h"
#include "components/focushighlight.h"
#include "components/gridtablemodel.h"
#include "components/messageboxes.h"
#include "windows/gridlisttools.h"

#include "ui_detailspage.h"

#include <QEvent>

DetailsPage::DetailsPage(QWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui::DetailsPage)
    , m_focusHighlight(new FocusHighlight(this))
{
    m_ui->setupUi(this);
    m_focusHighlight->watch(m_ui->E_Search);
    // B_Search finds, SpeedButton6 finds the next.
    m_tools = new GridListTools(*m_ui->HG_Details, *m_ui->E_Search, *m_ui->B_Search,
                                *m_ui->SpeedButton6, this);
    connect(m_tools, &GridListTools::notFound, this, [this] {
        showErrorMessage(window(), tr("Search Phone Number"),
                         tr("Phone number / ext. not found !"));
    });
    connect(m_ui->I_Details_Collapse, &QAbstractButton::clicked, this, [this] {
        // The tag is read from the button's dynamic property at each click, so the value set in
        // the form decides what the receiver does.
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
    m_tools->setModel(details);
}

void DetailsPage::setDetailsListed(std::optional<qsizetype> listed)
{
    m_detailsListed = listed;
    showCaption();
}

int DetailsPage::SearchRow() const
{
    return m_tools->searchRow();
}

void DetailsPage::showCaption()
{
    m_ui->L_Details->setText(ResultTexts::details(m_detailsListed));
}

void DetailsPage::focusSearchField()
{
    m_tools->focusSearchField();
}

void DetailsPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        showCaption();
    }
    QWidget::changeEvent(event);
}
