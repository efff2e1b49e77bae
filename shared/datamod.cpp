/*
 * Opens the parameters and call log databases, as files in the data directory or as one PostgreSQL
 * database when a server is chosen. The parameters are connected and loaded first, because the
 * call log's directory can depend on their LogPath. Only read-write access upgrades schemas.
 * DatabaseAddress carries file, server and access, so that another thread can open its own
 * connection.
 */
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
    // This is stored first because connect and OpenCallLog read it to choose how each database is
    // opened.
    m_access = access;
    m_paramsConnection.close();
    const QString dir = m_location.programDir();
    m_paramsConnection = connect(dir + QStringLiteral("Pbxtally.dat"));
    if (access == DatabaseAccess::ReadWrite)
        upgradeSchema(Conn_Params());

    // NewFile access also writes the marker; only ReadOnly leaves the directory untouched.
    if (access != DatabaseAccess::ReadOnly) {
        QFile marker(dir + QStringLiteral("Pbxtally.txt"));
        if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Failure(QCoreApplication::translate("Database", "Cannot create %1: %2")
                              .arg(marker.fileName(), marker.errorString()));
        marker.close();
    }

    // The parameters are loaded before OpenCallLog because callLogDir reads LogPath from them.
    refreshParams();
    OpenCallLog();
}

DatabaseConnection connectInstallation(const StoreLocation &server, DatabaseAccess access)
{
    DatabaseConnection connection(server, access);
    // One database holds every table there; one without them is no
    // installation (yet).
    const QStringList tables = connection.database().tables();
    // The names are compared case-insensitively, because the driver's list may not match the case.
    if (!tables.contains(QStringLiteral("params"), Qt::CaseInsensitive)
        || !tables.contains(QStringLiteral("calls"), Qt::CaseInsensitive))
        throw Failure(
            QCoreApplication::translate("Database",
                                        "The database %1 holds no call log: create it with "
                                        "\"pbxtallyctl init --database\".")
                .arg(server.displayName()));
    return connection;
}

DatabaseAddress::DatabaseAddress(QString file, StoreLocation server, DatabaseAccess access)
    : m_file(std::move(file))
    , m_server(std::move(server))
    , m_access(access)
{ }

DatabaseConnection DatabaseAddress::open() const
{
    // With a server, the file name is ignored and the one shared database must hold the tables.
    if (!m_server.isServer())
        return DatabaseConnection(m_file, m_access);
    return connectInstallation(m_server, m_access);
}

DatabaseConnection TF_DataMod::connect(const QString &file) const
{
    return DatabaseAddress(file, m_location.store(), m_access).open();
}

DatabaseConnection TF_DataMod::connectCallLog() const
{
    return connect(m_callLogFile);
}

DatabaseAddress TF_DataMod::callLogAddress() const
{
    return DatabaseAddress(m_callLogFile, m_location.store(), m_access);
}

QString TF_DataMod::callLogName() const
{
    const StoreLocation &server = m_location.store();
    return server.isServer() ? server.displayName() : m_callLogFile;
}

void TF_DataMod::refreshParams()
{
    m_params = Params::load(Conn_Params());
}

QString TF_DataMod::callLogDir() const
{
    QString dir = m_location.programDir();
    // Only the analyzer follows LogPath, and only when it names an existing directory: an existing
    // "/srv/logs" gives "/srv/logs/".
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
    // This is set before connecting, so after a failed connect it already names the new file while
    // the connection stays closed.
    m_callLogFile = callLogDir() + QStringLiteral("Pbxtally.mdb");
    m_logsConnection = connect(m_callLogFile);
    if (m_access == DatabaseAccess::ReadWrite)
        upgradeSchema(Conn_Logs());
}
