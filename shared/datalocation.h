#pragma once

#include <QString>

// Where a program finds its files: the directory of the running program, or
// the data directory given with --data-dir or PBXTALLY_DATA_DIR.
class DataLocation
{
public:
    DataLocation(QString programFilePath, QString dataDir);

    // The running program. An empty dataDirOption falls back to
    // PBXTALLY_DATA_DIR, then to defaultDir, then to the program's directory.
    static DataLocation ofRunningProgram(const QString &dataDirOption,
                                         const QString &defaultDir = {});

    // The collector keeps its call log beside itself whatever LogPath says.
    // It is recognised by its program name, with or without an extension.
    bool isCollector() const;

    // The program directory (or the data directory), ending with "/".
    QString programDir() const;

private:
    QString m_programFilePath;
    QString m_dataDir;
};

// Ends a directory text with "/" (or keeps the "\" it already ends with).
QString withClosingSeparator(const QString &dir);
