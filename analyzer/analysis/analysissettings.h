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

// Reads the parameters record, then the Mobile and Country tables as the
// functions above do. Throws Failure with the database's message.
AnalysisSettings loadAnalysisSettings(const Params &params, const QSqlDatabase &callLog);
