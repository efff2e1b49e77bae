/*
 * Creates the tables of the parameters and call log databases from static descriptions. Each
 * table's columns become a create table statement through columnDefinition(), and its indexes
 * follow. addMissingColumns() then brings the new tables up to the latest version. schemaTables()
 * lists the same descriptions by name.
 */
#include "shared/schema.h"

#include "shared/database.h"
#include "shared/schemaupgrade.h"

#include <QStringList>

namespace {

struct Column
{
    // Column name as written into the SQL, unquoted.
    const char *name;
    ColumnType type;
    // Columns with a default are "not null".
    const char *defaultValue = nullptr;
};

struct Table
{
    const char *name;
    std::initializer_list<Column> columns;
    // Complete statements, run in order after the table exists.
    std::initializer_list<const char *> indexes = {};
};

// The tables as the first version made them; addedColumns() holds what
// later versions added.
const Table paramsTable {"Params",
                         {
                             {"LogPath", ColumnType::Text},
                             {"Internal_Nbr_Asterisk", ColumnType::Text},
                             {"Answering_Machine", ColumnType::Text},
                             {"Prefix", ColumnType::Text},
                             {"IntlCode", ColumnType::Text},
                             {"Top_Duration", ColumnType::Text},
                             {"Top_Callers", ColumnType::Text},
                             {"Show_0_Rings", ColumnType::Flag, "false"},
                             {"Country", ColumnType::Text},
                             {"Show_Local_Country", ColumnType::Flag, "false"},
                             {"Mail_Server", ColumnType::Text},
                             {"Mail_Port", ColumnType::Text},
                             {"Mail_From", ColumnType::Text},
                             {"Mail_To", ColumnType::Text},
                             {"Show_Help", ColumnType::Flag, "true"},
                             {"Service_Port", ColumnType::Text},
                         }};

// Created in this order by createCallLogSchema() and listed after Params in the same order by
// schemaTables().
const Table callLogTables[] {
    {"Calls",
     {
         {"Call_ID", ColumnType::Text},
         {"Call_Date", ColumnType::Text},
         {"Call_Time", ColumnType::Text},
         // Integers, so that '0' and 0 read back alike.
         {"Call_Rings", ColumnType::Integer},
         {"Call_Direction", ColumnType::Integer},
         {"Call_Caller", ColumnType::Text},
         {"Call_Dialed", ColumnType::Text},
         {"Call_Pick_Up", ColumnType::Text},
         {"Call_Duration", ColumnType::Text},
     },
     {// The logical key: a later line of the same call replaces the row.
      "create unique index Calls_Key on Calls (Call_ID, Call_Date, Call_Time)",
      "create index Calls_Date on Calls (Call_Date)"}},
    {"Users",
     {
         {"ID", ColumnType::Identity},
         {"Username", ColumnType::Text},
         {"Password", ColumnType::PlainText},
         {"Admin", ColumnType::Flag, "false"},
         {"Phones", ColumnType::Text},
     }},
    {"Alerts",
     {
         {"ID", ColumnType::Identity},
         {"Phone", ColumnType::Text},
         {"E_Mail", ColumnType::Text},
         {"Latest_Date", ColumnType::PlainText},
         {"Only_Missed", ColumnType::Flag, "false"},
     }},
    {"Country", {{"Country", ColumnType::Text}, {"Country_Code", ColumnType::Text}}},
    {"Mobile", {{"Country", ColumnType::Text}, {"Prefix", ColumnType::Text}}},
};

void createTable(const QSqlDatabase &db, const Table &table)
{
    QStringList columns;
    for (const Column &column : table.columns)
        columns.append(QLatin1StringView(column.name) + u' '
                       + columnDefinition(db, column.type, column.defaultValue));
    execStatement(db,
                  QStringLiteral("create table %1 (%2)")
                      .arg(QLatin1StringView(table.name), columns.join(QStringLiteral(", "))));
    // Indexes need the table's columns, so they run after the create table statement.
    for (const char *index : table.indexes)
        execStatement(db, QString::fromLatin1(index));
}

} // namespace

void createParamsSchema(const QSqlDatabase &db)
{
    createTable(db, paramsTable);
    // Adds the later columns to the table just made, so the first-version description above never
    // needs to change.
    addMissingColumns(db);
}

void createCallLogSchema(const QSqlDatabase &db)
{
    // Texts compare without regard to letter case on PostgreSQL too.
    if (engineOf(db) == DatabaseEngine::PostgreSQL)
        execStatement(db, QStringLiteral("create extension if not exists citext"));
    for (const Table &table : callLogTables)
        createTable(db, table);
    addMissingColumns(db);
}

QStringList schemaTables()
{
    // Params comes first, so the list reads Params, Calls, Users, Alerts, Country, Mobile.
    QStringList names {QLatin1StringView(paramsTable.name)};
    for (const Table &table : callLogTables)
        names.append(QLatin1StringView(table.name));
    return names;
}
