/*
 * Defines the collector's four logging categories, each on from info level, and sends every
 * message through writeMessage once installCollectorMessageHandler has run. Each message goes to
 * syslog under the daemon facility with the process id, and also to standard error, formatted with
 * time and type, unless the environment shows that standard error is the systemd journal.
 */
#include "collector/collectorlog.h"

#include <cstdio>
#include <syslog.h>

Q_LOGGING_CATEGORY(lcCollector, "pbxtally.collector", QtInfoMsg)
Q_LOGGING_CATEGORY(lcIntake, "pbxtally.collector.intake", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStore, "pbxtally.collector.store", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSmtp, "pbxtally.collector.smtp", QtInfoMsg)

namespace {

bool toStandardError = true;

int syslogPriority(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return LOG_DEBUG;
    case QtInfoMsg:
        return LOG_INFO;
    case QtWarningMsg:
        return LOG_WARNING;
    case QtCriticalMsg:
        return LOG_ERR;
    case QtFatalMsg:
        return LOG_CRIT;
    }
    // A value outside the five known message types falls back to notice.
    return LOG_NOTICE;
}

void writeMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    ::syslog(syslogPriority(type), "%s", qUtf8Printable(message));
    if (toStandardError) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, message)));
        std::fflush(stderr);
    }
}

} // namespace

void installCollectorMessageHandler()
{
    // systemd sets JOURNAL_STREAM when standard error feeds the journal, where a second copy would
    // only duplicate each line in the system log.
    toStandardError = qEnvironmentVariableIsEmpty("JOURNAL_STREAM");
    ::openlog("Pbxtally", LOG_PID, LOG_DAEMON);
    qSetMessagePattern(QStringLiteral("%{time yyyy-MM-dd hh:mm:ss.zzz} %{type}: %{message}"));
    qInstallMessageHandler(writeMessage);
}

void logServiceFailure(LoggingCategory category, const char *operation, const QString &text)
{
    qCCritical(category).noquote()
        << QStringLiteral("Service failed on %1: %2").arg(QLatin1StringView(operation), text);
}
