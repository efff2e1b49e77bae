#pragma once

#include <QString>

class GridTableModel;
class PieChartControl;

// Sets a model up for the result grid of this component name: which cells
// hold words of the results, how the details-shaped grids sort and search,
// and where their sort marker stands at first. HG_Calls is the drill-down
// window's copy of details rows, whose Date and Time sort each on their own.
void setUpResultGrid(GridTableModel &model, const QString &gridName);

// Sets a pie up for the chart of this component name: which of its slice
// labels are words of the results.
void setUpResultPie(PieChartControl &pie, const QString &chartName);
