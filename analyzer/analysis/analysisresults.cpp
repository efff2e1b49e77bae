/*
 * Maps each dashboard grid to its component name and to its table inside AnalysisResults through
 * one lookup array, so a ResultGrid's name and table always come from the same entry.
 * resultGridName and AnalysisResults::grid both search that array. pies and barCharts instead pair
 * their chart members with names directly, in dashboard order.
 */
#include "analysis/analysisresults.h"

#include <algorithm>
#include <iterator>

namespace {

struct GridMember
{
    ResultGrid grid;
    const char *name;
    // Pointer to member, applied to a given AnalysisResults object by grid() through this->*.
    GridTable AnalysisResults::*table;
};

constexpr GridMember gridMembers[] = {
    {ResultGrid::Stats, "HG_Stats", &AnalysisResults::HG_Stats},
    {ResultGrid::TopOutgoingCallers, "HG_Top_Outgoing_Callers",
     &AnalysisResults::HG_Top_Outgoing_Callers},
    {ResultGrid::TopIncomingCallers, "HG_Top_Incoming_Callers",
     &AnalysisResults::HG_Top_Incoming_Callers},
    {ResultGrid::IntlCalls, "HG_Intl_Calls", &AnalysisResults::HG_Intl_Calls},
    {ResultGrid::IntlOutgoingCountries, "HG_Intl_Outgoing_Countries",
     &AnalysisResults::HG_Intl_Outgoing_Countries},
    {ResultGrid::IntlIncomingCountries, "HG_Intl_Incoming_Countries",
     &AnalysisResults::HG_Intl_Incoming_Countries},
    {ResultGrid::Missed, "HG_Missed", &AnalysisResults::HG_Missed},
    {ResultGrid::TopDuration, "HG_Top_Duration", &AnalysisResults::HG_Top_Duration},
    {ResultGrid::Details, "HG_Details", &AnalysisResults::HG_Details},
};

// Linear search over the nine entries. The argument must be one single enumerator listed there,
// not a combination of ResultGrids flags such as Stats | Missed.
const GridMember &memberOf(ResultGrid grid)
{
    return *std::find_if(std::begin(gridMembers), std::end(gridMembers),
                         [grid](const GridMember &member) { return member.grid == grid; });
}

} // namespace

QString resultGridName(ResultGrid grid)
{
    return QLatin1String(memberOf(grid).name);
}

const GridTable &AnalysisResults::grid(ResultGrid which) const
{
    return this->*memberOf(which).table;
}

QList<std::pair<QString, const PieSeries *>> AnalysisResults::pies() const
{
    // The pointers address this object's own members, so they remain valid only as long as it
    // does.
    return {{QStringLiteral("Chart_Stats"), &Chart_Stats},
            {QStringLiteral("Chart_Top_Outgoing_Callers"), &Chart_Top_Outgoing_Callers},
            {QStringLiteral("Chart_Top_Incoming_Callers"), &Chart_Top_Incoming_Callers},
            {QStringLiteral("Chart_Intl_Calls"), &Chart_Intl_Calls},
            {QStringLiteral("Chart_Intl_Outgoing_Countries"), &Chart_Intl_Outgoing_Countries},
            {QStringLiteral("Chart_Intl_Incoming_Countries"), &Chart_Intl_Incoming_Countries}};
}

QList<std::pair<QString, const BarChart *>> AnalysisResults::barCharts() const
{
    return {{QStringLiteral("Chart_Days"), &Chart_Days},
            {QStringLiteral("Chart_Hours"), &Chart_Hours}};
}
