/*
 * Decides from the command line whether to print usage, register or remove the system service, or
 * run the collector in the foreground. main first sets the file mode mask and ignores SIGPIPE,
 * then parseCommandLine fills a CommandLine whose fields choose the path: help first, then an
 * unknown argument, then /INSTALL or /UNINSTALL through registerService, otherwise runService.
 * runService builds the DataLocation with its site and store, opens the TPbxtally service and maps
 * SIGUSR1 to pause, SIGUSR2 to continue and SIGTERM or SIGINT to a stop before entering the event
 * loop. Exit codes are 0 on success, 1 when opening, starting or registering fails, and 2 for bad
 * arguments or a bad store location.
 */
#include "collector/collectorlog.h"
#include "collector/openfiles.h"
#include "collector/serviceinstaller.h"
#include "collector/signalwatcher.h"
#include "collector/tpbxtally.h"
#include "shared/failure.h"
#include "shared/installation.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <csignal>
#include <sys/stat.h>

namespace {

// The data directory of an installed service.
const QLatin1StringView installedDataDir("/var/lib/pbxtally");

// What parseCommandLine found; an empty text means the option was not given.
struct CommandLine
{
    bool install = false;
    bool uninstall = false;
    bool silent = false;
    bool help = false;
    QString dataDir;
    QString unitDir;
    QString database;
    QString site;
    QString port;
    QString unknown; // the first argument that means nothing here
};

// Switches are written after "/" or "-" in any case: /INSTALL, -uninstall,
// /silent. --data-dir DIR and --unit-dir DIR take a value.
CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine line;
    // Index 0 is the program's own path, so the scan starts at 1.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        bool known = false;
        // Each value option is tried in two forms, "--port 8080" and "--port=8080"; a later
        // occurrence overwrites an earlier one.
        for (auto [option, value] : {std::pair {QLatin1StringView("--data-dir"), &line.dataDir},
                                     std::pair {QLatin1StringView("--unit-dir"), &line.unitDir},
                                     std::pair {QLatin1StringView("--database"), &line.database},
                                     std::pair {QLatin1StringView("--site"), &line.site},
                                     std::pair {QLatin1StringView("--port"), &line.port}}) {
            // A value option given last, with nothing after it, matches neither form: "--port"
            // alone becomes name "-PORT", sets no flag and ends up as the unknown argument.
            if (argument == option && i + 1 < arguments.size()) {
                *value = arguments[++i];
                known = true;
            } else if (argument.startsWith(option + u'=')) {
                *value = argument.sliced(option.size() + 1);
                known = true;
            }
        }
        if (known)
            continue;
        // The first character is dropped and the rest upper-cased: "--help" gives "-HELP",
        // "/install" gives "INSTALL", "-h" gives "H". An argument without "/" or "-" gets an empty
        // name and matches nothing.
        const QString name = argument.startsWith(u'/') || argument.startsWith(u'-')
            ? argument.sliced(1).toUpper()
            : QString();
        bool *flag = name == QLatin1String("INSTALL") ? &line.install
            : name == QLatin1String("UNINSTALL")      ? &line.uninstall
            : name == QLatin1String("SILENT")         ? &line.silent
            : name == QLatin1String("-HELP") || name == QLatin1String("H")
                || name == QLatin1String("?")
            ? &line.help
            : nullptr;
        // Only the first unrecognised argument is kept for the error message; later ones are
        // ignored.
        if (flag)
            *flag = true;
        else if (line.unknown.isEmpty())
            line.unknown = argument;
    }
    return line;
}

QString usage()
{
    return QCoreApplication::translate(
        "Pbxtally_srv",
        "Usage: Pbxtally_srv [--data-dir DIR] [--database URL] [--site NAME] [--port N]\n"
        "       Pbxtally_srv /INSTALL | /UNINSTALL [/SILENT] [--data-dir DIR] [--unit-dir DIR]\n"
        "\n"
        "Without a switch the collector runs in the foreground until SIGTERM or Ctrl+C.\n"
        "/INSTALL registers it as the system service \"Pbxtally\" (data in\n"
        "/var/lib/pbxtally unless --data-dir says otherwise), /UNINSTALL removes it;\n"
        "/SILENT leaves out the success message.\n"
        "--database URL (or PBXTALLY_DATABASE) stores the calls in a PostgreSQL database\n"
        "instead of the data directory's files; --site NAME stamps every call with its site.\n"
        "--port N listens on port N whatever the parameters say.\n");
}

