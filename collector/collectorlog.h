#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCollector)

// The daemon's messages go to the system log (source "Pbxtally") and, unless
// standard error already is the journal, to standard error as well.
void installCollectorMessageHandler();

// "Service failed on start|stop|execute: <text>", as an error of the service.
void logServiceFailure(const char *operation, const QString &text);
