#pragma once

#include "analysis/analysisresults.h"

#include <QIODevice>

// Writes the results as one JSON object keyed by component name: a grid is
// an array of rows of cell texts, header row first; a label the text that
// ResultTexts makes of it; a bar chart an object of series names to arrays
// of [x, y, label]; a pie an object of its series to an array of [value,
// label]. "Heights" holds the panel and grid heights that the grids' row
// counts give. Throws Failure with the device's error.
void writeResultsJson(const AnalysisResults &results, QIODevice &device);
