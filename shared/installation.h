#pragma once

#include "shared/storelocation.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

// One country of the installation data: its name, its calling code and the
// beginnings of its mobile numbers as they are dialed inside the country.
struct CountryRow
{
    QString alpha2;
    QString name;
    QString callingCode;
    QString mobilePrefixes; // comma-separated
};

// The countries shipped with the product, in the order of the Country table.
QList<CountryRow> installationCountries();

struct InstallationOptions
{
    QString adminPassword; // empty: one is generated
    QString country; // name or ISO code; empty: the system's territory
};

struct Installation
{
    Q_DECLARE_TR_FUNCTIONS(Installation)

public:
    QString adminName;
    QString adminPassword;
    bool passwordGenerated = false;
    QString country;
};

// Creates Pbxtally.dat and Pbxtally.mdb in dir (made when missing) with the
// tables, the countries and mobile prefixes, the parameters row and one
// administrator. Never overwrites a file; throws Failure and leaves nothing
// behind when anything fails.
Installation createDataDirectory(const QString &dir, const InstallationOptions &options);

// The same in one PostgreSQL database, in one transaction, with the roles of
// the collectors and the administrators, and the commands (createServerObjects). Refuses a
// database that holds any of the tables already: an existing schema is
// never touched. Throws Failure.
Installation createServerInstallation(const StoreLocation &server,
                                      const InstallationOptions &options);
