#pragma once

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

private:
    ProgramRole m_role;
    QString m_dir;
};

// Ends a directory text with "/" (or keeps the "\" it already ends with).
QString withClosingSeparator(const QString &dir);
