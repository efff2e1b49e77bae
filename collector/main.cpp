#include "collectorlog.h"
#include "failure.h"
#include "installation.h"
#include "serviceinstaller.h"
#include "signalwatcher.h"
#include "tpbxtally.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <csignal>

namespace {

// The data directory of an installed service.
const QLatin1StringView installedDataDir("/var/lib/pbxtally");

struct CommandLine
{
    bool install = false;
    bool uninstall = false;
    bool silent = false;
    QString dataDir;
    QString unitDir;
};

// Switches are written after "/" or "-" in any case: /INSTALL, -uninstall,
// /silent. --data-dir DIR and --unit-dir DIR take a value.
CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine line;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        for (auto [option, value] : {std::pair {QLatin1StringView("--data-dir"), &line.dataDir},
                                     std::pair {QLatin1StringView("--unit-dir"), &line.unitDir}}) {
            if (argument == option && i + 1 < arguments.size())
                *value = arguments[++i];
            else if (argument.startsWith(option + u'='))
                *value = argument.sliced(option.size() + 1);
        }
        if (!argument.startsWith(u'/') && !argument.startsWith(u'-'))
            continue;
        const QString name = argument.sliced(1).toUpper();
        line.install |= name == QLatin1String("INSTALL");
        line.uninstall |= name == QLatin1String("UNINSTALL");
        line.silent |= name == QLatin1String("SILENT");
    }
    return line;
}

// Registers or removes the service; INSTALL wins when both are asked for.
int registerService(const CommandLine &line)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const DataLocation location = DataLocation::ofRunningProgram(
        line.dataDir.isEmpty() && qEnvironmentVariableIsEmpty("PBXTALLY_DATA_DIR")
            ? QString(installedDataDir)
            : line.dataDir);
    const QString dataDir = location.programDir();
    const QString failureText = line.install
        ? QStringLiteral("Service \"%1\" failed to install with error: \"%2\"")
        : QStringLiteral("Service \"%1\" failed to uninstall with error: \"%2\"");
    try {
        if (line.install && !QFile::exists(dataDir + QStringLiteral("Pbxtally.dat"))
            && !QFile::exists(dataDir + QStringLiteral("Pbxtally.mdb"))) {
            const Installation installation = createDataDirectory(dataDir, {});
            out << QStringLiteral("Created the databases in %1; administrator %2, password %3 "
                                  "(shown only this once)\n")
                       .arg(dataDir, installation.adminName, installation.adminPassword);
        }
        TPbxtally service(location);
        service.open();
    } catch (const Failure &failure) {
        err << "Pbxtally_srv: " << failure.text() << '\n';
        return 1;
    }

    const QString unitDir
        = line.unitDir.isEmpty() ? qEnvironmentVariable("PBXTALLY_UNIT_DIR") : line.unitDir;
    const ServiceInstaller installer(QCoreApplication::applicationFilePath(), dataDir, unitDir);
    try {
        if (line.install) {
            installer.install();
            if (!line.silent)
                out << "Service installed successfully\n";
        } else {
            installer.uninstall();
            if (!line.silent)
                out << "Service uninstalled successfully\n";
        }
        return 0;
    } catch (const Failure &failure) {
        err << failureText.arg(QLatin1StringView(ServiceInstaller::displayName), failure.text())
            << '\n';
        return 1;
    }
}

int runService(const CommandLine &line)
{
    installCollectorMessageHandler();
    TPbxtally service(DataLocation::ofRunningProgram(line.dataDir));
    try {
        service.open();
    } catch (const Failure &failure) {
        QTextStream(stderr) << "Pbxtally_srv: " << failure.text() << '\n';
        return 1;
    }

    SignalWatcher signalWatcher({SIGTERM, SIGINT, SIGUSR1, SIGUSR2});
    QObject::connect(&signalWatcher, &SignalWatcher::signalReceived, &service, [&](int number) {
        if (number == SIGUSR1) {
            service.ServicePause();
        } else if (number == SIGUSR2) {
            service.ServiceContinue();
        } else {
            try {
                service.ServiceStop();
                QCoreApplication::exit(0);
            } catch (const Failure &failure) {
                // The service stays up; a further stop request tries again.
                logServiceFailure("stop", failure.text());
            }
        }
    });
    try {
        service.ServiceStart();
    } catch (const Failure &failure) {
        logServiceFailure("start", failure.text());
        return 1;
    }
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::signal(SIGPIPE, SIG_IGN);
    const CommandLine line = parseCommandLine(app.arguments());
    if (line.install || line.uninstall)
        return registerService(line);
    return runService(line);
}
