#pragma once

#include "analysis/analysisresults.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class GridTableModel;
class ResultGridView;

namespace Ui {
class TF_MainForm;
}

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
    // Gives the grids and charts of the form their design state: the
    // captions, the row titles of the statistics and destinations, one empty
    // row in the lists, empty charts.
    ResultDisplay(Ui::TF_MainForm &ui, QObject *parent);

    // Shows the results of a run in place of the ones before, then emits
    // shown(). A grid that the run left hidden (a run that failed midway)
    // stays hidden until a run shows it again.
    void show(std::shared_ptr<AnalysisResults> results);

    GridTableModel &model(ResultGrid grid) const;
    ResultGridView *view(ResultGrid grid) const;
    // The rows of a grid below its captions that its section shows at full
    // height: all of them up to maxUnscrolledRows. A longer list (the
    // missed calls of a year run to tens of thousands) scrolls inside its
    // grid, since a section of a million pixels is more than a layout holds.
    static constexpr qsizetype maxUnscrolledRows = 999;
    qsizetype unscrolledRows(ResultGrid grid) const;

    // The grids that show all their rows get the height of their rows: the
    // statistics, the destinations and the top callers, whose pie follows
    // 4 pixels below; the country grids take rows × 21 + 8 pixels.
    void fitGridHeights();

    // L_Top_Duration, of the Top_Duration parameter as held by the settings.
    void setTopDuration(const QString &topDuration);

    // Writes the captions made of figures again, in the language in use.
    void retranslate();

signals:
    void shown();

private:
    void showNextPart();
    void showGrid(ResultGrid grid, AnalysisResults &results);
    void showFigures(const AnalysisResults &results);

    static constexpr size_t gridCount = std::size(dashboardGrids);
    static size_t indexOf(ResultGrid grid);

    Ui::TF_MainForm &m_ui;
    std::array<GridTableModel *, gridCount> m_models {};
    std::optional<RecordTotals> m_records;
    std::optional<qsizetype> m_detailsListed;
    std::optional<qsizetype> m_missedListed;
    QString m_topDuration;
    std::shared_ptr<AnalysisResults> m_showing;
    std::deque<std::function<void(AnalysisResults &)>> m_parts;
    QTimer m_nextPart;
};
