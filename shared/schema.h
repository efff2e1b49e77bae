#pragma once

#include <QSqlDatabase>

// The tables of the two databases. Text columns compare without regard to
// letter case, as every statement of the programs expects; Call_Rings and
// Call_Direction are integers so that '0' and 0 read back alike.
void createParamsSchema(const QSqlDatabase &db);
void createCallLogSchema(const QSqlDatabase &db);
