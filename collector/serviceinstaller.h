#pragma once

#include <QLatin1StringView>
#include <QString>

// Registers the collector with the service manager as the systemd unit
// "Pbxtally": started at boot, restarted when it fails, run as a dedicated
// user with the data directory as its only writable place. The unit is
// collector/Pbxtally.service.in as the build filled it in; installing
// fills in the program and the data directory.
class ServiceInstaller
{
public:
    // The service's names, from collector/CMakeLists.txt as in the unit.
    static const QLatin1StringView serviceName;
    static const QLatin1StringView displayName;
    static const QLatin1StringView serviceUser;

    // unitDir: where the unit file goes; the system's unit directory when
    // empty. Only there is the service manager told about it.
    ServiceInstaller(QString programPath, QString dataDir, QString unitDir);

    QString unitFile() const;
    // The unit file's text. Throws Failure.
    QString unitText() const;

    // Both throw Failure with the reason.
    void install() const;
    void uninstall() const;

private:
    bool managesSystem() const;
    void runSystemctl(const QStringList &arguments) const;
    void ensureServiceUser() const;

    QString m_programPath;
    QString m_dataDir;
    QString m_unitDir;
};
