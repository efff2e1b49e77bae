#include "analysis/callsites.h"

#include "shared/database.h"
#include "shared/schemaupgrade.h"

#include <QSqlQuery>

QStringList callLogSites(const QSqlDatabase &callLog)
{
    const QString site = QStringLiteral("Site");
    if (columnOrDefault(callLog, QStringLiteral("Calls"), site) != site)
        return {};
    // Steps from one site to the next through the call key's index, which
    // begins with the site: a few lookups per site, where "select distinct"
    // would read every call of a log of millions on the window's thread.
    QSqlQuery sites = execStatement(
        callLog,
        QStringLiteral("with recursive Sites (Site) as ("
                       "select min(Site) from Calls "
                       "union all "
                       "select (select min(Site) from Calls where Site > Sites.Site) from Sites "
                       "where Sites.Site is not null) "
                       "select Site from Sites where Site is not null"));
    QStringList names;
    while (sites.next())
        names.append(sites.value(0).toString());
    return names;
}
