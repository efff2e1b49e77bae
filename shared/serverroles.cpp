#include "shared/serverroles.h"

#include "shared/database.h"

void createServerRoles(const QSqlDatabase &db)
{
    for (const char *role : {collectorRole, adminRole}) {
        execStatement(db,
                      QStringLiteral("do $$ begin if not exists (select from pg_roles where "
                                     "rolname = '%1') then create role %1 nologin; end if; "
                                     "end $$")
                          .arg(QLatin1StringView(role)));
    }
    for (const char *statement : {
             "grant select on Params, Alerts, Country, Mobile to pbxtally_collector",
             // An upsert reads the key of the row it replaces.
             "grant select, insert, update on Calls to pbxtally_collector",
             "grant update (Latest_Date) on Alerts to pbxtally_collector",
             "grant select, insert, update, delete on Params, Calls, Users, Alerts, Country, "
             "Mobile to pbxtally_admin",
             "grant usage on all sequences in schema public to pbxtally_admin",
         })
        execStatement(db, QString::fromLatin1(statement));
}
