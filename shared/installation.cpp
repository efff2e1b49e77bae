/*
 * Builds a new installation: it reads the country list from the CSV resource built into the
 * program, fixes the administrator's name and password and the country, and only then writes
 * anything. createDataDirectory makes two separate database files. Each file is filled in its own
 * transaction by fillParams or fillCallLog. createServerInstallation puts the same tables and rows
 * into one server database in a single transaction and adds the server objects. Both paths share
 * insertCallLogData and insertParamsData. So the two forms start with the same countries,
 * administrator and parameters row.
 */
#include "shared/installation.h"

#include "shared/collectorprotocol.h"
#include "shared/database.h"
#include "shared/datalocation.h"
#include "shared/failure.h"
#include "shared/passwordhash.h"
#include "shared/schema.h"
#include "shared/serverroles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// The shipped CSV file: RFC 4180 fields, UTF-8, one header line.
QList<QStringList> readCsv(const QString &text)
{
    // A small state machine. quoted is true between an opening quote and its closing quote, so
    // commas and line breaks inside are kept. fieldStarted tells an empty field that was written
    // (as in "a,") apart from a blank line.
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    bool fieldStarted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Inside quotes a doubled quote is one literal quote: "a""b" gives the field a"b
                // and skips the second quote.
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            fieldStarted = true;
        } else if (c == QLatin1Char(',')) {
            row.append(field);
            field.clear();
            fieldStarted = true;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // A line break ends a row only when the row holds something. With CR LF, the CR ends
            // the row and the LF that follows finds it empty and adds nothing. Blank lines are
            // skipped the same way.
            if (fieldStarted || !field.isEmpty() || !row.isEmpty()) {
                row.append(field);
                rows.append(row);
            }
            row.clear();
            field.clear();
            fieldStarted = false;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // A last row with no line break after it still counts.
    if (fieldStarted || !field.isEmpty() || !row.isEmpty()) {
        row.append(field);
        rows.append(row);
    }
    return rows;
}

QString chooseCountry(const QList<CountryRow> &countries, const QString &wanted)
{
    QString key = wanted;
    // With no country given, the system locale's territory code is used, for example "FR". A
    // locale with no territory leaves the country empty.
    if (key.isEmpty()) {
        const QLocale::Territory territory = QLocale::system().territory();
        if (territory == QLocale::AnyTerritory)
            return {};
        key = QLocale::territoryToCode(territory);
    }
    // Matches the ISO code or the name, ignoring case, so "fr", "FR" and the full name all give
    // the row's name. The first match wins.
    for (const CountryRow &country : countries) {
        if (country.alpha2.compare(key, Qt::CaseInsensitive) == 0
            || country.name.compare(key, Qt::CaseInsensitive) == 0)
            return country.name;
    }
    // Only a country the user named is an error. An unlisted system territory quietly leaves the
    // country empty.
    if (wanted.isEmpty())
        return {};
    throw Failure(
        Installation::tr("Unknown country \"%1\": give its name or its two-letter ISO code.")
            .arg(wanted));
}

// Creates the empty file; NewOnly refuses one that appeared since the check.
// The files hold password hashes: owner and group only (the engine gives its
// -wal and -shm files the same mode).
void claimFile(const QString &path)
{
    QFile file(path);
    // Open fails on an existing path as well as on a directory or permission error. Either way the
    // text of the failure names the path.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup))
        throw Failure(Installation::tr("Cannot create %1: %2").arg(path, file.errorString()));
    // The mode given to open() is narrowed by the umask; this one is not.
    if (!file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                             | QFile::WriteGroup))
        throw Failure(
            Installation::tr("Cannot set the permissions of %1: %2").arg(path, file.errorString()));
}

void insertCallLogData(const QSqlDatabase &db, const QList<CountryRow> &countries,
                       const Installation &installation)
{
    // Every Country row is inserted before any Mobile row, each keyed by the country's name.
    for (const CountryRow &country : countries) {
        execStatement(db,
                      QStringLiteral("insert into Country (Country, Country_Code) values (?, ?)"),
                      {country.name, country.callingCode});
    }
    for (const CountryRow &country : countries) {
        execStatement(db, QStringLiteral("insert into Mobile (Country, Prefix) values (?, ?)"),
                      {country.name, country.mobilePrefixes});
    }
    // Only the hash of the password is stored. The plain password stays in the returned
    // Installation alone.
    execStatement(db,
                  QStringLiteral("insert into Users (Username, Password, Admin, Phones) "
                                 "values (?, ?, true, '')"),
                  {installation.adminName, PasswordHash::make(installation.adminPassword)});
}

void insertParamsData(const QSqlDatabase &db, const Installation &installation)
{
    // The one parameters row: defaults, the chosen country (possibly empty) and the default
    // collector port written as text in Service_Port.
    execStatement(
        db,
        QStringLiteral(
            "insert into Params (LogPath, Internal_Nbr_Asterisk, "
            "Answering_Machine, Prefix, IntlCode, Top_Duration, Top_Callers, "
            "Show_0_Rings, Country, Show_Local_Country, Mail_Server, Mail_Port, "
            "Mail_From, Mail_To, Show_Help, Service_Port) values "
            "('', '3', '', '', '00', '10', '5', false, ?, true, '', '25', '', '', true, ?)"),
        {installation.country, QString::number(defaultCollectorPort)});
}

