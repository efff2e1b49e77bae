#include "shared/datalocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

DataLocation::DataLocation(QString programFilePath, QString dataDir)
    : m_programFilePath(std::move(programFilePath))
    , m_dataDir(std::move(dataDir))
{ }

DataLocation DataLocation::ofRunningProgram(const QString &dataDirOption, const QString &defaultDir)
{
    QString dataDir = dataDirOption;
    if (dataDir.isEmpty())
        dataDir = qEnvironmentVariable("PBXTALLY_DATA_DIR");
    if (dataDir.isEmpty())
        dataDir = defaultDir;
    return DataLocation(QCoreApplication::applicationFilePath(), dataDir);
}

bool DataLocation::isCollector() const
{
    const QString name = QFileInfo(m_programFilePath).fileName().toUpper();
    return name == QLatin1String("PBXTALLY_SRV") || name == QLatin1String("PBXTALLY_SRV.EXE");
}

QString DataLocation::programDir() const
{
    const QString dir = m_dataDir.isEmpty() ? QFileInfo(m_programFilePath).absolutePath()
                                            : QFileInfo(m_dataDir).absoluteFilePath();
    return withClosingSeparator(QDir::cleanPath(dir));
}

QString withClosingSeparator(const QString &dir)
{
    if (dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\')))
        return dir;
    return dir + QLatin1Char('/');
}
