#pragma once

#include <QSqlDatabase>
#include <QStringList>

// The tables of the two databases. Text columns compare without regard to
// letter case, as every statement of the programs expects; Call_Rings and
// Call_Direction are integers so that '0' and 0 read back alike.
void createParamsSchema(const QSqlDatabase &db);
// On PostgreSQL both go into one database, with texts as citext.
void createCallLogSchema(const QSqlDatabase &db);

// The names of every table of both databases.
QStringList schemaTables();