void fillCallLog(const QSqlDatabase &db, const QList<CountryRow> &countries,
                 const Installation &installation)
{
    // Schema and rows go in one transaction, and commit is reached only when every step returned.
    // A Failure thrown on the way skips it.
    TransactionGuard transaction(db);
    createCallLogSchema(db);
    insertCallLogData(db, countries, installation);
    transaction.commit();
}

void fillParams(const QSqlDatabase &db, const Installation &installation)
{
    TransactionGuard transaction(db);
    createParamsSchema(db);
    insertParamsData(db, installation);
    transaction.commit();
}

Installation newInstallation(const QList<CountryRow> &countries, const InstallationOptions &options)
{
    Installation installation;
    installation.adminName = QStringLiteral("ADMIN");
    // passwordGenerated is worked out from the options before the password is chosen, so it is
    // true exactly when the caller gave none.
    installation.passwordGenerated = options.adminPassword.isEmpty();
    installation.adminPassword
        = installation.passwordGenerated ? PasswordHash::generatePassword() : options.adminPassword;
    // May throw for an unknown country. That happens before any directory, file or table is
    // touched.
    installation.country = chooseCountry(countries, options.country);
    return installation;
}

} // namespace

QList<CountryRow> installationCountries()
{
    // The resource is compiled into the program, so failing to open it means a build without the
    // data.
    QFile file(QStringLiteral(":/pbxtally/countries.csv"));
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(Installation::tr("The installation data is missing from this build."));
    QList<QStringList> rows = readCsv(QString::fromUtf8(file.readAll()));
    QList<CountryRow> countries;
    if (!rows.isEmpty())
        rows.removeFirst(); // header
    for (const QStringList &row : std::as_const(rows)) {
        // Columns are taken in the order alpha2, name, calling code, mobile prefixes. Rows with
        // fewer than four fields are dropped, and extra fields are ignored.
        if (row.size() >= 4)
            countries.append({row[0], row[1], row[2], row[3]});
    }
    return countries;
}

Installation createDataDirectory(const QString &dir, const InstallationOptions &options)
{
    const QList<CountryRow> countries = installationCountries();
    const Installation installation = newInstallation(countries, options);

    // Checked before mkpath, so the mode is set only on a directory this call created. An existing
    // directory keeps its own mode and group.
    const bool made = !QFileInfo::exists(dir);
    if (!QDir().mkpath(dir))
        throw Failure(Installation::tr("Cannot create the directory %1.").arg(dir));
    // A directory made here is for the owner and the group, and every file
    // made in it takes that group (setgid), as the service's users share it.
    if (made && ::chmod(QFile::encodeName(dir).constData(), 02770) != 0)
        throw Failure(Installation::tr("Cannot set the permissions of %1: %2")
                          .arg(dir, QString::fromLocal8Bit(std::strerror(errno))));
    const QString base = withClosingSeparator(QDir(dir).absolutePath());
    const QString paramsFile = base + QStringLiteral("Pbxtally.dat");
    const QString callLogFile = base + QStringLiteral("Pbxtally.mdb");
    // Both names are checked before either file is created, so a clash changes nothing on disk.
    for (const QString &file : {paramsFile, callLogFile}) {
        if (QFile::exists(file))
            throw Failure(Installation::tr("%1 already exists; nothing was changed.").arg(file));
    }

    // created holds only files this call made. The cleanup below can then never remove a file that
    // existed before.
    QStringList created;
    try {
        claimFile(paramsFile);
        created.append(paramsFile);
        claimFile(callLogFile);
        created.append(callLogFile);
        fillParams(DatabaseConnection(paramsFile, DatabaseAccess::NewFile).database(),
                   installation);
        fillCallLog(DatabaseConnection(callLogFile, DatabaseAccess::NewFile).database(), countries,
                    installation);
    } catch (const Failure &) {
        // The database's -wal and -shm companions are removed along with each file. Removing one
        // that does not exist just fails quietly.
        for (const QString &file : std::as_const(created)) {
            QFile::remove(file);
            QFile::remove(file + QStringLiteral("-wal"));
            QFile::remove(file + QStringLiteral("-shm"));
        }
        // Rethrows the same Failure, so the caller reports the original cause.
        throw;
    }
    return installation;
}

Installation createServerInstallation(const StoreLocation &server,
                                      const InstallationOptions &options)
{
    const QList<CountryRow> countries = installationCountries();
    const Installation installation = newInstallation(countries, options);
    const DatabaseConnection connection(server, DatabaseAccess::NewFile);
    const QSqlDatabase db = connection.database();
    // Table names are compared ignoring case, since PostgreSQL folds unquoted names to lower case.
    // "Params" can therefore exist as "params".
    const QStringList existing = db.tables();
    for (const QString &table : schemaTables()) {
        if (existing.contains(table, Qt::CaseInsensitive))
            throw Failure(Installation::tr("%1 already holds the table %2; nothing was changed.")
                              .arg(server.displayName(), table));
    }
    // One transaction for all the tables, rows and server objects. If any step throws, commit is
    // never reached.
    TransactionGuard transaction(db);
    createCallLogSchema(db);
    createParamsSchema(db);
    insertCallLogData(db, countries, installation);
    insertParamsData(db, installation);
    createServerObjects(db);
    transaction.commit();
    return installation;
}
