#include "collectorlog.h"
#include "failure.h"
#include "signalwatcher.h"
#include "tpbxtally.h"

#include <QCoreApplication>
#include <QTextStream>

#include <csignal>

namespace {

// --data-dir DIR or --data-dir=DIR; empty when not given.
QString dataDirArgument(const QStringList &arguments)
{
    const QLatin1StringView option("--data-dir");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == option && i + 1 < arguments.size())
            return arguments[i + 1];
        if (arguments[i].startsWith(option + u'='))
            return arguments[i].sliced(option.size() + 1);
    }
    return {};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    qSetMessagePattern(QStringLiteral("%{time yyyy-MM-dd hh:mm:ss.zzz} %{type}: %{message}"));
    std::signal(SIGPIPE, SIG_IGN);

    TPbxtally service(DataLocation::ofRunningProgram(dataDirArgument(app.arguments())));
    try {
        service.open();
    } catch (const Failure &failure) {
        QTextStream(stderr) << "Pbxtally_srv: " << failure.text() << '\n';
        return 1;
    }

    SignalWatcher signalWatcher({SIGTERM, SIGINT});
    QObject::connect(&signalWatcher, &SignalWatcher::signalReceived, &app, &QCoreApplication::quit);
    try {
        service.ServiceStart();
    } catch (const Failure &failure) {
        qCCritical(lcCollector).noquote() << QStringLiteral("Service failed on %1: %2")
                                                 .arg(QStringLiteral("start"), failure.text());
        return 1;
    }
    app.exec();
    try {
        service.ServiceStop();
    } catch (const Failure &failure) {
        qCCritical(lcCollector).noquote() << QStringLiteral("Service failed on %1: %2")
                                                 .arg(QStringLiteral("stop"), failure.text());
        return 1;
    }
    return 0;
}
