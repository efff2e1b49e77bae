#pragma once

#include "shared/params.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The parameters a report run reads, as the analyzer holds them:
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
    int Return_Window = 24; // hours
    QStringList CountryNames; // index-aligned with CountryCodes, table order
    QStringList CountryCodes;
    QStringList MobilePrefixes;
};

// The Mobile table in table order: every row's country name, and the
// prefixes of the last row naming the local country exactly (letter case
// counting), none when no row does.
struct MobileCountries
{
    QStringList countries;
    QStringList prefixes;
};
MobileCountries readMobileCountries(const QSqlDatabase &callLog, const QString &localCountry);

// The Country table in table order, names and calling codes index-aligned.
struct CountryList
{
    QStringList names;
    QStringList codes;
};
CountryList readCountryList(const QSqlDatabase &callLog);

// The entry of the Mobile country names that stands for the local country:
// the one equal to it without regard to case, else the first; the country
// itself when there are no names.
QString chosenLocalCountry(const QStringList &mobileCountries, const QString &localCountry);

// The tables of the call log that the parameters refer to: the Mobile table
// read for the local country, and the Country table.
struct CountryTables
{
    MobileCountries mobile;
    CountryList countries;
};

// Reads the Mobile table for the local country, then the Country table, into
// tables. Throws Failure with the database's message at the first table that
// cannot be read; the one read before it stays in tables.
void readCountryTables(const QSqlDatabase &callLog, const QString &localCountry,
                       CountryTables &tables);

// The parameters record as the analyzer holds it once the tables are read:
// its local country as the Mobile table spells it (chosenLocalCountry).
Params withListedCountry(Params params, const CountryTables &tables);

// What a report run reads of the parameters and the country tables. The one
// place that copies them into the settings: the window's current parameters
// and the command line's stored ones go through it alike.
AnalysisSettings analysisSettings(const Params &params, const CountryTables &tables);

// Reads the parameters record's tables as the analyzer does at its start, and
// the settings of both. Throws Failure with the database's message.
AnalysisSettings loadAnalysisSettings(const Params &params, const QSqlDatabase &callLog);
