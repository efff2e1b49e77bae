#include "shared/datamod.h"

#include "shared/database.h"
#include "shared/failure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString uniqueConnectionName(const char *role, const void *owner)
{
    return QStringLiteral("%1-%2").arg(QLatin1String(role)).arg(quintptr(owner), 0, 16);
}

void closeConnection(const QString &name)
{
    if (!QSqlDatabase::contains(name))
        return;
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
}

} // namespace

TF_DataMod::TF_DataMod(DataLocation location)
    : m_location(std::move(location))
    , m_paramsConnection(uniqueConnectionName("Conn_Params", this))
    , m_logsConnection(uniqueConnectionName("Conn_Logs", this))
    , m_params(m_paramsConnection)
{ }

TF_DataMod::~TF_DataMod()
{
    closeConnection(m_logsConnection);
    closeConnection(m_paramsConnection);
}

void TF_DataMod::DataModuleCreate()
{
    closeConnection(m_paramsConnection);
    const QString dir = m_location.programDir();
    openDatabaseFile(m_paramsConnection, dir + QStringLiteral("Pbxtally.dat"));

    QFile marker(dir + QStringLiteral("Pbxtally.txt"));
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Failure(QCoreApplication::translate("Database", "Cannot create %1: %2")
                          .arg(marker.fileName(), marker.errorString()));
    marker.close();

    m_params.refresh();
    OpenCallLog();
}

QString TF_DataMod::callLogDir() const
{
    QString dir = m_location.programDir();
    if (!m_location.isCollector()) {
        const QString logPath = m_params.text(QStringLiteral("LogPath"));
        if (!logPath.isEmpty() && QFileInfo(logPath).isDir())
            dir = logPath;
    }
    return withClosingSeparator(dir);
}

void TF_DataMod::OpenCallLog()
{
    closeConnection(m_logsConnection);
    openDatabaseFile(m_logsConnection, callLogFile());
}

QSqlDatabase TF_DataMod::Conn_Params() const
{
    return QSqlDatabase::database(m_paramsConnection, false);
}

QSqlDatabase TF_DataMod::Conn_Logs() const
{
    return QSqlDatabase::database(m_logsConnection, false);
}
