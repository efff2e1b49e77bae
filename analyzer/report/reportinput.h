#pragma once

#include "analysis/analysisresults.h"
#include "analysis/chartseries.h"
#include "analysis/gridtable.h"
#include "analysis/reportfilter.h"

#include <QDate>
#include <QList>
#include <QString>

// A bar chart as the window shows it: a series hidden by a click on its
// legend entry stays hidden in the picture.
struct ReportBarChart
{
    BarChart bars;
    QList<bool> shown; // per series; a series without an entry is shown
};

// What a report is made of: what the main window shows at the moment the
// report is generated, as data. The tables are in the order the window shows
// them (a sort by a heading click shows in the report), the charts are their
// series, and the filter is what the filter bar holds. The window fills it,
// and so does the command-line tool from a run; the report never reads a
// widget.
struct ReportInput
{
    // The period of the date pickers E_Date_From and E_Date_To.
    QDate dateFrom;
    QDate dateTo;
    // The site of CB_Site; empty for every site.
    QString site;
    // The text of E_User, printed whatever the phone selection.
    QString phones;

    GridTable HG_Stats;
    GridTable HG_Intl_Calls;
    GridTable HG_Intl_Outgoing_Countries;
    GridTable HG_Intl_Incoming_Countries;
    GridTable HG_Top_Outgoing_Callers;
    GridTable HG_Missed;
    GridTable HG_Top_Duration;
    GridTable HG_Details;
    GridTable HG_Follow_Up; // unreturned, then returned
    GridTable HG_By_Extension;

    PieSeries Chart_Stats;
    PieSeries Chart_Intl_Calls;
    ReportBarChart Chart_Days;
    ReportBarChart Chart_Hours;
};

// The input of the report of a run, its tables and series moved out of the
// results: a million details rows are not copied.
ReportInput reportInputOf(AnalysisResults &&results, const ReportFilter &filter);
