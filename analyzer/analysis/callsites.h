#pragma once

#include <QSqlDatabase>
#include <QStringList>

// The sites whose calls the call log holds, in the engine's order of texts
// (without regard to letter case), each once; the empty name of a one-site
// installation included when it has calls. A call log older than sites
// holds none. Throws Failure with the database's message.
QStringList callLogSites(const QSqlDatabase &callLog);
