#pragma once

#include <QLoggingCategory>

// The collector's logging categories, one per part of it, each switched on
// its own with QT_LOGGING_RULES ("pbxtally.collector.smtp.info=false");
// debug messages are off unless switched on.
// pbxtally.collector: the service: start, stop, pause, its port and limits.
Q_DECLARE_LOGGING_CATEGORY(lcCollector)
// pbxtally.collector.intake: connections, their lines and commands, and the
// lines rejected.
Q_DECLARE_LOGGING_CATEGORY(lcIntake)
// pbxtally.collector.store: the call log: batches written, retries, checkpoints.
Q_DECLARE_LOGGING_CATEGORY(lcStore)
// pbxtally.collector.smtp: the mail queue, its spool and the SMTP exchanges.
Q_DECLARE_LOGGING_CATEGORY(lcSmtp)

// The daemon's messages go to the system log (source "Pbxtally") and, unless
// standard error already is the journal, to standard error as well.
void installCollectorMessageHandler();

// "Service failed on start|stop|execute: <text>", as an error of the service,
// in the category of the part that failed.
using LoggingCategory = const QLoggingCategory &(*)();
void logServiceFailure(LoggingCategory category, const char *operation, const QString &text);
