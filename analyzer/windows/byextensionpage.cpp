/*
 * Builds the "By extension" page from its form and hands the search to a GridListTools, which
 * works on the grid, the search field and both search buttons. The page forwards the model, the
 * search row and the focus request to it, and reports a failed search. The grid and the chart are
 * only handed out, for others to fill.
 */
#include "windows/byextensionpage.h"

#include "components/focushighlight.h"
#include "components/messageboxes.h"
#include "windows/gridlisttools.h"

#include "ui_byextensionpage.h"

#include <QEvent>

ByExtensionPage::ByExtensionPage(QWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui::ByExtensionPage)
    , m_focusHighlight(new FocusHighlight(this))
{
    m_ui->setupUi(this);
    m_focusHighlight->watch(m_ui->E_Search_By_Extension);
    m_tools
        = new GridListTools(*m_ui->HG_By_Extension, *m_ui->E_Search_By_Extension,
                            *m_ui->B_Search_By_Extension, *m_ui->B_Search_Next_By_Extension, this);
    // A search that finds nothing shows its error over the top-level window, not over the page.
    connect(m_tools, &GridListTools::notFound, this, [this] {
        showErrorMessage(window(), tr("Search Extension"), tr("No extension begins with this."));
    });
}

ByExtensionPage::~ByExtensionPage()
{
    delete m_ui;
}

ResultGridView *ByExtensionPage::grid() const
{
    return m_ui->HG_By_Extension;
}

BarChartControl *ByExtensionPage::chart() const
{
    return m_ui->Chart_Answer_Rate;
}

void ByExtensionPage::setModel(GridTableModel &extensions)
{
    m_tools->setModel(extensions);
}

int ByExtensionPage::searchRow() const
{
    return m_tools->searchRow();
}

void ByExtensionPage::focusSearchField()
{
    m_tools->focusSearchField();
}

void ByExtensionPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
