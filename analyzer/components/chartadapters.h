#pragma once

#include "analysis/chartseries.h"
#include "components/translatedwords.h"

#include <QColor>

#include <memory>

class QAbstractBarSeries;
class QPieSeries;

QColor seriesColour(const SeriesColour &colour);

// The label of a slice as a user reads it: translated where it is a word of
// the results.
QString pieSliceLabel(const PieSeries &pie, qsizetype index, WordCells labelWords);

// Puts the slices of a pie into a series, in order: the value, the label
// (as pieSliceLabel gives it, shown as plain text) and the slice's own colour
// when it has one; the other slices take the colours of the chart's theme.
void fillPieSeries(QPieSeries &series, const PieSeries &pie, WordCells labelWords);
// Gives the slices of a series filled from this pie their labels anew.
void relabelPieSeries(QPieSeries &series, const PieSeries &pie, WordCells labelWords);

// The bars of a chart: one bar set per series, with its translated title,
// its colour and one value per point, stacked or side by side.
std::unique_ptr<QAbstractBarSeries> createBarSeries(const BarChart &chart);
// Gives the bar sets of a series made from this chart their titles anew.
void retitleBarSets(QAbstractBarSeries &series, const BarChart &chart);
