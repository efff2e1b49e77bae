/*
 * Gathers a run's results and the filter's range, site and phones into one report input. Every
 * result table is moved, not copied, so the results' tables are left moved-from after the call.
 */
#include "report/reportinput.h"

ReportInput reportInputOf(AnalysisResults &&results, const ReportFilter &filter)
{
    ReportInput input;
    input.dateFrom = filter.dateFrom;
    input.dateTo = filter.dateTo;
    input.site = filter.site;
    // Only a single phone selection keeps its patterns; otherwise phones stay empty, and the
    // filter line shows nothing.
    if (filter.phones == PhoneSelection::Single)
        input.phones = filter.phonePatterns;
    input.HG_Stats = std::move(results.HG_Stats);
    input.HG_Intl_Calls = std::move(results.HG_Intl_Calls);
    input.HG_Intl_Outgoing_Countries = std::move(results.HG_Intl_Outgoing_Countries);
    input.HG_Intl_Incoming_Countries = std::move(results.HG_Intl_Incoming_Countries);
    input.HG_Top_Outgoing_Callers = std::move(results.HG_Top_Outgoing_Callers);
    input.HG_Missed = std::move(results.HG_Missed);
    input.HG_Top_Duration = std::move(results.HG_Top_Duration);
    input.HG_Details = std::move(results.HG_Details);
    // The follow-up list is built by followUpList from results.followUp rather than moved.
    input.HG_Follow_Up = followUpList(results.followUp);
    input.HG_By_Extension = std::move(results.HG_By_Extension);
    input.Chart_Stats = std::move(results.Chart_Stats);
    input.Chart_Intl_Calls = std::move(results.Chart_Intl_Calls);
    // The day and hour series fill only the bars of their charts; the charts' other members keep
    // their defaults.
    input.Chart_Days.bars = std::move(results.Chart_Days);
    input.Chart_Hours.bars = std::move(results.Chart_Hours);
    return input;
}
