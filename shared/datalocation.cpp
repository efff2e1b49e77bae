/*
 * Resolves a program's data directory from the option, the environment, the default and the
 * program's directory, in that order, and returns it absolute, cleaned and ending with a
 * separator.
 */
#include "shared/datalocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

DataLocation::DataLocation(ProgramRole role, QString dir)
    : m_role(role)
    , m_dir(std::move(dir))
{ }

DataLocation DataLocation::ofRunningProgram(ProgramRole role, const QString &dataDirOption,
                                            const QString &defaultDir)
{
    QString dir = dataDirOption;
    if (dir.isEmpty())
        dir = qEnvironmentVariable("PBXTALLY_DATA_DIR");
    if (dir.isEmpty())
        dir = defaultDir;
    if (dir.isEmpty())
        dir = QCoreApplication::applicationDirPath();
    return DataLocation(role, dir);
}

QString DataLocation::programDir() const
{
    // A relative directory is resolved against the current working directory.
    return withClosingSeparator(QDir::cleanPath(QFileInfo(m_dir).absoluteFilePath()));
}

QString withClosingSeparator(const QString &dir)
{
    if (dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\')))
        return dir;
    return dir + QLatin1Char('/');
}
