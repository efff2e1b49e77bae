/*
 * Builds the settings a report run reads from the parameters record and two tables of the call
 * log. loadAnalysisSettings reads the Mobile table first, matching its prefixes against the local
 * country exactly as the parameters spell it, and then reads the Country table. Only after that
 * does withListedCountry respell the country as the Mobile table lists it, and analysisSettings
 * copies the parameters and the lists into the settings.
 */
#include "analysis/analysissettings.h"

#include "shared/database.h"
#include "shared/params.h"
#include "shared/splittext.h"

#include <QSqlQuery>

namespace {

// The rows of a small table in the order they were stored: SQLite's row
// number, or on PostgreSQL where each row lies in the table (the country
// lists are written once, at the installation, and never updated).
QString inStoredOrder(const QSqlDatabase &db, const QString &select)
{
    // Any engine other than PostgreSQL gets rowid; the clause is appended as is, so the select
    // passed in must carry no ordering of its own.
    return select
        + (engineOf(db) == DatabaseEngine::PostgreSQL ? QStringLiteral(" order by ctid")
                                                      : QStringLiteral(" order by rowid"));
}

} // namespace

MobileCountries readMobileCountries(const QSqlDatabase &callLog, const QString &localCountry)
{
    MobileCountries mobile;
    QSqlQuery rows = execStatement(
        callLog, inStoredOrder(callLog, QStringLiteral("select Country, Prefix from Mobile")));
    while (rows.next()) {
        const QString country = rows.value(0).toString();
        mobile.countries.append(country);
        // Every row's country is listed, but the prefixes are replaced at each exact match, so the
        // last matching row wins; a country that matches only without regard to case gives no
        // prefixes.
        if (country == localCountry)
            mobile.prefixes = SplitText(rows.value(1).toString(), QLatin1Char(','));
    }
    return mobile;
}

CountryList readCountryList(const QSqlDatabase &callLog)
{
    CountryList list;
    QSqlQuery rows = execStatement(
        callLog,
        inStoredOrder(callLog, QStringLiteral("select Country, Country_Code from Country")));
    while (rows.next()) {
        // Names and codes are appended together, so index i of both lists comes from the same row.
        list.names.append(rows.value(0).toString());
        list.codes.append(rows.value(1).toString());
    }
    return list;
}

QString chosenLocalCountry(const QStringList &mobileCountries, const QString &localCountry)
{
    if (mobileCountries.isEmpty())
        return localCountry;
    // With the names France and Italy, the local country italy gives Italy, and Spain gives
    // France, the first entry.
    for (const QString &country : mobileCountries) {
        if (country.compare(localCountry, Qt::CaseInsensitive) == 0)
            return country;
    }
    return mobileCountries.constFirst();
}

void readCountryTables(const QSqlDatabase &callLog, const QString &localCountry,
                       CountryTables &tables)
{
    tables.mobile = readMobileCountries(callLog, localCountry);
    tables.countries = readCountryList(callLog);
}

Params withListedCountry(Params params, const CountryTables &tables)
{
    // The country box of the parameters shows one of its list entries.
    params.Country = chosenLocalCountry(tables.mobile.countries, params.Country);
    return params;
}

AnalysisSettings analysisSettings(const Params &params, const CountryTables &tables)
{
    AnalysisSettings settings;
    // Return_Window is not copied and keeps its default of 24 hours.
    settings.Show_0_Rings = params.Show_0_Rings;
    settings.IntlCode = params.IntlCode;
    settings.Country = params.Country;
    settings.Show_Local_Country = params.Show_Local_Country;
    settings.Answering_Machine = params.Answering_Machine;
    settings.Top_Duration = params.Top_Duration;
    settings.Top_Callers = params.Top_Callers;
    settings.CountryNames = tables.countries.names;
    settings.CountryCodes = tables.countries.codes;
    settings.MobilePrefixes = tables.mobile.prefixes;
    return settings;
}

AnalysisSettings loadAnalysisSettings(const Params &params, const QSqlDatabase &callLog)
{
    CountryTables tables;
    // The tables are read with the country as given, before withListedCountry respells it.
    readCountryTables(callLog, params.Country, tables);
    return analysisSettings(withListedCountry(params, tables), tables);
}
