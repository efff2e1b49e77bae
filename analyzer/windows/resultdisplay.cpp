#include "windows/resultdisplay.h"

#include "analysis/dayhourtables.h"
#include "analysis/resulttexts.h"
#include "analysis/resultwords.h"
#include "analysis/sectionheights.h"
#include "components/gridtablemodel.h"
#include "components/resultviewsetup.h"

#include "ui_tf_mainform.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

namespace {

// A grid as the window shows it before the first run.
GridTable designTable(ResultGrid grid)
{
    switch (grid) {
    case ResultGrid::Stats: {
        GridTable table(ResultWords::statsHeader());
        for (int direction = 0; direction < 3; ++direction)
            table.appendRow({ResultWords::direction(direction)});
        table.appendRow({ResultWords::total()});
        return table;
    }
    case ResultGrid::IntlCalls: {
        GridTable table(ResultWords::destinationsHeader());
        for (const QString &destination : ResultWords::destinations())
            table.appendRow({destination});
        return table;
    }
    case ResultGrid::TopOutgoingCallers:
    case ResultGrid::TopIncomingCallers: {
        GridTable table(ResultWords::topCallersHeader());
        table.appendRow();
        return table;
    }
    case ResultGrid::IntlOutgoingCountries:
    case ResultGrid::IntlIncomingCountries: {
        GridTable table(ResultWords::countriesHeader());
        table.appendRow();
        return table;
    }
    case ResultGrid::Missed: {
        GridTable table(ResultWords::missedHeader());
        table.appendRow();
        return table;
    }
    case ResultGrid::TopDuration:
    case ResultGrid::Details: {
        GridTable table(ResultWords::detailsHeader());
        table.appendRow();
        return table;
    }
    }
    Q_UNREACHABLE();
}

// The table of a grid, to take it over: grid() gives only a read-only one.
GridTable &tableOf(AnalysisResults &results, ResultGrid grid)
{
    return const_cast<GridTable &>(std::as_const(results).grid(grid));
}

// The height of a grid that shows these rows without scrolling down, with
// room for the horizontal scroll bar when the columns are wider than the grid
// (big text in a narrow column of the dashboard).
int heightOfAllRows(const ResultGridView &view, qsizetype rows)
{
    const QScrollBar *across = view.horizontalScrollBar();
    return view.horizontalHeader()->height()
        + int(rows) * view.verticalHeader()->defaultSectionSize() + 2 * view.frameWidth()
        + (across->maximum() > 0 ? across->sizeHint().height() : 0);
}

// The grids that show all their rows.
constexpr ResultGrid fullHeightGrids[]
    = {ResultGrid::Stats, ResultGrid::IntlCalls, ResultGrid::TopOutgoingCallers,
       ResultGrid::TopIncomingCallers};

} // namespace

ResultDisplay::ResultDisplay(Ui::TF_MainForm &ui, QObject *parent)
    : QObject(parent)
    , m_ui(ui)
{
    for (size_t k = 0; k < gridCount; ++k) {
        const ResultGrid grid = dashboardGrids[k];
        auto *model = new GridTableModel(this);
        setUpResultGrid(*model, resultGridName(grid));
        model->setTable(designTable(grid));
        m_models[k] = model;
        view(grid)->setModel(model);
    }
    m_ui.Chart_Stats->setLabelWords(WordCells::All);
    m_ui.Chart_Intl_Calls->setLabelWords(WordCells::All);
    m_ui.Chart_Top_Outgoing_Callers->setLabelWords(WordCells::LastOnly);
    m_ui.Chart_Top_Incoming_Callers->setLabelWords(WordCells::LastOnly);
    m_ui.Chart_Days->setBarChart(directionBarChart(QStringLiteral("Series"), false));
    m_ui.Chart_Hours->setBarChart(directionBarChart(QStringLiteral("BarSeries"), false));
    // The horizontal scroll bar comes and goes with the width of the columns.
    for (const ResultGrid grid : fullHeightGrids) {
        connect(view(grid)->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
                &ResultDisplay::fitGridHeights);
    }
    fitGridHeights();
    retranslate();
    // A timer of no delay: the event loop handles input and paints between parts.
    m_nextPart.setInterval(0);
    connect(&m_nextPart, &QTimer::timeout, this, &ResultDisplay::showNextPart);
}

size_t ResultDisplay::indexOf(ResultGrid grid)
{
    return size_t(std::find(std::begin(dashboardGrids), std::end(dashboardGrids), grid)
                  - std::begin(dashboardGrids));
}

GridTableModel &ResultDisplay::model(ResultGrid grid) const
{
    return *m_models[indexOf(grid)];
}

