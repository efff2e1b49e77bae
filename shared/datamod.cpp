#include "shared/datamod.h"

#include "shared/failure.h"
#include "shared/schemaupgrade.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

TF_DataMod::TF_DataMod(DataLocation location)
    : m_location(std::move(location))
{ }

void TF_DataMod::DataModuleCreate()
{
    open(DatabaseAccess::ReadWrite);
}

void TF_DataMod::openForReading()
{
    open(DatabaseAccess::ReadOnly);
}

void TF_DataMod::open(DatabaseAccess access)
{
    m_access = access;
    m_paramsConnection.close();
    const QString dir = m_location.programDir();
    m_paramsConnection = DatabaseConnection(dir + QStringLiteral("Pbxtally.dat"), access);

    if (access != DatabaseAccess::ReadOnly) {
        QFile marker(dir + QStringLiteral("Pbxtally.txt"));
        if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Failure(QCoreApplication::translate("Database", "Cannot create %1: %2")
                              .arg(marker.fileName(), marker.errorString()));
        marker.close();
        upgradeParamsSchema(Conn_Params());
    }

    refreshParams();
    OpenCallLog();
}

void TF_DataMod::refreshParams()
{
    m_params = Params::load(Conn_Params());
}

QString TF_DataMod::callLogDir() const
{
    QString dir = m_location.programDir();
    if (m_location.role() == ProgramRole::Analyzer) {
        const QString &logPath = m_params.LogPath;
        if (!logPath.isEmpty() && QFileInfo(logPath).isDir())
            dir = logPath;
    }
    return withClosingSeparator(dir);
}

void TF_DataMod::OpenCallLog()
{
    m_logsConnection.close();
    m_callLogFile = callLogDir() + QStringLiteral("Pbxtally.mdb");
    m_logsConnection = DatabaseConnection(m_callLogFile, m_access);
}
