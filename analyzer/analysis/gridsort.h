#pragma once

#include "analysis/gridtable.h"

#include <QtGlobal>

#include <vector>

enum class GridSortKey {
    Numeric, // the cell read as a whole number
    Text, // the cell, ignoring letter case in the collation of the user's locale, C included
    DateTime, // the text of column 1, a blank and the text of column 2
    // A summed duration ("2 days 03:04:05") or a percentage ("90.91 %") by
    // its value; a cell of neither form ("-", empty) before every value.
    Amount,
};

// The key of a details table column: Rings is numeric, Date and Time sort
// together, every other column is text.
GridSortKey detailsSortKey(int column);

// Rearranges the data rows (row 1 on) in the order that exchanging every
// pair i < j whose keys are out of order, i ascending then j ascending,
// would give, ties included, in O(n log n). The collation is QLocale()'s.
void sortGridRows(GridTable &grid, int column, GridSortKey key, Qt::SortOrder order);

// The order of that exchange loop for rows with these ranks, equal ranks
// standing for equal keys: position k of the result holds the original index
// of the row that ends there.
std::vector<qsizetype> exchangeSortOrder(const std::vector<qint64> &ranks, Qt::SortOrder order);
