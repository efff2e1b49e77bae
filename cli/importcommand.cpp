/*
 * Implements the import command: it parses the options, then takes one of three paths: a dry-run
 * preview, a direct database import through DatabaseImport, or a replay to a collector through
 * LogImport. Both import paths print each file's line count on standard output and problems on
 * standard error. Usage errors return 2 with the help text or a message, and failures return 1.
 * The collector path is driven by LogImport's signals, which feed a ProgressBar and the messages
 * and set the status.
 */
#include "cli/commands.h"

#include "cli/databaseimport.h"
#include "cli/progressbar.h"
#include "shared/failure.h"

#include "collectorclient/logimport.h"
#include "shared/collectorprotocol.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

namespace {

QString importingText(int files)
{
    // One file gets its own text; other counts go through tr's %n plural form.
    return files == 1 ? Pbxtallyctl::tr("Importing 1 file ...")
                      : Pbxtallyctl::tr("Importing %n files ...", nullptr, files);
}

QString finishedText(int files)
{
    return files == 1 ? Pbxtallyctl::tr("Importation of 1 file finished.")
                      : Pbxtallyctl::tr("Importation of %n files finished.", nullptr, files);
}

// Without a collector: the lines go into the database as the collector would
// store them.
int importIntoDatabase(const QString &databaseOption, const QString &site, const QStringList &files)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        // A Failure thrown while locating the server or during run lands in the catch below and
        // gives status 1.
        const StoreLocation server = StoreLocation::ofRunningProgram(databaseOption);
        DatabaseImport import(server, site, files);
        import.onRejected([&](const QString &file, qint64 line, const QString &why) {
            err << Pbxtallyctl::tr("pbxtallyctl import: line %1 of %2 was not stored: %3")
                       .arg(line)
                       .arg(file, why)
                << Qt::endl;
    });
        import.onImported([&](const QString &file, qint64 lines) {
            out << Pbxtallyctl::tr("%1 lines imported from %2.").arg(lines).arg(file) << Qt::endl;
});
out << importingText(int(files.size())) << Qt::endl;
import.run();
out << finishedText(int(files.size())) << Qt::endl;
// Rejected lines do not stop the import, but any of them makes the exit status 1.
return import.rejectedLines() == 0 ? 0 : 1;
} // namespace
catch (const Failure &failure)
{
    err << Pbxtallyctl::tr("pbxtallyctl import: %1").arg(failure.text()) << Qt::endl;
    return 1;
}
}

} // namespace

