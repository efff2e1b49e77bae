/*
 * Fills the result pages' grids and charts. The constructor gives each dashboard grid a model
 * holding its design table, creates the follow-up and by-extension list models, and sets empty bar
 * charts. show() splits a run's results into queued parts. A zero-interval timer runs one part on
 * each pass of the event loop until the queue is empty, then releases the results and emits
 * shown(). Most parts move their tables or series out of the results rather than copying them.
 * m_models is indexed in the order of dashboardGrids.
 */
#include "windows/resultdisplay.h"

#include "analysis/dayhourtables.h"
#include "analysis/resulttexts.h"
#include "analysis/resultwords.h"
#include "components/barchartcontrol.h"
#include "components/gridtablemodel.h"
#include "components/piechartcontrol.h"
#include "components/resultgridview.h"
#include "components/resultviewsetup.h"
#include "windows/byextensionpage.h"
#include "windows/countriespage.h"
#include "windows/dashboardpage.h"
#include "windows/detailspage.h"
#include "windows/followuppage.h"
#include "windows/topdurationpage.h"

#include <QLabel>

#include <algorithm>

namespace {

// A grid as the window shows it before the first run.
GridTable designTable(ResultGrid grid)
{
    // Each grid gets the captions of its kind. The statistics list the three directions and a
    // total row. The destinations get one row per destination. Every other grid gets a single
    // empty row.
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
    // results is a non-const object, so the table that the const grid() accessor exposes may be
    // moved from. showGrid relies on this to take the table over without a copy.
    return const_cast<GridTable &>(std::as_const(results).grid(grid));
}

} // namespace

ResultDisplay::ResultDisplay(const ResultPages &pages, QObject *parent)
    : QObject(parent)
    , m_pages(pages)
{
    // The models are stored in the order of dashboardGrids, which is the order indexOf uses to
    // find a grid's model.
    for (size_t k = 0; k < gridCount; ++k) {
        const ResultGrid grid = dashboardGrids[k];
        auto *model = new GridTableModel(this);
        setUpResultGrid(*model, resultGridName(grid));
        model->setTable(designTable(grid));
        m_models[k] = model;
        view(grid)->setModel(model);
    }
    // The two lists start with their captions and no rows, unlike the dashboard grids' design
    // tables.
    const auto listModel = [this](const QString &name, const QStringList &captions) {
        auto *model = new GridTableModel(this);
        setUpResultGrid(*model, name);
        model->setTable(GridTable(captions));
        return model;
    };
    m_followUp = listModel(QStringLiteral("HG_Follow_Up"), ResultWords::followUpHeader());
    m_pages.followUp.setModel(*m_followUp);
    m_byExtension = listModel(QStringLiteral("HG_By_Extension"), ResultWords::byExtensionHeader());
    m_pages.byExtension.setModel(*m_byExtension);
    pie(ResultGrid::Stats)->setLabelWords(WordCells::All);
    pie(ResultGrid::IntlCalls)->setLabelWords(WordCells::All);
    pie(ResultGrid::TopOutgoingCallers)->setLabelWords(WordCells::LastOnly);
    pie(ResultGrid::TopIncomingCallers)->setLabelWords(WordCells::LastOnly);
    m_pages.dayChart.setBarChart(directionBarChart(QStringLiteral("Series"), false));
    m_pages.hourChart.setBarChart(directionBarChart(QStringLiteral("BarSeries"), false));
    // m_records has no value yet, so this leaves the status line empty.
    retranslate();
    // A timer of no delay: the event loop handles input and paints between parts.
    m_nextPart.setInterval(0);
    connect(&m_nextPart, &QTimer::timeout, this, &ResultDisplay::showNextPart);
}

size_t ResultDisplay::indexOf(ResultGrid grid)
{
    // A grid that is not in dashboardGrids gives gridCount, which is past the end of m_models, so
    // model() may only be asked for dashboard grids.
    return size_t(std::find(std::begin(dashboardGrids), std::end(dashboardGrids), grid)
                  - std::begin(dashboardGrids));
}

GridTableModel &ResultDisplay::model(ResultGrid grid) const
{
    return *m_models[indexOf(grid)];
}

ResultGridView *ResultDisplay::view(ResultGrid grid) const
{
    // The countries, top-duration and details grids are on their own pages. Every other grid is on
    // the dashboard.
    switch (grid) {
    case ResultGrid::IntlOutgoingCountries:
    case ResultGrid::IntlIncomingCountries:
        return m_pages.countries.grid(grid);
    case ResultGrid::TopDuration:
        return m_pages.topDuration.grid();
    case ResultGrid::Details:
        return m_pages.details.grid();
    default:
        return m_pages.dashboard.grid(grid);
    }
}

