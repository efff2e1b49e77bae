#pragma once

#include "analysis/analysisresults.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class BarChartControl;
class ByExtensionPage;
class FollowUpPage;
class CountriesPage;
class DashboardPage;
class DetailsPage;
class GridTableModel;
class PieChartControl;
class QLabel;
class ResultGridView;
class TopDurationPage;

// Where the main window shows a run's results: the pages of its tables, the
// charts by day and by hour, and the status line.
struct ResultPages
{
    DashboardPage &dashboard;
    CountriesPage &countries;
    TopDurationPage &topDuration;
    DetailsPage &details;
    FollowUpPage &followUp;
    ByExtensionPage &byExtension;
    BarChartControl &dayChart;
    BarChartControl &hourChart;
    QLabel &records;
};

// What the main window shows of a report run: the result grids, the pie and
// bar charts, and the captions made of the run's figures. Tables and series
// are taken over from the results, never copied; the captions are made when
// they are shown, so a language switch rewrites them without a new run.
// A year's results are shown in steps, one grid or chart at a time with the
// event loop running in between, so the window never stalls for long.
class ResultDisplay : public QObject
{
    Q_OBJECT

public:
    // Gives the grids and charts of the pages their design state: the
    // captions, the row titles of the statistics and destinations, one empty
    // row in the lists, empty charts.
    ResultDisplay(const ResultPages &pages, QObject *parent);

    // Shows the results of a run in place of the ones before, then emits
    // shown(). A grid that the run left hidden (a run that failed midway)
    // stays hidden until a run shows it again.
    void show(std::shared_ptr<AnalysisResults> results);

    GridTableModel &model(ResultGrid grid) const;
    // The lists of the follow-up and by-extension pages.
    GridTableModel &followUpModel() const { return *m_followUp; }
    GridTableModel &byExtensionModel() const { return *m_byExtension; }
    ResultGridView *view(ResultGrid grid) const;
    ResultGridView *followUpView() const;
    ResultGridView *byExtensionView() const;
    // The pie below or beside a grid; null for the grids without one.
    PieChartControl *pie(ResultGrid grid) const;

    // Writes the status line again, in the language in use.
    void retranslate();

signals:
    void shown();

private:
    void showNextPart();
    void showGrid(ResultGrid grid, AnalysisResults &results);
    void showFigures(const AnalysisResults &results);

    static constexpr size_t gridCount = std::size(dashboardGrids);
    static size_t indexOf(ResultGrid grid);

    ResultPages m_pages;
    std::array<GridTableModel *, gridCount> m_models {};
    GridTableModel *m_followUp;
    GridTableModel *m_byExtension;
    std::optional<RecordTotals> m_records;
    std::shared_ptr<AnalysisResults> m_showing;
    std::deque<std::function<void(AnalysisResults &)>> m_parts;
    QTimer m_nextPart;
};
