#pragma once

#include "analysis/analysisresults.h"
#include "analysis/analysissettings.h"
#include "analysis/reportfilter.h"

#include <QSqlDatabase>

// Computes the whole dashboard of a report filter from the Calls table of
// the call log. The records of the period are taken in the order they were
// stored. A record that cannot be read, or a failing statement, stops the
// run: the results keep what was computed, the lists not yet finished stay
// hidden and error tells why.
AnalysisResults runAnalysis(const ReportFilter &filter, const AnalysisSettings &settings,
                            const QSqlDatabase &callLog);
