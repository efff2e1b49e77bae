#pragma once

#include <QString>

// Registers the collector with the service manager as the systemd unit
// "Pbxtally": started at boot, restarted when it fails, run as a dedicated
// user with the data directory as its only writable place.
class ServiceInstaller
{
public:
    static constexpr char serviceName[] = "Pbxtally";
    static constexpr char displayName[] = "Holvex Calls Ringledger";
    static constexpr char description[] = "Holvex Ringledger for phone systems";
    static constexpr char serviceUser[] = "pbxtally";

    // unitDir: where the unit file goes; the system's unit directory when
    // empty. Only there is the service manager told about it.
    ServiceInstaller(QString programPath, QString dataDir, QString unitDir);

    QString unitFile() const;
    // The unit file's text.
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
