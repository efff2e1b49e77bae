#pragma once

#include "analysis/analysissettings.h"
#include "analysis/reportfilter.h"
#include "shared/datamod.h"

#include <QStringList>
#include <QTextStream>

#include <functional>

// The report a benchmark runs: its data directory and period from the
// arguments DATA_DIR FROM TO (yyyy-mm-dd), the settings as the analyzer
// reads them.
class BenchReport
{
public:
    // Throws Failure.
    explicit BenchReport(const QStringList &arguments);

    TF_DataMod data;
    ReportFilter filter;
    AnalysisSettings settings;
};

// Runs a benchmark of the report of the program's arguments in a widgets
// application on this thread, its figures printed on out; a failure ends it
// with its text and status 1.
int runBenchmark(int argc, char *argv[],
                 const std::function<void(BenchReport &report, QTextStream &out)> &benchmark);

// Largest resident memory of the process so far, in MB.
long peakResidentMegabytes();
