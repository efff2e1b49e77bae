/*
 * Builds the follow-up page from its designer form and hands the missed-caller grid, the search
 * field and the Find and Find Next buttons to a GridListTools object, which does the sorting and
 * the searching. The page itself keeps only the caption. The caption is rebuilt from m_summary
 * each time the summary is set and each time the language changes, so the page never stores the
 * caption text.
 */
#include "windows/followuppage.h"

#include "analysis/resulttexts.h"
#include "components/focushighlight.h"
#include "components/messageboxes.h"
#include "windows/gridlisttools.h"

#include "ui_followuppage.h"

#include <QEvent>

FollowUpPage::FollowUpPage(QWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui::FollowUpPage)
    , m_focusHighlight(new FocusHighlight(this))
{
    m_ui->setupUi(this);
    m_focusHighlight->watch(m_ui->E_Search_Follow_Up);
    m_tools = new GridListTools(*m_ui->HG_Follow_Up, *m_ui->E_Search_Follow_Up,
                                *m_ui->B_Search_Follow_Up, *m_ui->B_Search_Next_Follow_Up, this);
    // A search that finds nothing only emits notFound(). The page chooses the message and its
    // title.
    connect(m_tools, &GridListTools::notFound, this, [this] {
        showErrorMessage(window(), tr("Search Number"), tr("No missed caller has this number."));
    });
    showCaption();
}

FollowUpPage::~FollowUpPage()
{
    delete m_ui;
}

ResultGridView *FollowUpPage::grid() const
{
    return m_ui->HG_Follow_Up;
}

void FollowUpPage::setModel(GridTableModel &followUps)
{
    m_tools->setModel(followUps);
}

void FollowUpPage::setSummary(std::optional<FollowUpSummary> summary)
{
    m_summary = summary;
    showCaption();
}

int FollowUpPage::searchRow() const
{
    return m_tools->searchRow();
}

void FollowUpPage::focusSearchField()
{
    m_tools->focusSearchField();
}

void FollowUpPage::showCaption()
{
    m_ui->L_Follow_Up->setText(
        m_summary ? tr("Missed callers followed up: %1").arg(ResultTexts::followUp(*m_summary))
                  : tr("Missed callers followed up:"));
}

void FollowUpPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi writes the form's texts again, including the caption label, so showCaption
        // must run after it to put the figures back into the caption.
        m_ui->retranslateUi(this);
        showCaption();
    }
    QWidget::changeEvent(event);
}
