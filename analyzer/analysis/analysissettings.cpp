#include "analysis/analysissettings.h"

#include "shared/database.h"
#include "shared/paramsrecord.h"
#include "shared/splittext.h"

#include <QSqlQuery>

AnalysisSettings loadAnalysisSettings(const ParamsRecord &params, const QSqlDatabase &callLog)
{
    AnalysisSettings settings;
    settings.Answering_Machine = params.text(QStringLiteral("Answering_Machine"));
    settings.IntlCode = params.text(QStringLiteral("IntlCode"));
    settings.Top_Duration = params.text(QStringLiteral("Top_Duration"));
    settings.Top_Callers = params.text(QStringLiteral("Top_Callers"));
    settings.Show_0_Rings = params.flag(QStringLiteral("Show_0_Rings"));
    settings.Country = params.text(QStringLiteral("Country"));
    settings.Show_Local_Country = params.flag(QStringLiteral("Show_Local_Country"));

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
