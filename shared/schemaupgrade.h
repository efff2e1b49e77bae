#pragma once

#include <QSqlDatabase>
#include <QString>

#include <span>

// What a column holds, written in each engine's own words: texts compare
// without regard to letter case on both (SQLite's nocase, PostgreSQL's
// citext) unless plain, flags are booleans, integers 64-bit; an identity is
// the row number that the engine gives a new row.
enum class ColumnType { Text, PlainText, Integer, Flag, Identity };

// A column that a version of the programs added to a table. A database made
// by an older version gets it at the first start of a program that may write
// it; a reader of an older database takes its default instead.
struct AddedColumn
{
    const char *table;
    const char *column;
    ColumnType type;
    // An SQL literal that both engines read alike ('' for a text, 0 or 1
    // for an integer, false or true for a flag). Every added column is
    // "not null" with this default, so that old rows read as it says.
    const char *defaultValue;
    // Statements run once after the column was added, on either engine
    // (an index that takes the column in).
    std::initializer_list<const char *> afterAdding = {};
};

// Every column added since the first version, oldest first. A new column is
// a new entry at the end; an entry is never changed or removed, as databases
// out there have it.
std::span<const AddedColumn> addedColumns();

// Adds the columns of addedColumns() that the tables of db lack, in one
// transaction; a table that db does not hold is passed over (the parameters
// and the call log are two SQLite files, one PostgreSQL database). On
// PostgreSQL it then adds the server objects that the database lacks
// (createServerObjects(): roles, row-level security, the commands table),
// which needs the owner's rights only when something is missing. Running it
// again changes nothing. Throws Failure, naming the right the session lacks.
void upgradeSchema(const QSqlDatabase &db);

// The same inside the caller's transaction, for a schema being created: a
// new database is made as the first version made it, then upgraded, so that
// new and old databases end up alike.
void addMissingColumns(const QSqlDatabase &db);

// The column as an expression: its name, or for a database that predates
// it, its default, so that a reader of an older database neither fails nor
// sees a difference ("select %1 as Site ... where %1 = ?"). Columns that are
// no added column are returned as they are.
QString columnOrDefault(const QSqlDatabase &db, const QString &table, const QString &column);

// The type of a column in the engine's own words, with its default: a
// column with a default is "not null".
QString columnDefinition(const QSqlDatabase &db, ColumnType type, const char *defaultValue);