ResultGridView *ResultDisplay::view(ResultGrid grid) const
{
    switch (grid) {
    case ResultGrid::Stats:
        return m_ui.HG_Stats;
    case ResultGrid::TopOutgoingCallers:
        return m_ui.HG_Top_Outgoing_Callers;
    case ResultGrid::TopIncomingCallers:
        return m_ui.HG_Top_Incoming_Callers;
    case ResultGrid::IntlCalls:
        return m_ui.HG_Intl_Calls;
    case ResultGrid::IntlOutgoingCountries:
        return m_ui.HG_Intl_Outgoing_Countries;
    case ResultGrid::IntlIncomingCountries:
        return m_ui.HG_Intl_Incoming_Countries;
    case ResultGrid::Missed:
        return m_ui.HG_Missed;
    case ResultGrid::TopDuration:
        return m_ui.HG_Top_Duration;
    case ResultGrid::Details:
        return m_ui.HG_Details;
    }
    Q_UNREACHABLE();
}

qsizetype ResultDisplay::unscrolledRows(ResultGrid grid) const
{
    return std::min(model(grid).table().rowCount(), maxUnscrolledRows);
}

void ResultDisplay::show(std::shared_ptr<AnalysisResults> results)
{
    m_showing = std::move(results);
    m_parts.clear();
    // The small grids together, the large lists and the pies one by one:
    // each part costs a few milliseconds even for a year of calls.
    m_parts.emplace_back([this](AnalysisResults &results) {
        for (const ResultGrid grid : dashboardGrids) {
            if (grid != ResultGrid::Missed && grid != ResultGrid::Details)
                showGrid(grid, results);
        }
    });
    for (const ResultGrid grid : {ResultGrid::Missed, ResultGrid::Details})
        m_parts.emplace_back([this, grid](AnalysisResults &results) { showGrid(grid, results); });
    for (const auto &[chart, pie] :
         {std::pair {m_ui.Chart_Stats, &AnalysisResults::Chart_Stats},
          {m_ui.Chart_Top_Outgoing_Callers, &AnalysisResults::Chart_Top_Outgoing_Callers},
          {m_ui.Chart_Top_Incoming_Callers, &AnalysisResults::Chart_Top_Incoming_Callers},
          {m_ui.Chart_Intl_Calls, &AnalysisResults::Chart_Intl_Calls},
          {m_ui.Chart_Intl_Outgoing_Countries, &AnalysisResults::Chart_Intl_Outgoing_Countries},
          {m_ui.Chart_Intl_Incoming_Countries, &AnalysisResults::Chart_Intl_Incoming_Countries}}) {
        m_parts.emplace_back(
            [chart, pie](AnalysisResults &results) { chart->setPie(results.*pie); });
    }
    m_parts.emplace_back([this](AnalysisResults &results) {
        m_ui.Chart_Days->setBarChart(std::move(results.Chart_Days));
        m_ui.Chart_Hours->setBarChart(std::move(results.Chart_Hours));
    });
    m_parts.emplace_back([this](AnalysisResults &results) { showFigures(results); });
    m_nextPart.start();
}

void ResultDisplay::showNextPart()
{
    if (m_parts.empty() || !m_showing) {
        m_nextPart.stop();
        return;
    }
    const auto part = std::move(m_parts.front());
    m_parts.pop_front();
    part(*m_showing);
    if (m_parts.empty()) {
        m_nextPart.stop();
        m_showing.reset();
        emit shown();
    }
}

void ResultDisplay::showGrid(ResultGrid grid, AnalysisResults &results)
{
    model(grid).setTable(std::move(tableOf(results, grid)));
    view(grid)->setVisible(!results.hiddenGrids.testFlag(grid));
}

void ResultDisplay::showFigures(const AnalysisResults &results)
{
    m_records = results.records;
    m_detailsListed = results.detailsListed;
    m_missedListed = results.missedListed;
    m_topDuration = results.topDuration;
    fitGridHeights();
    retranslate();
}

void ResultDisplay::fitGridHeights()
{
    for (const ResultGrid grid : fullHeightGrids) {
        ResultGridView *shown = view(grid);
        shown->setFixedHeight(heightOfAllRows(*shown, unscrolledRows(grid)));
    }
    for (const ResultGrid grid :
         {ResultGrid::IntlOutgoingCountries, ResultGrid::IntlIncomingCountries})
        view(grid)->setFixedHeight(SectionHeights::countriesGrid(unscrolledRows(grid)));
}

void ResultDisplay::setTopDuration(const QString &topDuration)
{
    m_topDuration = topDuration;
    m_ui.L_Top_Duration->setText(ResultTexts::topDuration(m_topDuration));
}

void ResultDisplay::retranslate()
{
    m_ui.L_Records->setText(m_records ? ResultTexts::records(*m_records) : QString());
    m_ui.L_Details->setText(ResultTexts::details(m_detailsListed));
    m_ui.L_Missed->setText(ResultTexts::missed(m_missedListed));
    m_ui.L_Top_Duration->setText(ResultTexts::topDuration(m_topDuration));
}
