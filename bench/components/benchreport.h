#pragma once

#include "analysis/analysissettings.h"
#include "analysis/reportfilter.h"
#include "shared/datamod.h"

#include <QStringList>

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

// Largest resident memory of the process so far, in MB.
long peakResidentMegabytes();
