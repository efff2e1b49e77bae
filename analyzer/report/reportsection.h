#pragma once

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The sections a report can hold, in the order the print options list them
// and the report prints them.
enum class ReportSection : quint16 {
    Stats = 0x001,
    IntlCalls = 0x002,
    IntlOutgoingCountries = 0x004,
    IntlIncomingCountries = 0x008,
    TopCallers = 0x010,
    Missed = 0x020,
    TopDuration = 0x040,
    Details = 0x080,
    ChartDays = 0x100,
    ChartHours = 0x200,
    FollowUp = 0x400,
    ByExtension = 0x800,
};
Q_DECLARE_FLAGS(ReportSections, ReportSection)
Q_DECLARE_OPERATORS_FOR_FLAGS(ReportSections)

// Every section, in report order.
inline constexpr ReportSection allReportSections[] = {
    ReportSection::Stats,
    ReportSection::IntlCalls,
    ReportSection::IntlOutgoingCountries,
    ReportSection::IntlIncomingCountries,
    ReportSection::TopCallers,
    ReportSection::Missed,
    ReportSection::TopDuration,
    ReportSection::Details,
    ReportSection::ChartDays,
    ReportSection::ChartHours,
    ReportSection::FollowUp,
    ReportSection::ByExtension,
};

// What the print options window has ticked when the client starts: every
// section but the call details and the two that came later (the follow-up
// and the calls by extension), so that a report is what it always was
// until they are chosen.
ReportSections initialReportSections();

// The object name of a section's check box, "CB_Details" for the details;
// the command-line tool takes the same names.
QString reportSectionName(ReportSection section);
// The section of a check box name, compared exactly.
std::optional<ReportSection> reportSectionOfName(const QString &name);
QStringList reportSectionNames();
