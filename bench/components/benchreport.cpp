/*
 * Sets up what every component benchmark shares: the data module, the period and the analysis
 * settings. It runs a benchmark inside a QApplication and then reports the process's peak memory.
 */
#include "components/benchreport.h"

#include "shared/failure.h"

#include <QApplication>

#include <sys/resource.h>

// Member initialisers run first, so data is built from argument 1 before the count is checked;
// arguments.value returns an empty string when that argument is absent.
BenchReport::BenchReport(const QStringList &arguments)
    : data(DataLocation::ofRunningProgram(ProgramRole::Analyzer, arguments.value(1)))
{
    if (arguments.size() != 4)
        throw Failure(QStringLiteral("Usage: %1 DATA_DIR FROM TO").arg(arguments.value(0)));
    // The data module is opened only after the argument count passes.
    data.DataModuleCreate();
    filter.dateFrom = QDate::fromString(arguments[2], Qt::ISODate);
    filter.dateTo = QDate::fromString(arguments[3], Qt::ISODate);
    if (!filter.dateFrom.isValid() || !filter.dateTo.isValid())
        throw Failure(QStringLiteral("FROM and TO are dates of the form yyyy-mm-dd."));
    // Settings come from the parameters table and the log connection, loaded the way the analyzer
    // loads them.
    settings = loadAnalysisSettings(data.T_Params(), data.Conn_Logs());
}

int runBenchmark(int argc, char *argv[],
                 const std::function<void(BenchReport &report, QTextStream &out)> &benchmark)
{
    // A widgets application, since a benchmark may show a grid.
    QApplication app(argc, argv);
    QTextStream out(stdout);
    try {
        BenchReport report(QCoreApplication::arguments());
        benchmark(report, out);
        // Printed only when the benchmark finishes without a Failure.
        out << "peak resident memory:      " << peakResidentMegabytes() << " MB\n";
        return 0;
    } catch (const Failure &failure) {
        out << failure.text() << '\n';
        return 1;
    }
}

long peakResidentMegabytes()
{
    // Zeroed first, so a failing getrusage reports 0. ru_maxrss is treated as kilobytes and
    // divided by 1024.
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}
