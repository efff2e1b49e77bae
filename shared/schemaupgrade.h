#pragma once

#include <QSqlDatabase>

// The columns that versions after the first added to the parameters
// database, oldest first. A writer adds the ones its file lacks when it
// opens it, each with its default, so that a parameters file made by an
// older version keeps every value it holds and gains the new settings.
struct AddedColumn
{
    const char *table;
    const char *column;
    const char *definition; // type and default, as "alter table ... add column" takes them
};

inline constexpr AddedColumn paramsColumnsAdded[] = {
    // Hours within which a missed caller counts as called back.
    {"Params", "Return_Window", "integer not null default 24"},
};

// Adds the columns of paramsColumnsAdded missing from the database, in one
// transaction. Throws Failure with the database's message.
void upgradeParamsSchema(const QSqlDatabase &db);
