/*
 * Maps report sections to the object names of their check boxes and back, and gives the set ticked
 * at start. Each function walks allReportSections, so any name list or lookup follows report
 * order.
 */
#include "report/reportsection.h"

ReportSections initialReportSections()
{
    ReportSections sections;
    for (const ReportSection section : allReportSections)
        sections |= section;
    // Every flag is set first and three are cleared after, so a section added to allReportSections
    // is ticked at start unless it is also cleared here.
    return sections
        & ~(ReportSections(ReportSection::Details) | ReportSection::FollowUp
            | ReportSection::ByExtension);
}

QString reportSectionName(ReportSection section)
{
    switch (section) {
    case ReportSection::Stats:
        return QStringLiteral("CB_Stats");
    case ReportSection::IntlCalls:
        return QStringLiteral("CB_Intl_Calls");
    case ReportSection::IntlOutgoingCountries:
        return QStringLiteral("CB_Intl_Outgoing_Countries");
    case ReportSection::IntlIncomingCountries:
        return QStringLiteral("CB_Intl_Incoming_Countries");
    case ReportSection::TopCallers:
        return QStringLiteral("CB_Top_Callers");
    case ReportSection::Missed:
        return QStringLiteral("CB_Missed");
    case ReportSection::TopDuration:
        return QStringLiteral("CB_Top_Duration");
    case ReportSection::Details:
        return QStringLiteral("CB_Details");
    case ReportSection::ChartDays:
        return QStringLiteral("CB_Chart_Days");
    case ReportSection::ChartHours:
        return QStringLiteral("CB_Chart_Hours");
    case ReportSection::FollowUp:
        return QStringLiteral("CB_Follow_Up");
    case ReportSection::ByExtension:
        return QStringLiteral("CB_By_Extension");
    }
    // The switch returns for each enumerator, so only a value that is no enumerator can get here.
    Q_UNREACHABLE();
}

std::optional<ReportSection> reportSectionOfName(const QString &name)
{
    // A linear search over the twelve sections; a name that differs in case or spacing finds none
    // and gives nullopt.
    for (const ReportSection section : allReportSections)
        if (reportSectionName(section) == name)
            return section;
    return std::nullopt;
}

QStringList reportSectionNames()
{
    QStringList names;
    for (const ReportSection section : allReportSections)
        names.append(reportSectionName(section));
    return names;
}