int runImport(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        Pbxtallyctl::tr("Replays call record log files to the collector port, line by line."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), Pbxtallyctl::tr("Log files to import."),
                                 QStringLiteral("FILE..."));
    const QCommandLineOption host(
        QStringLiteral("host"), Pbxtallyctl::tr("Host of the collector (localhost when omitted)."),
        QStringLiteral("H"), QStringLiteral("localhost"));
    const QString defaultPort = QString::number(defaultCollectorPort);
    const QCommandLineOption port(
        QStringLiteral("port"),
        Pbxtallyctl::tr("Collector port (%1 when omitted).").arg(defaultPort), QStringLiteral("P"),
        defaultPort);
    const QCommandLineOption database(
        QStringLiteral("database"),
        Pbxtallyctl::tr("Store the calls straight into this PostgreSQL database instead of "
                        "sending them to a collector: a postgresql:// URL or a libpq "
                        "connection string (PBXTALLY_DATABASE when omitted)."),
        QStringLiteral("URL"));
    const QCommandLineOption site(
        QStringLiteral("site"),
        Pbxtallyctl::tr("The site stamped on the calls stored with --database, or the "
                        "collector's site that --dry-run compares with (none when omitted)."),
        QStringLiteral("NAME"));
    const QCommandLineOption dryRun(
        QStringLiteral("dry-run"),
        Pbxtallyctl::tr("Send nothing: compare the files with the call log and tell how many "
                        "calls are new, updated or identical and which lines would be rejected."));
    const QCommandLineOption dataDir(
        QStringLiteral("data-dir"),
        Pbxtallyctl::tr("With --dry-run: the collector's data directory (its call log when no "
                        "database is given)."),
        QStringLiteral("DIR"));
    const QCommandLineOption json(QStringLiteral("json"),
                                  Pbxtallyctl::tr("With --dry-run: write the counts as JSON."));
    parser.addOptions({host, port, database, site, dryRun, dataDir, json});
    // The command name is put back in front because QCommandLineParser treats the first element as
    // the program name.
    parser.process(QStringList(QStringLiteral("pbxtallyctl import")) + arguments);

    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList files = parser.positionalArguments();
    bool portOk = false;
    const uint portNumber = parser.value(port).toUInt(&portOk);
    // The port is checked on every path, even where it goes unused, so e.g. --port 70000 or 0 is a
    // usage error with status 2.
    if (files.isEmpty() || !portOk || portNumber == 0 || portNumber > 65535) {
        err << parser.helpText();
        return 2;
    }

    // --data-dir and --json only mean something to the preview, so giving either without --dry-run
    // is refused.
    if (!parser.isSet(dryRun) && (parser.isSet(dataDir) || parser.isSet(json))) {
        err << Pbxtallyctl::tr("--data-dir and --json go with --dry-run.") << Qt::endl;
        return 2;
    }
    if (parser.isSet(dryRun))
        return runImportPreview(files, parser.value(dataDir), parser.value(database),
                                parser.value(site), parser.isSet(json));
    // isSet ignores the "localhost" and port defaults, so only an explicit --host or --port
    // chooses the collector. Otherwise --database or a non-empty PBXTALLY_DATABASE chooses the
    // direct import. E.g. with PBXTALLY_DATABASE set and no options the calls go to the database,
    // while adding --port 9000 sends them to the collector.
    const bool toCollector = parser.isSet(host) || parser.isSet(port);
    if (!toCollector
        && (parser.isSet(database) || !qEnvironmentVariableIsEmpty("PBXTALLY_DATABASE")))
        return importIntoDatabase(parser.value(database), parser.value(site), files);
    // The collector stamps its own site, so --site is refused on the collector path.
    if (parser.isSet(site)) {
        err << Pbxtallyctl::tr("pbxtallyctl import: --site goes with --database; a collector "
                               "stamps its own site.")
            << Qt::endl;
        return 2;
    }

    ProgressBar bar(err);
    // portNumber was checked to be 1 to 65535 above, so the cast to quint16 keeps its value.
    LogImport import(parser.value(host), quint16(portNumber), files);
    QObject::connect(&import, &LogImport::connected,
                     [&](int count) { out << importingText(count) << Qt::endl; });
    QObject::connect(&import, &LogImport::fileProgress, [&](int file, qint64 done, qint64 size) {
        // file is an index into files, so the bar shows that file's name without its directory.
        bar.show(QFileInfo(files[file]).fileName(), done, size);
    });
    QObject::connect(&import, &LogImport::lineCut, [&](int, const QString &name, qint64 line) {
        // The bar is cleared before each message so the text starts on its own line.
        bar.clear();
        err << Pbxtallyctl::tr(
                   "pbxtallyctl import: line %1 of %2 is longer than %3 bytes: its first "
                   "%3 bytes were sent, the rest was skipped.")
                   .arg(line)
                   .arg(name)
                   .arg(LogLineReader::maxLineLength)
            << Qt::endl;
    });
    QObject::connect(
        &import, &LogImport::fileImported, [&](int, const QString &name, qint64 lines) {
            bar.clear();
            out << Pbxtallyctl::tr("%1 lines imported from %2.").arg(lines).arg(name) << Qt::endl;
        });
    // The lambdas capture status by reference, and only the failed signal sets it to 1.
    int status = 0;
    QObject::connect(&import, &LogImport::completed,
                     [&] { out << finishedText(int(files.size())) << Qt::endl; });
    QObject::connect(&import, &LogImport::failed, [&](const QString &error) {
        bar.clear();
        err << Pbxtallyctl::tr("pbxtallyctl import: %1").arg(error) << Qt::endl;
        status = 1;
    });
    import.run();
    // Read after run returns, so it reflects a failed signal emitted during the run.
    return status;
}