// Registers or removes the service; INSTALL wins when both are asked for.
int registerService(const CommandLine &line)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The installed data directory is passed as the default, used when --data-dir is absent.
    const DataLocation location = DataLocation::ofRunningProgram(
        ProgramRole::Collector, line.dataDir, QString(installedDataDir));
    const QString dataDir = location.programDir();
    // Chosen before anything runs, but used only for a failure of the installer itself.
    const QString failureText = line.install
        ? QCoreApplication::translate("Pbxtally_srv",
                                      "Service \"%1\" failed to install with error: \"%2\"")
        : QCoreApplication::translate("Pbxtally_srv",
                                      "Service \"%1\" failed to uninstall with error: \"%2\"");
    try {
        // The databases are created only on install, and only when neither data file exists; the
        // file names are appended straight to dataDir.
        if (line.install && !QFile::exists(dataDir + QStringLiteral("Pbxtally.dat"))
            && !QFile::exists(dataDir + QStringLiteral("Pbxtally.mdb"))) {
            const Installation installation = createDataDirectory(dataDir, {});
            out << QCoreApplication::translate("Pbxtally_srv",
                                               "Created the databases in %1; administrator %2, "
                                               "password %3 (shown only this once)\n")
                       .arg(dataDir, installation.adminName, installation.adminPassword);
        }
        // Opening the service first means a data directory that cannot be opened ends with exit
        // code 1 before any unit is installed or removed.
        TPbxtally service(location);
        service.open();
    } catch (const Failure &failure) {
        err << "Pbxtally_srv: " << failure.text() << '\n';
        return 1;
    }

    // --unit-dir wins over PBXTALLY_UNIT_DIR.
    const QString unitDir
        = line.unitDir.isEmpty() ? qEnvironmentVariable("PBXTALLY_UNIT_DIR") : line.unitDir;
    const ServiceInstaller installer(QCoreApplication::applicationFilePath(), dataDir, unitDir);
    try {
        if (line.install) {
            installer.install();
            if (!line.silent)
                out << QCoreApplication::translate("Pbxtally_srv",
                                                   "Service installed successfully\n");
        } else {
            installer.uninstall();
            if (!line.silent)
                out << QCoreApplication::translate("Pbxtally_srv",
                                                   "Service uninstalled successfully\n");
        }
        return 0;
    } catch (const Failure &failure) {
        err << failureText.arg(ServiceInstaller::displayName, failure.text()) << '\n';
        return 1;
    }
}

// Runs the collector until a stop signal ends the event loop; exit code 2 for a bad --database or
// --port, 1 when opening or starting fails.
int runService(const CommandLine &line)
{
    // The message handler and the open-file limit are set before the service is created or opened.
    installCollectorMessageHandler();
    raiseOpenFileLimit();
    DataLocation location = DataLocation::ofRunningProgram(ProgramRole::Collector, line.dataDir);
    location.setSite(line.site);
    try {
        // The store comes from --database; a location it refuses counts as a bad argument, exit
        // code 2.
        location.setStore(StoreLocation::ofRunningProgram(line.database));
    } catch (const Failure &failure) {
        QTextStream(stderr) << "Pbxtally_srv: " << failure.text() << '\n';
        return 2;
    }
    TPbxtally service(location);
    // The port is checked and fixed before open(): "0", "abc" and "70000" are refused, "8080"
    // becomes setFixedPort(8080).
    if (!line.port.isEmpty()) {
        bool valid = false;
        const uint port = line.port.toUInt(&valid);
        if (!valid || port == 0 || port > 65535) {
            QTextStream(stderr) << QCoreApplication::translate(
                                       "Pbxtally_srv",
                                       "Pbxtally_srv: --port takes a port "
                                       "number from 1 to 65535, not \"%1\"\n")
                                       .arg(line.port);
            return 2;
        }
        service.setFixedPort(quint16(port));
    }
    try {
        service.open();
    } catch (const Failure &failure) {
        QTextStream(stderr) << "Pbxtally_srv: " << failure.text() << '\n';
        return 1;
    }

    SignalWatcher signalWatcher({SIGTERM, SIGINT, SIGUSR1, SIGUSR2});
    // The lambda captures service by reference; it stays valid because exec() runs inside this
    // function.
    QObject::connect(&signalWatcher, &SignalWatcher::signalReceived, &service, [&](int number) {
        if (number == SIGUSR1) {
            service.ServicePause();
        } else if (number == SIGUSR2) {
            service.ServiceContinue();
        } else {
            service.ServiceStop();
            // A stop requested while the first one waits returns at once.
            if (service.hasStopped())
                QCoreApplication::exit(0);
        }
    });
    // A failed start goes to the log through logServiceFailure rather than to stderr.
    try {
        service.ServiceStart();
    } catch (const Failure &failure) {
        logServiceFailure(lcCollector, "start", failure.text());
        return 1;
    }
    // Returns the code given to QCoreApplication::exit, 0 after a stop here.
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    // Call records, rejected lines and queued alerts are for the service's group only.
    ::umask(007);
    QCoreApplication app(argc, argv);
    // Writing to a socket whose peer has gone then fails with an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    const CommandLine line = parseCommandLine(app.arguments());
    // Help is checked before unknown arguments, so "-h --bogus" prints usage and exits 0.
    if (line.help) {
        QTextStream(stdout) << usage();
        return 0;
    }
    if (!line.unknown.isEmpty()) {
        QTextStream(stderr) << QCoreApplication::translate(
                                   "Pbxtally_srv", "Pbxtally_srv: unknown argument \"%1\"\n")
                                   .arg(line.unknown)
                            << usage();
        return 2;
    }
    // With both switches, registerService installs.
    if (line.install || line.uninstall)
        return registerService(line);
    return runService(line);
}
