#pragma once

#include "analysis/analysisresults.h"
#include "analysis/analysissettings.h"
#include "analysis/reportfilter.h"
#include "analysis/runcontrol.h"

#include <QSqlDatabase>

// Computes the whole dashboard of a report filter from the Calls table of
// the call log. The records of the period are taken in the order they were
// stored. A record that cannot be read, or a failing statement, stops the
// run: the results keep what was computed, the lists not yet finished stay
// hidden and error tells why. With a control, the run reports its progress
// to it and stops early, its results marked cancelled, when it is asked to.
AnalysisResults runAnalysis(const ReportFilter &filter, const AnalysisSettings &settings,
                            const QSqlDatabase &callLog, RunControl *control = nullptr);
