#include "analysis/analysisresults.h"

QString resultGridName(ResultGrid grid)
{
    switch (grid) {
    case ResultGrid::Stats:
        return QStringLiteral("HG_Stats");
    case ResultGrid::TopOutgoingCallers:
        return QStringLiteral("HG_Top_Outgoing_Callers");
    case ResultGrid::TopIncomingCallers:
        return QStringLiteral("HG_Top_Incoming_Callers");
    case ResultGrid::IntlCalls:
        return QStringLiteral("HG_Intl_Calls");
    case ResultGrid::IntlOutgoingCountries:
        return QStringLiteral("HG_Intl_Outgoing_Countries");
    case ResultGrid::IntlIncomingCountries:
        return QStringLiteral("HG_Intl_Incoming_Countries");
    case ResultGrid::Missed:
        return QStringLiteral("HG_Missed");
    case ResultGrid::TopDuration:
        return QStringLiteral("HG_Top_Duration");
    case ResultGrid::Details:
        return QStringLiteral("HG_Details");
    }
    Q_UNREACHABLE();
}

const GridTable &AnalysisResults::grid(ResultGrid which) const
{
    switch (which) {
    case ResultGrid::Stats:
        return HG_Stats;
    case ResultGrid::TopOutgoingCallers:
        return HG_Top_Outgoing_Callers;
    case ResultGrid::TopIncomingCallers:
        return HG_Top_Incoming_Callers;
    case ResultGrid::IntlCalls:
        return HG_Intl_Calls;
    case ResultGrid::IntlOutgoingCountries:
        return HG_Intl_Outgoing_Countries;
    case ResultGrid::IntlIncomingCountries:
        return HG_Intl_Incoming_Countries;
    case ResultGrid::Missed:
        return HG_Missed;
    case ResultGrid::TopDuration:
        return HG_Top_Duration;
    case ResultGrid::Details:
        return HG_Details;
    }
    Q_UNREACHABLE();
}

QList<std::pair<QString, const PieSeries *>> AnalysisResults::pies() const
{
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
