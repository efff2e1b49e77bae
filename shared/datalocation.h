#pragma once

#include "shared/storelocation.h"

#include <QString>

// Which program runs: the collector keeps its call log beside itself
// whatever LogPath says; the analyzer may use the LogPath directory.
enum class ProgramRole { Collector, Analyzer };

// Where a program finds its files: the data directory given with --data-dir
// or PBXTALLY_DATA_DIR, or else the directory of the running program.
class DataLocation
{
public:
    DataLocation(ProgramRole role, QString dir);

    // The running program. An empty dataDirOption falls back to
    // PBXTALLY_DATA_DIR, then to defaultDir, then to the program's directory.
    static DataLocation ofRunningProgram(ProgramRole role, const QString &dataDirOption,
                                         const QString &defaultDir = {});

    ProgramRole role() const { return m_role; }
    // The data directory, ending with "/".
    QString programDir() const;

    // Where the databases are: the files of the data directory unless a
    // PostgreSQL server was chosen. The data directory still holds the
    // program's own files (Pbxtally.txt, Pbxtally.rejected, the mail spool).
    const StoreLocation &store() const { return m_store; }
    void setStore(StoreLocation store) { m_store = std::move(store); }
    // The site whose calls a collector stores (--site); empty for an
    // installation of one site.
    const QString &site() const { return m_site; }
    void setSite(QString site) { m_site = std::move(site); }

private:
    ProgramRole m_role;
    QString m_dir;
    StoreLocation m_store;
    QString m_site;
};

// Ends a directory text with "/" (or keeps the "\" it already ends with).
QString withClosingSeparator(const QString &dir);
