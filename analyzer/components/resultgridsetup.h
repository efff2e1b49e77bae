#pragma once

#include <QString>

class GridTableModel;

// Sets a model up for the result grid of this component name: which cells
// hold words of the results, how the details-shaped grids sort and search,
// and where their sort marker stands at first. HG_Calls is the drill-down
// window's copy of details rows, whose Date and Time sort each on their own.
void setUpResultGrid(GridTableModel &model, const QString &gridName);