ResultGridView *ResultDisplay::followUpView() const
{
    return m_pages.followUp.grid();
}

ResultGridView *ResultDisplay::byExtensionView() const
{
    return m_pages.byExtension.grid();
}

PieChartControl *ResultDisplay::pie(ResultGrid grid) const
{
    // The dashboard is asked first. A grid without a pie there goes to the countries page, which
    // may also return null.
    if (PieChartControl *onDashboard = m_pages.dashboard.pie(grid))
        return onDashboard;
    return m_pages.countries.pie(grid);
}

void ResultDisplay::show(std::shared_ptr<AnalysisResults> results)
{
    // A show() that arrives while an earlier one is still in progress replaces its results and
    // clears its pending parts. Only one shown() then follows, after the new run's last part.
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
    // The missed and details lists are the largest, so each of them is a part of its own.
    for (const ResultGrid grid : {ResultGrid::Missed, ResultGrid::Details})
        m_parts.emplace_back([this, grid](AnalysisResults &results) { showGrid(grid, results); });
    for (const auto &[grid, series] :
         {std::pair {ResultGrid::Stats, &AnalysisResults::Chart_Stats},
          {ResultGrid::TopOutgoingCallers, &AnalysisResults::Chart_Top_Outgoing_Callers},
          {ResultGrid::TopIncomingCallers, &AnalysisResults::Chart_Top_Incoming_Callers},
          {ResultGrid::IntlCalls, &AnalysisResults::Chart_Intl_Calls},
          {ResultGrid::IntlOutgoingCountries, &AnalysisResults::Chart_Intl_Outgoing_Countries},
          {ResultGrid::IntlIncomingCountries, &AnalysisResults::Chart_Intl_Incoming_Countries}}) {
        // The pie is looked up when the part is queued. The member pointer picks each pie's
        // series, so one lambda serves all six pies.
        m_parts.emplace_back([chart = pie(grid), series](AnalysisResults &results) {
            chart->setPie(results.*series);
        });
    }
    m_parts.emplace_back([this](AnalysisResults &results) {
        // The day and hour series are moved out, so the results no longer hold them after this
        // part.
        m_pages.dayChart.setBarChart(std::move(results.Chart_Days));
        m_pages.hourChart.setBarChart(std::move(results.Chart_Hours));
    });
    m_parts.emplace_back([this](AnalysisResults &results) {
        // results.followUp is passed without std::move, because showFigures, the last part, reads
        // its summary afterwards.
        m_followUp->setTable(followUpList(results.followUp));
        m_byExtension->setTable(std::move(results.HG_By_Extension));
        m_pages.byExtension.chart()->setBarChart(std::move(results.Chart_Answer_Rate));
    });
    // Queued last, so the captions and the status line change only after every grid and chart
    // shows the new run.
    m_parts.emplace_back([this](AnalysisResults &results) { showFigures(results); });
    m_nextPart.start();
}

void ResultDisplay::showNextPart()
{
    // A tick with nothing queued, or with no results held, only stops the timer.
    if (m_parts.empty() || !m_showing) {
        m_nextPart.stop();
        return;
    }
    // The part is taken off the front of the queue before it runs.
    const auto part = std::move(m_parts.front());
    m_parts.pop_front();
    part(*m_showing);
    // After the last part, the results are released and shown() is emitted. Stopping the timer
    // keeps it from firing on an empty queue.
    if (m_parts.empty()) {
        m_nextPart.stop();
        m_showing.reset();
        emit shown();
    }
}

void ResultDisplay::showGrid(ResultGrid grid, AnalysisResults &results)
{
    model(grid).setTable(std::move(tableOf(results, grid)));
    // Visibility is set on every show, so a grid that one run hid becomes visible again with a
    // later run that does not hide it.
    view(grid)->setVisible(!results.hiddenGrids.testFlag(grid));
}

void ResultDisplay::showFigures(const AnalysisResults &results)
{
    // m_records keeps the totals, so retranslate can write the status line in another language
    // after the results are gone.
    m_records = results.records;
    m_pages.details.setDetailsListed(results.detailsListed);
    m_pages.dashboard.setMissedListed(results.missedListed);
    // The follow-up is complete once the run has ended.
    const std::optional<FollowUpSummary> followUp
        = results.missedListed ? std::optional(results.followUp.summary) : std::nullopt;
    // The dashboard and the follow-up page get the same summary. Both get nullopt when the missed
    // list was not made.
    m_pages.dashboard.setFollowUpSummary(followUp);
    m_pages.followUp.setSummary(followUp);
    retranslate();
}

void ResultDisplay::retranslate()
{
    // With no totals yet, the status line is cleared.
    m_pages.records.setText(m_records ? ResultTexts::records(*m_records) : QString());
}
