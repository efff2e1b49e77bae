/*
 * Builds a systemd unit file from a template bundled as a Qt resource, with the program path and
 * the data directory filled in, and writes it into a unit directory. Only when that directory is
 * the system's unit directory and systemd runs does it go further: it creates the service user,
 * hands that user the data directory, and enables or disables the unit through systemctl. Every
 * external command goes through run(), which turns a failed start or a nonzero exit into a Failure
 * that carries the command's output. install() refuses a unit file that already exists and
 * uninstall() refuses one that is missing. If systemctl fails during install, the file is deleted
 * again.
 */
#include "collector/serviceinstaller.h"

#include "shared/failure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>

const QLatin1StringView ServiceInstaller::serviceName(PBXTALLY_SERVICE_NAME);
const QLatin1StringView ServiceInstaller::displayName(PBXTALLY_SERVICE_DISPLAY_NAME);
const QLatin1StringView ServiceInstaller::serviceUser(PBXTALLY_SERVICE_USER);

namespace {

// managesSystem() compares against this directory alone; any other unitDir only receives the file.
const QLatin1StringView systemUnitDir("/etc/systemd/system");
// The unit as the build wrote it from collector/Pbxtally.service.in.
const QLatin1StringView unitTemplate(":/collector/Pbxtally.service");

// systemd runs this machine: the same test as sd_booted().
bool systemdRuns()
{
    return QFileInfo(QStringLiteral("/run/systemd/system")).isDir();
}

// A path in ExecStart, quoted when it holds blanks.
QString unitArgument(const QString &text)
{
    // Only blanks, double quotes and backslashes force quoting: "/opt/a b" becomes "\"/opt/a b\"",
    // while "/usr/bin/x" stays as it is.
    if (!text.contains(u' ') && !text.contains(u'"') && !text.contains(u'\\'))
        return text;
    QString quoted = text;
    // Backslashes are doubled before quotes are escaped, so the backslash added in front of each
    // quote is not doubled again; a"b becomes "a\"b".
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' % quoted % u'"';
}

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    // With the channels merged, the Failure text also holds what the program wrote to standard
    // error.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted())
        throw Failure(QCoreApplication::translate("ServiceInstaller", "Cannot run %1: %2")
                          .arg(program, process.errorString()));
    process.waitForFinished(60000);
    const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
    // A crash or a nonzero exit throws; the message is the program's trimmed output, or Qt's error
    // string when the program printed nothing.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw Failure(QCoreApplication::translate("ServiceInstaller", "%1 %2 failed: %3")
                          .arg(program, arguments.join(u' '),
                               output.isEmpty() ? process.errorString() : output));
    return output;
}

} // namespace

// The paths are made absolute against the installer's current directory, so the unit does not
// depend on where the installer was started; the data directory is also cleaned of "." and ".."
// parts.
ServiceInstaller::ServiceInstaller(QString programPath, QString dataDir, QString unitDir)
    : m_programPath(QFileInfo(programPath).absoluteFilePath())
    , m_dataDir(QDir::cleanPath(QFileInfo(dataDir).absoluteFilePath()))
    , m_unitDir(unitDir.isEmpty() ? QString(systemUnitDir) : unitDir)
{ }

QString ServiceInstaller::unitFile() const
{
    return QDir(m_unitDir).filePath(serviceName + u".service");
}

bool ServiceInstaller::managesSystem() const
{
    // The path is cleaned before the comparison, so "/etc/systemd/system/" also counts; on a
    // machine without systemd this is false and install() only writes the file.
    return QDir::cleanPath(m_unitDir) == systemUnitDir && systemdRuns();
}

QString ServiceInstaller::unitText() const
{
    QFile unit(unitTemplate);
    if (!unit.open(QIODevice::ReadOnly))
        throw Failure(QCoreApplication::translate("ServiceInstaller", "Cannot read %1: %2")
                          .arg(unitTemplate, unit.errorString()));
    // One pass over the template, so that a path holding "{dataDir}" stays
    // as it is.
    const QString text = QString::fromUtf8(unit.readAll());
    static const QRegularExpression placeholder(QStringLiteral("\\{(program|dataDir)\\}"));
    QString filled;
    qsizetype copied = 0;
    // Text between matches is copied verbatim and copied marks the end of the last match:
    // "ExecStart={program} {dataDir}" with dataDir "/var/lib/a b" becomes ExecStart=/usr/bin/x
    // "/var/lib/a b".
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text)) {
        filled += QStringView(text).sliced(copied, match.capturedStart() - copied);
        filled += unitArgument(match.capturedView(1) == u"program" ? m_programPath : m_dataDir);
        copied = match.capturedEnd();
    }
    return filled + QStringView(text).sliced(copied);
}

void ServiceInstaller::install() const
{
    // The template is read and the existence check is made before anything is written, so a
    // missing resource or an existing unit fails with no change on disk.
    const QString file = unitFile();
    const QByteArray text = unitText().toUtf8();
    if (QFile::exists(file))
        throw Failure(
            QCoreApplication::translate("ServiceInstaller", "The service already exists (%1).")
                .arg(file));
    if (!QDir().mkpath(m_unitDir))
        throw Failure(
            QCoreApplication::translate("ServiceInstaller", "Cannot create the directory %1.")
                .arg(m_unitDir));
    // The user is set up before the file is written, so a useradd, chown or chmod failure leaves
    // no unit file behind.
    if (managesSystem())
        ensureServiceUser();
    // QSaveFile writes to a temporary file and renames it on commit(), so a half-written unit
    // never appears under its final name.
    QSaveFile unit(file);
    if (!unit.open(QIODevice::WriteOnly))
        throw Failure(unit.errorString());
    unit.write(text);
    if (!unit.commit())
        throw Failure(unit.errorString());
    if (!managesSystem())
        return;
    // If reload or enable fails, the file is removed and the Failure is rethrown, so the next
    // install() is not refused by the existence check.
    try {
        runSystemctl({QStringLiteral("daemon-reload")});
        runSystemctl({QStringLiteral("enable"), serviceName + u".service"});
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
    // "disable --now" stops the running service and removes its boot link while the unit file
    // still exists.
    if (managesSystem())
        runSystemctl(
            {QStringLiteral("disable"), QStringLiteral("--now"), serviceName + u".service"});
    if (!QFile::remove(file))
        throw Failure(
            QCoreApplication::translate("ServiceInstaller", "Cannot remove %1.").arg(file));
    // The second reload runs after the file is gone, so systemd drops the unit.
    if (managesSystem())
        runSystemctl({QStringLiteral("daemon-reload")});
}

void ServiceInstaller::runSystemctl(const QStringList &arguments) const
{
    // The output is discarded; only the Failure on an error matters here.
    run(QStringLiteral("systemctl"), arguments);
}

void ServiceInstaller::ensureServiceUser() const
{
    const QString user = serviceUser;
    QProcess lookup;
    // "id -u" exits nonzero for an unknown user; only then is useradd run, so installing again
    // reuses the existing account.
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
    // Mode 2770 gives owner and group full access and others none; the setgid bit makes files
    // created inside take the directory's group.
    run(QStringLiteral("chmod"), {QStringLiteral("2770"), m_dataDir});
}
