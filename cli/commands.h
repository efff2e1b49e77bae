#pragma once

#include <QCoreApplication>
#include <QStringList>

// The commands of pbxtallyctl. Each takes its own arguments (the command
// name removed), reports to standard output and error, and returns the exit
// status.
int runInit(const QStringList &arguments);
int runImport(const QStringList &arguments);
// import --dry-run: what importing the files would do to the calls of the
// site in the collector's call log in dataDir, or in the PostgreSQL database
// (database, or PBXTALLY_DATABASE when empty), told without sending or
// writing anything.
int runImportPreview(const QStringList &files, const QString &dataDir, const QString &database,
                     const QString &site, bool json);
int runReport(const QStringList &arguments);
int runMigrate(const QStringList &arguments);
int runStatus(const QStringList &arguments);

// Whether the report command's arguments ask for a printed report, whose
// charts only a widgets application draws.
bool reportDrawsPictures(const QStringList &arguments);

// The translation context of pbxtallyctl's own texts.
class Pbxtallyctl
{
    Q_DECLARE_TR_FUNCTIONS(Pbxtallyctl)
};
