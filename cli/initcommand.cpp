/*
 * Implements "pbxtallyctl init". It parses the options and decides between a data directory and a
 * PostgreSQL database. It checks the length of a chosen administrator password, then creates the
 * installation and prints its country and administrator. The exit status is 2 for wrong usage, 1
 * when creation throws a Failure and 0 on success.
 */
#include "cli/commands.h"

#include "shared/failure.h"
#include "shared/installation.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int runInit(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        Pbxtallyctl::tr("Creates Pbxtally.dat and Pbxtally.mdb of a new installation in DIR, or "
                        "the schema, the installation data and the roles in a PostgreSQL "
                        "database."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("DIR"), Pbxtallyctl::tr("The data directory."));
    const QCommandLineOption database(
        QStringLiteral("database"),
        Pbxtallyctl::tr("A PostgreSQL database instead of DIR: a postgresql:// URL or a libpq "
                        "connection string (PBXTALLY_DATABASE when omitted)."),
        QStringLiteral("URL"));
    const QCommandLineOption password(
        QStringLiteral("admin-password"),
        Pbxtallyctl::tr("Password of the ADMIN account, at least 8 characters (generated when "
                        "omitted)."),
        QStringLiteral("PW"));
    const QCommandLineOption country(
        QStringLiteral("country"),
        Pbxtallyctl::tr(
            "Local country, by name or ISO code (the system's territory when omitted)."),
        QStringLiteral("NAME"));
    parser.addOptions({password, country, database});
    // The parser takes its first argument as the program name, so a name is put in front of the
    // command's own arguments.
    parser.process(QStringList(QStringLiteral("pbxtallyctl init")) + arguments);

    QTextStream out(stdout);
    QTextStream err(stderr);
    // The database is the target only when no DIR is given and either --database or
    // PBXTALLY_DATABASE is present; a DIR given together with --database makes a data directory.
    const bool toServer = parser.positionalArguments().isEmpty()
        && (parser.isSet(database) || !qEnvironmentVariableIsEmpty("PBXTALLY_DATABASE"));
    // Exactly one positional argument is needed for a directory and none for a server. For
    // example, "init" with no DIR and no database ends here with the help text and exit 2.
    if (parser.positionalArguments().size() != (toServer ? 0 : 1)) {
        err << parser.helpText();
        return 2;
    }
    const QString dir = parser.positionalArguments().value(0);
    // A generated password is longer; a chosen one must not be easy to guess.
    constexpr int shortestAdminPassword = 8;
    // Checked before anything is created, so a short password leaves nothing behind; an omitted
    // password passes this check.
    if (parser.isSet(password) && parser.value(password).size() < shortestAdminPassword) {
        err << Pbxtallyctl::tr("pbxtallyctl init: the administrator's password needs at least %n "
                               "characters; nothing was created.\n",
                               nullptr, shortestAdminPassword);
        return 2;
    }
    try {
        const InstallationOptions options {parser.value(password), parser.value(country)};
        Installation installation;
        if (toServer) {
            const StoreLocation server = StoreLocation::ofRunningProgram(parser.value(database));
            installation = createServerInstallation(server, options);
            out << Pbxtallyctl::tr("Created the tables and the roles in %1.\n")
                       .arg(server.displayName());
        } else {
            installation = createDataDirectory(dir, options);
            out << Pbxtallyctl::tr("Created Pbxtally.dat and Pbxtally.mdb in %1.\n").arg(dir);
        }
        // An empty country means none was set, so the user is pointed to the parameters to choose
        // one.
        if (installation.country.isEmpty())
            out << Pbxtallyctl::tr("No local country set; choose it in the parameters.\n");
        else
            out << Pbxtallyctl::tr("Local country: %1\n").arg(installation.country);
        // The password is printed only when it was generated, since it is not shown again; a
        // password the user chose is never echoed.
        if (installation.passwordGenerated)
            out << Pbxtallyctl::tr("Administrator: %1, password: %2 (shown only this once)\n")
                       .arg(installation.adminName, installation.adminPassword);
        else
            out << Pbxtallyctl::tr("Administrator: %1\n").arg(installation.adminName);
        return 0;
    } catch (const Failure &failure) {
        err << Pbxtallyctl::tr("pbxtallyctl init: %1\n").arg(failure.text());
        return 1;
    }
}
