// Times the grid row sort on the details table of a whole period:
//     bench-sort DATA_DIR FROM TO
#include "analysis/analysisrun.h"
#include "analysis/gridsort.h"
#include "shared/datamod.h"
#include "shared/failure.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

// Sorts a copy, so every timing starts from the rows in analysis order rather than from the
// previous sort's result. The copy itself falls outside the timed span.
double secondsToSort(const GridTable &details, int column, Qt::SortOrder order)
{
    GridTable grid = details;
    QElapsedTimer timer;
    timer.start();
    sortGridRows(grid, column, detailsSortKey(column), order);
    return double(timer.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream out(stdout);
    // The program name plus exactly three arguments; anything else prints the usage and exits with
    // 2.
    if (arguments.size() != 4) {
        out << "Usage: bench-sort DATA_DIR FROM TO\n";
        return 2;
    }
    try {
        // Opens the analyzer's data in DATA_DIR. A Failure here or in the analysis ends the run
        // with the failure's text and status 1.
        TF_DataMod data(DataLocation::ofRunningProgram(ProgramRole::Analyzer, arguments[1]));
        data.DataModuleCreate();
        ReportFilter filter;
        filter.dateFrom = QDate::fromString(arguments[2], Qt::ISODate);
        filter.dateTo = QDate::fromString(arguments[3], Qt::ISODate);
        // The whole analysis runs once, untimed; only the sorts after it are measured.
        const AnalysisResults results = runAnalysis(
            filter, loadAnalysisSettings(data.T_Params(), data.Conn_Logs()), data.Conn_Logs());
        if (!results.succeeded())
            throw Failure(results.error);
        out << "details rows:             " << results.HG_Details.rowCount() << '\n';
        // Each entry gives a label, the details column and the order; caller, date and duration
        // are timed in both orders.
        const struct
        {
            const char *name;
            int column;
            Qt::SortOrder order;
        } sorts[] = {{"Call ID, ascending", 0, Qt::AscendingOrder},
                     {"Caller, ascending", 5, Qt::AscendingOrder},
                     {"Caller, descending", 5, Qt::DescendingOrder},
                     {"Date and time, asc.", 1, Qt::AscendingOrder},
                     {"Date and time, desc.", 1, Qt::DescendingOrder},
                     {"Rings, ascending", 3, Qt::AscendingOrder},
                     {"Direction, ascending", 4, Qt::AscendingOrder},
                     {"Dialed, ascending", 6, Qt::AscendingOrder},
                     {"Pick up, ascending", 7, Qt::AscendingOrder},
                     {"Duration, ascending", 8, Qt::AscendingOrder},
                     {"Duration, descending", 8, Qt::DescendingOrder}};
        for (const auto &sort : sorts) {
            // A field width of -22 left-aligns the label in 22 characters, so the timings line up
            // in one column.
            out << QStringLiteral("sort by %1").arg(QLatin1String(sort.name), -22) << ' '
                << QString::number(secondsToSort(results.HG_Details, sort.column, sort.order), 'f',
                                   2)
                << " s (goal < 1)\n";
            // Flushed after each sort, so each result shows while the next, possibly long, sort
            // runs.
            out.flush();
        }
        return 0;
    } catch (const Failure &failure) {
        out << failure.text() << '\n';
        return 1;
    }
}
