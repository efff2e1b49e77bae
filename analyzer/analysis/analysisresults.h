#pragma once

#include "analysis/chartseries.h"
#include "analysis/followup.h"
#include "analysis/gridtable.h"

#include <QFlags>
#include <QList>
#include <QString>

#include <optional>

// The result grids of the dashboard.
enum class ResultGrid : quint16 {
    Stats = 0x001,
    TopOutgoingCallers = 0x002,
    TopIncomingCallers = 0x004,
    IntlCalls = 0x008,
    IntlOutgoingCountries = 0x010,
    IntlIncomingCountries = 0x020,
    Missed = 0x040,
    TopDuration = 0x080,
    Details = 0x100,
};
Q_DECLARE_FLAGS(ResultGrids, ResultGrid)
Q_DECLARE_OPERATORS_FOR_FLAGS(ResultGrids)

// Every result grid, in dashboard order.
inline constexpr ResultGrid dashboardGrids[]
    = {ResultGrid::Stats,     ResultGrid::TopOutgoingCallers,    ResultGrid::TopIncomingCallers,
       ResultGrid::IntlCalls, ResultGrid::IntlOutgoingCountries, ResultGrid::IntlIncomingCountries,
       ResultGrid::Missed,    ResultGrid::TopDuration,           ResultGrid::Details};

// The component name of a grid: "HG_Details" for ResultGrid::Details.
QString resultGridName(ResultGrid grid);

// The figures the status line L_Records is made of.
struct RecordTotals
{
    qint64 incoming = 0;
    qint64 outgoing = 0;
    qint64 internal = 0;
    qint64 seconds = 0; // of all calls
    qint64 rings = 0; // the ring times of all calls added up
    qint64 calls() const { return incoming + outgoing + internal; }
};

// Everything a report run computes, under the names of the dashboard's
// components: tables of texts, series, and the figures the captions are
// made of (ResultTexts makes the captions). A window only shows it.
struct AnalysisResults
{
    GridTable HG_Details;
    GridTable HG_Stats;
    GridTable HG_Top_Outgoing_Callers;
    GridTable HG_Top_Incoming_Callers;
    GridTable HG_Top_Duration;
    GridTable HG_Intl_Calls;
    GridTable HG_Intl_Outgoing_Countries;
    GridTable HG_Intl_Incoming_Countries;
    GridTable HG_Missed;

    // L_Records, once the statistics are filled.
    std::optional<RecordTotals> records;
    // L_Details: the records listed, once the call pass has ended.
    std::optional<qsizetype> detailsListed;
    // L_Missed: the missed calls listed, once the run has ended.
    std::optional<qsizetype> missedListed;
    // L_Top_Duration: the Top_Duration parameter as stored.
    QString topDuration;

    PieSeries Chart_Stats;
    PieSeries Chart_Top_Outgoing_Callers;
    PieSeries Chart_Top_Incoming_Callers;
    PieSeries Chart_Intl_Calls;
    PieSeries Chart_Intl_Outgoing_Countries;
    PieSeries Chart_Intl_Incoming_Countries;
    BarChart Chart_Days;
    BarChart Chart_Hours;

    // The follow-up of the missed callers and the calls desk by desk, once
    // the run has ended.
    FollowUpResults followUp;
    GridTable HG_By_Extension;
    BarChart Chart_Answer_Rate;

    // Grids the run hid and did not show again: all of the lists while it
    // runs, and those not yet finished when it failed.
    ResultGrids hiddenGrids;
    // Why the run stopped; empty when it ran to its end.
    QString error;
    // The run was asked to stop before its end; the results are incomplete.
    bool cancelled = false;

    bool succeeded() const { return error.isEmpty(); }

    const GridTable &grid(ResultGrid which) const;
    // The pies and bar charts by component name, in dashboard order.
    QList<std::pair<QString, const PieSeries *>> pies() const;
    QList<std::pair<QString, const BarChart *>> barCharts() const;
};
