#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class Params;

// The parameters a report run reads, as the parameters dialog holds them:
// texts as stored, the two yes/no columns as flags, and the country and
// mobile prefix lists of the call log database.
struct AnalysisSettings
{
    bool Show_0_Rings = false;
    QString IntlCode;
    QString Country;
    bool Show_Local_Country = false;
    QString Answering_Machine;
    QString Top_Duration;
    QString Top_Callers;
    QStringList CountryNames; // index-aligned with CountryCodes, table order
    QStringList CountryCodes;
    QStringList MobilePrefixes;
};

// Reads the parameters record, then the Mobile and Country tables in table
// order: the mobile prefixes are those of the last Mobile row naming the
// stored country exactly, and the local country becomes the Mobile name equal
// to it without regard to case (or the first Mobile name when none is).
// Throws Failure with the database's message.
AnalysisSettings loadAnalysisSettings(const Params &params, const QSqlDatabase &callLog);
