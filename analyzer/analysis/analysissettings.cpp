#include "analysis/analysissettings.h"

#include "shared/database.h"
#include "shared/params.h"
#include "shared/splittext.h"

#include <QSqlQuery>

AnalysisSettings loadAnalysisSettings(const Params &params, const QSqlDatabase &callLog)
{
    AnalysisSettings settings;
    settings.Answering_Machine = params.Answering_Machine;
    settings.IntlCode = params.IntlCode;
    settings.Top_Duration = params.Top_Duration;
    settings.Top_Callers = params.Top_Callers;
    settings.Show_0_Rings = params.Show_0_Rings;
    settings.Country = params.Country;
    settings.Show_Local_Country = params.Show_Local_Country;

    QStringList mobileCountries;
    QSqlQuery mobile = execStatement(
        callLog, QStringLiteral("select Country, Prefix from Mobile order by rowid"));
    while (mobile.next()) {
        const QString country = mobile.value(0).toString();
        mobileCountries.append(country);
        if (country == settings.Country)
            settings.MobilePrefixes = SplitText(mobile.value(1).toString(), QLatin1Char(','));
    }

    QSqlQuery countries = execStatement(
        callLog, QStringLiteral("select Country, Country_Code from Country order by rowid"));
    while (countries.next()) {
        settings.CountryNames.append(countries.value(0).toString());
        settings.CountryCodes.append(countries.value(1).toString());
    }

    // The country box of the parameters shows one of its list entries.
    if (!mobileCountries.isEmpty()) {
        qsizetype chosen = 0;
        for (qsizetype i = 0; i < mobileCountries.size(); ++i) {
            if (mobileCountries[i].compare(settings.Country, Qt::CaseInsensitive) == 0) {
                chosen = i;
                break;
            }
        }
        settings.Country = mobileCountries[chosen];
    }
    return settings;
}
