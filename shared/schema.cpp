#include "shared/schema.h"

#include "shared/database.h"

namespace {

void execAll(const QSqlDatabase &db, std::initializer_list<const char *> statements)
{
    for (const char *statement : statements)
        execStatement(db, QString::fromLatin1(statement));
}

} // namespace

void createParamsSchema(const QSqlDatabase &db)
{
    execAll(db,
            {
                "create table Params ("
                " LogPath text collate nocase,"
                " Internal_Nbr_Asterisk text collate nocase,"
                " Answering_Machine text collate nocase,"
                " Prefix text collate nocase,"
                " IntlCode text collate nocase,"
                " Top_Duration text collate nocase,"
                " Top_Callers text collate nocase,"
                " Show_0_Rings boolean not null default 0,"
                " Country text collate nocase,"
                " Show_Local_Country boolean not null default 0,"
                " Mail_Server text collate nocase,"
                " Mail_Port text collate nocase,"
                " Mail_From text collate nocase,"
                " Mail_To text collate nocase,"
                " Show_Help boolean not null default 1,"
                " Service_Port text collate nocase)",
            });
}

void createCallLogSchema(const QSqlDatabase &db)
{
    execAll(db,
            {
                "create table Calls ("
                " Call_ID text collate nocase,"
                " Call_Date text collate nocase,"
                " Call_Time text collate nocase,"
                " Call_Rings integer,"
                " Call_Direction integer,"
                " Call_Caller text collate nocase,"
                " Call_Dialed text collate nocase,"
                " Call_Pick_Up text collate nocase,"
                " Call_Duration text collate nocase)",
                // The logical key: a later line of the same call replaces the row.
                "create unique index Calls_Key on Calls (Call_ID, Call_Date, Call_Time)",
                "create index Calls_Date on Calls (Call_Date)",
                "create table Users ("
                " ID integer primary key autoincrement,"
                " Username text collate nocase,"
                " Password text,"
                " Admin boolean not null default 0,"
                " Phones text collate nocase)",
                "create table Alerts ("
                " ID integer primary key autoincrement,"
                " Phone text collate nocase,"
                " E_Mail text collate nocase,"
                " Latest_Date text,"
                " Only_Missed boolean not null default 0)",
                "create table Country ("
                " Country text collate nocase,"
                " Country_Code text collate nocase)",
                "create table Mobile ("
                " Country text collate nocase,"
                " Prefix text collate nocase)",
            });
}
