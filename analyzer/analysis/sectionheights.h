#pragma once

#include <QtGlobal>

#include <algorithm>

// The pixel heights that the dashboard's sections and grids take from the
// number of rows their grids show below the captions. A window computes them
// when it shows a result, so they follow the grid it shows.
namespace SectionHeights {

inline constexpr int collapsed = 30;
inline constexpr int stats = 260;
inline constexpr int destinations = 240;

// P_Top_Outgoing_Callers and P_Top_Incoming_Callers; their pie chart sits
// 4 pixels below the grid.
constexpr int topCallersPanel(qsizetype gridRows)
{
    return int(gridRows * 21 + 181);
}

// P_Missed.
constexpr int missedPanel(qsizetype gridRows)
{
    return int(gridRows * 21 + 63);
}

// HG_Intl_Outgoing_Countries and HG_Intl_Incoming_Countries.
constexpr int countriesGrid(qsizetype gridRows)
{
    return int(gridRows * 21 + 29);
}

// P_Intl_Outgoing_Countries and P_Intl_Incoming_Countries expanded: 227,
// raised to 2 pixels below the grid when the grid, placed gridTop pixels
// from the top of the panel, reaches lower.
constexpr int countriesPanel(int gridTop, qsizetype gridRows)
{
    return std::max(227, gridTop + countriesGrid(gridRows) + 2);
}

} // namespace SectionHeights
