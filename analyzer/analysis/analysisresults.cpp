#include "analysis/analysisresults.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("AnalysisRun", text);
}

} // namespace

QList<std::pair<QString, const GridTable *>> AnalysisResults::grids() const
{
    return {{QStringLiteral("HG_Stats"), &HG_Stats},
            {QStringLiteral("HG_Top_Outgoing_Callers"), &HG_Top_Outgoing_Callers},
            {QStringLiteral("HG_Top_Incoming_Callers"), &HG_Top_Incoming_Callers},
            {QStringLiteral("HG_Intl_Calls"), &HG_Intl_Calls},
            {QStringLiteral("HG_Intl_Outgoing_Countries"), &HG_Intl_Outgoing_Countries},
            {QStringLiteral("HG_Intl_Incoming_Countries"), &HG_Intl_Incoming_Countries},
            {QStringLiteral("HG_Missed"), &HG_Missed},
            {QStringLiteral("HG_Top_Duration"), &HG_Top_Duration},
            {QStringLiteral("HG_Details"), &HG_Details}};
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

QList<std::pair<QString, QString>> AnalysisResults::labels() const
{
    return {{QStringLiteral("L_Records"), L_Records},
            {QStringLiteral("L_Details"), L_Details},
            {QStringLiteral("L_Missed"), L_Missed},
            {QStringLiteral("L_Top_Duration"), L_Top_Duration}};
}

QStringList detailsHeader()
{
    return {tr("Call ID"), tr("Date"),   tr("Time"),    tr("Rings"),   tr("Direction"),
            tr("Caller"),  tr("Dialed"), tr("Pick up"), tr("Duration")};
}

QStringList detailsExportNames()
{
    return {QStringLiteral("Call_ID"), QStringLiteral("Date"),      QStringLiteral("Time"),
            QStringLiteral("Rings"),   QStringLiteral("Direction"), QStringLiteral("Caller"),
            QStringLiteral("Dialed"),  QStringLiteral("Pick up"),   QStringLiteral("Duration")};
}
