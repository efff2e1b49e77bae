/*
 * Implements "pbxtallyctl migrate". It checks that a source directory and a target database are
 * named, then runs a Migration with a progress bar on standard error. It prints what was added,
 * updated or left unchanged for the parameters, users, alert rules and calls. The exit status is 2
 * for wrong usage with the help text, 1 when the migration throws a Failure and 0 otherwise.
 */
#include "cli/commands.h"

#include "cli/migration.h"
#include "cli/progressbar.h"
#include "shared/failure.h"

#include <QCommandLineParser>
#include <QTextStream>

namespace {

// One kind of row on one line, e.g. "Users: 3 added, 1 updated, 12 unchanged."
QString countsText(const QString &what, const MigrationCounts &counts)
{
    return Pbxtallyctl::tr("%1: %2 added, %3 updated, %4 unchanged.")
        .arg(what)
        .arg(counts.added)
        .arg(counts.updated)
        .arg(counts.unchanged);
}

} // namespace

int runMigrate(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(Pbxtallyctl::tr(
        "Copies the parameters, users, alert rules and calls of an installation's data "
        "directory into a PostgreSQL database made by \"pbxtallyctl init --database\". Run "
        "again, it adds and changes nothing."));
    parser.addHelpOption();
    const QCommandLineOption from(QStringLiteral("from"),
                                  Pbxtallyctl::tr("The data directory to copy."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption to(
        QStringLiteral("to"),
        Pbxtallyctl::tr("The PostgreSQL database: a postgresql:// URL or a libpq connection "
                        "string (PBXTALLY_DATABASE when omitted)."),
        QStringLiteral("URL"));
    const QCommandLineOption site(
        QStringLiteral("site"),
        Pbxtallyctl::tr("The site stamped on the copied calls (none when omitted)."),
        QStringLiteral("NAME"));
    parser.addOptions({from, to, site});
    parser.process(QStringList(QStringLiteral("pbxtallyctl migrate")) + arguments);

    QTextStream out(stdout);
    QTextStream err(stderr);
    // What is wrong first, then how the command is used.
    QString usageError;
    // Only the first problem is reported, in this order: a stray argument, a missing --from, then
    // a missing target.
    if (!parser.positionalArguments().isEmpty())
        usageError = Pbxtallyctl::tr("unexpected argument \"%1\".")
                         .arg(parser.positionalArguments().constFirst());
    else if (!parser.isSet(from))
        usageError = Pbxtallyctl::tr("--from DIR is missing.");
    else if (!parser.isSet(to) && qEnvironmentVariableIsEmpty("PBXTALLY_DATABASE"))
        usageError = Pbxtallyctl::tr("--to URL (or PBXTALLY_DATABASE) is missing.");
    if (!usageError.isEmpty()) {
        err << Pbxtallyctl::tr("pbxtallyctl migrate: %1\n").arg(usageError) << parser.helpText();
        return 2;
    }
    // The bar is made before the try so that both the success path and the failure path can erase
    // it before writing their lines.
    ProgressBar bar(err);
    try {
        const StoreLocation target = StoreLocation::ofRunningProgram(parser.value(to));
        Migration migration(parser.value(from), target, parser.value(site));
        const QString calls = Pbxtallyctl::tr("calls");
        // The migration reports the calls copied and their total; the bar shows them under the
        // word "calls", translated once outside the lambda.
        migration.onProgress([&](qint64 done, qint64 total) { bar.show(calls, done, total); });
        migration.run();
        // Cleared first so the summary does not start on the bar's line.
        bar.clear();
        out << Pbxtallyctl::tr("Copied %1 into %2.\n").arg(parser.value(from), target.displayName())
            << (migration.paramsChanged() ? Pbxtallyctl::tr("Parameters: updated.\n")
                                          : Pbxtallyctl::tr("Parameters: unchanged.\n"))
            << countsText(Pbxtallyctl::tr("Users"), migration.users()) << '\n'
            << countsText(Pbxtallyctl::tr("Alert rules"), migration.rules()) << '\n'
            << countsText(Pbxtallyctl::tr("Calls"), migration.calls()) << '\n';
        return 0;
    } catch (const Failure &failure) {
        bar.clear();
        err << Pbxtallyctl::tr("pbxtallyctl migrate: %1\n").arg(failure.text());
        return 1;
    }
}
