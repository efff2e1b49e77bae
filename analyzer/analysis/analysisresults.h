#pragma once

#include "analysis/chartseries.h"
#include "analysis/gridtable.h"

#include <QMap>
#include <QSet>
#include <QString>

// Everything a report run computes, under the names of the dashboard's
// components. A window only shows it.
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

    QString L_Records;
    QString L_Details;
    QString L_Missed;
    QString L_Top_Duration;

    PieSeries Chart_Stats;
    PieSeries Chart_Top_Outgoing_Callers;
    PieSeries Chart_Top_Incoming_Callers;
    PieSeries Chart_Intl_Calls;
    PieSeries Chart_Intl_Outgoing_Countries;
    PieSeries Chart_Intl_Incoming_Countries;
    BarChart Chart_Days;
    BarChart Chart_Hours;

    // Heights in pixels the run gives to section panels and grids, by name:
    // P_Top_Outgoing_Callers, P_Top_Incoming_Callers, P_Missed,
    // HG_Intl_Outgoing_Countries, HG_Intl_Incoming_Countries.
    QMap<QString, int> heights;
    // Grids the run hid and did not show again: all of the lists while it
    // runs, and those not yet finished when it failed.
    QSet<QString> hiddenGrids;
    // Why the run stopped; empty when it ran to its end.
    QString error;
    // The run was asked to stop before its end; the results are incomplete.
    bool cancelled = false;

    bool succeeded() const { return error.isEmpty(); }

    // The grids, pies and bar charts by component name, in dashboard order.
    QList<std::pair<QString, const GridTable *>> grids() const;
    QList<std::pair<QString, const PieSeries *>> pies() const;
    QList<std::pair<QString, const BarChart *>> barCharts() const;
    QList<std::pair<QString, QString>> labels() const;
};

// The captions of a details or longest-calls table.
QStringList detailsHeader();
// The column names of the details export file.
QStringList detailsExportNames();
