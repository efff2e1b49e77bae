#include "collector/serviceinstaller.h"

#include "shared/failure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

namespace {

const QLatin1StringView systemUnitDir("/etc/systemd/system");

// systemd runs this machine: the same test as sd_booted().
bool systemdRuns()
{
    return QFileInfo(QStringLiteral("/run/systemd/system")).isDir();
}

// A path in ExecStart, quoted when it holds blanks.
QString unitArgument(const QString &text)
{
    if (!text.contains(u' ') && !text.contains(u'"') && !text.contains(u'\\'))
        return text;
    QString quoted = text;
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' % quoted % u'"';
}

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted())
        throw Failure(QCoreApplication::translate("ServiceInstaller", "Cannot run %1: %2")
                          .arg(program, process.errorString()));
    process.waitForFinished(60000);
    const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw Failure(QCoreApplication::translate("ServiceInstaller", "%1 %2 failed: %3")
                          .arg(program, arguments.join(u' '),
                               output.isEmpty() ? process.errorString() : output));
    return output;
}

} // namespace

ServiceInstaller::ServiceInstaller(QString programPath, QString dataDir, QString unitDir)
    : m_programPath(QFileInfo(programPath).absoluteFilePath())
    , m_dataDir(QDir::cleanPath(QFileInfo(dataDir).absoluteFilePath()))
    , m_unitDir(unitDir.isEmpty() ? QString(systemUnitDir) : unitDir)
{ }

QString ServiceInstaller::unitFile() const
{
    return QDir(m_unitDir).filePath(QLatin1StringView(serviceName) + u".service");
}

bool ServiceInstaller::managesSystem() const
{
    return QDir::cleanPath(m_unitDir) == systemUnitDir && systemdRuns();
}

QString ServiceInstaller::unitText() const
{
    const QString user = QLatin1StringView(serviceUser);
    return QStringLiteral("[Unit]\n"
                          "Description=%1\n"
                          "X-Pbxtally-Description=%2\n"
                          "After=network.target\n"
                          "\n"
                          "[Service]\n"
                          "Type=notify\n"
                          "ExecStart=%3 --data-dir %4\n"
                          "User=%5\n"
                          "Group=%5\n"
                          "Restart=on-failure\n"
                          "RestartSec=5\n"
                          // A stop waits up to 10 s for the lines read to be
                          // stored, a last batch up to the database's 10 s
                          // busy timeout, and mail up to 5 s.
                          "TimeoutStopSec=40\n"
                          // Each connection holds a descriptor: a flood of
                          // idle ones must not starve the service.
                          "LimitNOFILE=16384\n"
                          "SyslogIdentifier=%6\n"
                          "NoNewPrivileges=yes\n"
                          "ProtectSystem=strict\n"
                          "ProtectHome=read-only\n"
                          "PrivateTmp=yes\n"
                          "PrivateDevices=yes\n"
                          "ReadWritePaths=%4\n"
                          "\n"
                          "[Install]\n"
                          "WantedBy=multi-user.target\n")
        .arg(QLatin1StringView(displayName), QLatin1StringView(description),
             unitArgument(m_programPath), unitArgument(m_dataDir), user,
             QLatin1StringView(serviceName));
}

void ServiceInstaller::install() const
{
    const QString file = unitFile();
    if (QFile::exists(file))
        throw Failure(
            QCoreApplication::translate("ServiceInstaller", "The service already exists (%1).")
                .arg(file));
    if (!QDir().mkpath(m_unitDir))
        throw Failure(
            QCoreApplication::translate("ServiceInstaller", "Cannot create the directory %1.")
                .arg(m_unitDir));
    if (managesSystem())
        ensureServiceUser();
    QSaveFile unit(file);
    if (!unit.open(QIODevice::WriteOnly))
        throw Failure(unit.errorString());
    unit.write(unitText().toUtf8());
    if (!unit.commit())
        throw Failure(unit.errorString());
    if (!managesSystem())
        return;
    try {
        runSystemctl({QStringLiteral("daemon-reload")});
        runSystemctl({QStringLiteral("enable"), QLatin1StringView(serviceName) + u".service"});
    } catch (const Failure &) {
        QFile::remove(file);
        throw;
    }
}

void ServiceInstaller::uninstall() const
{
    const QString file = unitFile();
    if (!QFile::exists(file))
        throw Failure(
            QCoreApplication::translate("ServiceInstaller",
                                        "The service does not exist as an installed service (%1).")
                .arg(file));
    if (managesSystem())
        runSystemctl({QStringLiteral("disable"), QStringLiteral("--now"),
                      QLatin1StringView(serviceName) + u".service"});
    if (!QFile::remove(file))
        throw Failure(
            QCoreApplication::translate("ServiceInstaller", "Cannot remove %1.").arg(file));
    if (managesSystem())
        runSystemctl({QStringLiteral("daemon-reload")});
}

void ServiceInstaller::runSystemctl(const QStringList &arguments) const
{
    run(QStringLiteral("systemctl"), arguments);
}

void ServiceInstaller::ensureServiceUser() const
{
    const QString user = QLatin1StringView(serviceUser);
    QProcess lookup;
    lookup.start(QStringLiteral("id"), {QStringLiteral("-u"), user});
    lookup.waitForFinished();
    if (lookup.exitStatus() != QProcess::NormalExit || lookup.exitCode() != 0)
        run(QStringLiteral("useradd"),
            {QStringLiteral("--system"), QStringLiteral("--no-create-home"),
             QStringLiteral("--home-dir"), m_dataDir, QStringLiteral("--shell"),
             QStringLiteral("/usr/sbin/nologin"), user});
    // The service writes its databases and nothing else. Its group may too:
    // analyzer users join it, and the engine makes its -wal and -shm files
    // in the directory, which keeps the group on them.
    run(QStringLiteral("chown"), {QStringLiteral("-R"), user + u':' + user, m_dataDir});
    run(QStringLiteral("chmod"), {QStringLiteral("2770"), m_dataDir});
}
