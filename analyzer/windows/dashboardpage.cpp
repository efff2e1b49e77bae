/*
 * Builds the dashboard's five foldable sections and keeps their heights in step with the data. The
 * four full-height grids are sized to show their rows, at most maxUnscrolledRows of them. They are
 * refit whenever their horizontal scroll bar appears or vanishes, because the bar changes the
 * height they need. Each section's height is a function run at each fold or fit: some are fixed,
 * some come from the grid's rows, and the top callers' also from the pie's legend. The
 * missed-calls caption and the follow-up line are rebuilt from two optional values whenever either
 * value or the language changes.
 */
#include "windows/dashboardpage.h"

#include "analysis/resulttexts.h"
#include "analysis/sectionheights.h"
#include "components/piechartcontrol.h"
#include "components/resultgridview.h"

#include "ui_dashboardpage.h"

#include <QEvent>
#include <QFrame>
#include <QLayout>
#include <QScrollBar>

#include <algorithm>

namespace {

// The grids that show all their rows.
constexpr ResultGrid fullHeightGrids[]
    = {ResultGrid::Stats, ResultGrid::IntlCalls, ResultGrid::TopOutgoingCallers,
       ResultGrid::TopIncomingCallers};

} // namespace

DashboardPage::DashboardPage(QWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui::DashboardPage)
{
    m_ui->setupUi(this);
    // The horizontal scroll bar comes and goes with the width of the columns.
    for (const ResultGrid shown : fullHeightGrids) {
        // rangeChanged fires when the columns become wider or narrower than the view.
        // heightOfAllRows counts the bar only while its maximum is above zero, so the grid height
        // must be worked out again.
        connect(grid(shown)->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
                &DashboardPage::fitGridHeights);
    }
    createSections();
    // Fills the captions once, with both values empty, before any run.
    showMissedCaption();
}

DashboardPage::~DashboardPage()
{
    delete m_ui;
}

void DashboardPage::createSections()
{
    // The sections are added in the order of the Section enum, which I_Stats_ExpandClick uses as
    // an index.
    m_sections.emplace_back(m_ui->P_Stats, m_ui->P_Stats_Body, m_ui->I_Stats_Expand,
                            m_ui->I_Stats_Collapse, [] { return SectionHeights::stats; });
    m_sections.emplace_back(
        m_ui->P_Top_Outgoing_Callers, m_ui->P_Top_Outgoing_Callers_Body,
        m_ui->I_Top_Outgoing_Callers_Expand, m_ui->I_Top_Outgoing_Callers_Collapse, [this] {
            return topCallersHeight(ResultGrid::TopOutgoingCallers, *m_ui->P_Top_Outgoing_Callers);
        });
    m_sections.emplace_back(
        m_ui->P_Top_Incoming_Callers, m_ui->P_Top_Incoming_Callers_Body,
        m_ui->I_Top_Incoming_Callers_Expand, m_ui->I_Top_Incoming_Callers_Collapse, [this] {
            return topCallersHeight(ResultGrid::TopIncomingCallers, *m_ui->P_Top_Incoming_Callers);
        });
    m_sections.emplace_back(m_ui->P_Intl_Calls, m_ui->P_Intl_Calls_Body, m_ui->I_Intl_Calls_Expand,
                            m_ui->I_Intl_Calls_Collapse,
                            [] { return SectionHeights::destinations; });
    m_sections.emplace_back(
        m_ui->P_Missed, m_ui->P_Missed_Body, m_ui->I_Missed_Expand, m_ui->I_Missed_Collapse,
        [this] { return SectionHeights::missedPanel(unscrolledRows(*m_ui->HG_Missed)); });

    FoldableSection::openWithImages(m_sections, this);
}

ResultGridView *DashboardPage::grid(ResultGrid grid) const
{
    switch (grid) {
    case ResultGrid::Stats:
        return m_ui->HG_Stats;
    case ResultGrid::TopOutgoingCallers:
        return m_ui->HG_Top_Outgoing_Callers;
    case ResultGrid::TopIncomingCallers:
        return m_ui->HG_Top_Incoming_Callers;
    case ResultGrid::IntlCalls:
        return m_ui->HG_Intl_Calls;
    case ResultGrid::Missed:
        return m_ui->HG_Missed;
    default:
        return nullptr;
    }
}

PieChartControl *DashboardPage::pie(ResultGrid grid) const
{
    switch (grid) {
    case ResultGrid::Stats:
        return m_ui->Chart_Stats;
    case ResultGrid::TopOutgoingCallers:
        return m_ui->Chart_Top_Outgoing_Callers;
    case ResultGrid::TopIncomingCallers:
        return m_ui->Chart_Top_Incoming_Callers;
    case ResultGrid::IntlCalls:
        return m_ui->Chart_Intl_Calls;
    default:
        return nullptr;
    }
}

void DashboardPage::setMissedListed(std::optional<qsizetype> listed)
{
    m_missedListed = listed;
    showMissedCaption();
}

void DashboardPage::setFollowUpSummary(std::optional<FollowUpSummary> summary)
{
    m_followUp = summary;
    showMissedCaption();
}

void DashboardPage::showMissedCaption()
{
    m_ui->L_Missed->setText(ResultTexts::missed(m_missedListed));
    // With no summary the follow-up line is cleared, so no text from an earlier run is left on it.
    m_ui->L_Follow_Up_Line->setText(m_followUp ? ResultTexts::followUp(*m_followUp) : QString());
}

void DashboardPage::fitToRows()
{
    fitGridHeights();
    for (FoldableSection &section : m_sections)
        section.fitHeight();
}

void DashboardPage::fitGridHeights()
{
    for (const ResultGrid shown : fullHeightGrids) {
        ResultGridView &view = *grid(shown);
        view.setFixedHeight(heightOfAllRows(view, unscrolledRows(view)));
    }
}

int DashboardPage::topCallersHeight(ResultGrid topCallers, const QFrame &panel) const
{
    const ResultGridView &view = *grid(topCallers);
    const PieChartControl &below = *pie(topCallers);
    const int pieHeight = std::max(below.minimumHeight(), below.heightForLegend());
    // Adds up the panel from top to bottom: the title area, the grid's minimum height, the spacing
    // between grid and pie, the pie, the bottom margin and the frame.
    const int fitting = FoldableSection::bodyTop(panel) + view.minimumHeight()
        + below.parentWidget()->layout()->spacing() + pieHeight
        + panel.layout()->contentsMargins().bottom() + panel.frameWidth();
    // The taller of the two wins, so a long legend can make the panel taller than its rows need,
    // but never shorter.
    return std::max(SectionHeights::topCallersPanel(unscrolledRows(view)), fitting);
}

void DashboardPage::I_Stats_ExpandClick(int tag)
{
    // Only the statistics section folds here, whichever page's image calls this; any tag other
    // than expandTag folds it.
    m_sections[Stats].fold(tag);
}

void DashboardPage::setLeftColumnWidth(int width)
{
    m_ui->ScrollBox_Left->setFixedWidth(width);
}

void DashboardPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        // The caption texts are built in code, not by the form, so retranslateUi alone would leave
        // them in the old language.
        showMissedCaption();
    }
    QWidget::changeEvent(event);
}
