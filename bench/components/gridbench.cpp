// Times the details grid of a period on the screen: the model sorted by each
// column in both orders and the grid repainted (beside the library's row sort
// alone on a fresh copy of the same rows in the same order, which is most of
// it), page steps down the grid, and jumps to its last and first rows:
//     bench-grid DATA_DIR FROM TO
#include "analysis/analysisrun.h"
#include "analysis/gridsort.h"
#include "components/benchreport.h"
#include "components/gridtablemodel.h"
#include "components/resultviewsetup.h"
#include "components/resultgridview.h"
#include "shared/failure.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTextStream>

#include <algorithm>

namespace {

// Counts the paintings of a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_count;
        return QObject::eventFilter(watched, event);
    }

private:
    int m_count = 0;
};

// Seconds from starting the change until the grid has painted it.
template<typename Change> double secondsUntilPainted(const PaintCounter &painted, Change change)
{
    const int before = painted.count();
    QElapsedTimer timer;
    timer.start();
    change();
    while (painted.count() == before)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return double(timer.nsecsElapsed()) / 1e9;
}

QString milliseconds(double seconds)
{
    return QStringLiteral("%1 ms").arg(seconds * 1000, 0, 'f', 1);
}

QString median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return milliseconds(values[values.size() / 2]);
}

QString longest(const std::vector<double> &values)
{
    return milliseconds(*std::max_element(values.begin(), values.end()));
}

} // namespace

int main(int argc, char *argv[])
{
    return runBenchmark(argc, argv, [](BenchReport &report, QTextStream &out) {
        QElapsedTimer timer;
        timer.start();
        AnalysisResults results
            = runAnalysis(report.filter, report.settings, report.data.Conn_Logs());
        if (!results.succeeded())
            throw Failure(results.error);
        out << "report run:                " << milliseconds(double(timer.nsecsElapsed()) / 1e9)
            << '\n';

        GridTableModel model;
        setUpResultGrid(model, QStringLiteral("HG_Details"));
        ResultGridView view;
        view.setModel(&model);
        view.resize(1000, 700);
        view.show();
        const PaintCounter painted(view.viewport());
        const double shown
            = secondsUntilPainted(painted, [&] { model.setTable(std::move(results.HG_Details)); });
        out << "details rows:              " << model.rowCount() << '\n';
        out << "table given to the grid:   " << milliseconds(shown) << '\n';
        // A cell the user clicked: the sort keeps it on its row.
        view.setCurrentIndex(model.index(model.rowCount() / 2, 5));

        double slowestSort = 0;
        for (int column = 0; column < model.columnCount(); ++column) {
            for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
                // The library alone, from the same order of rows.
                GridTable rows = model.table();
                timer.start();
                sortGridRows(rows, column, detailsSortKey(column), order);
                const double library = double(timer.nsecsElapsed()) / 1e9;
                const double seconds
                    = secondsUntilPainted(painted, [&] { model.sort(column, order); });
                slowestSort = std::max(slowestSort, seconds);
                out << QStringLiteral("sort by %1 %2")
                           .arg(model.headerData(column, Qt::Horizontal).toString(), -9)
                           .arg(order == Qt::AscendingOrder ? QStringLiteral("asc: ")
                                                            : QStringLiteral("desc:"))
                    << "    " << milliseconds(seconds) << " (row sort alone "
                    << milliseconds(library) << ")\n";
                out.flush();
            }
        }
        out << "slowest sort and repaint:  " << milliseconds(slowestSort) << " (goal < 1500 ms)\n";

        QScrollBar *scroll = view.verticalScrollBar();
        const auto pageSteps = [&](int count) {
            std::vector<double> seconds;
            for (int step = 0; step < count; ++step)
                seconds.push_back(secondsUntilPainted(
                    painted, [&] { scroll->triggerAction(QAbstractSlider::SliderPageStepAdd); }));
            return seconds;
        };
        scroll->setValue(0);
        QCoreApplication::processEvents();
        const std::vector<double> topSteps = pageSteps(200);
        out << "page down at the top:      median " << median(topSteps) << ", longest "
            << longest(topSteps) << '\n';
        const double toLast = secondsUntilPainted(painted, [&] { view.scrollToBottom(); });
        out << "jump to the last row:      " << milliseconds(toLast) << '\n';
        scroll->setValue(scroll->maximum() / 2);
        QCoreApplication::processEvents();
        const std::vector<double> middleSteps = pageSteps(200);
        out << "page down in the middle:   median " << median(middleSteps) << ", longest "
            << longest(middleSteps) << '\n';
        const double toFirst = secondsUntilPainted(painted, [&] { view.scrollToTop(); });
        out << "jump to the first row:     " << milliseconds(toFirst) << '\n';
    });
}
