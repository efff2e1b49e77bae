#include "support/pgtestserver.h"

#include "support/testdatadir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

namespace {

const QString binDir = QStringLiteral("/usr/lib/postgresql/15/bin/");

// The server's programs refuse to run as root: there they run as nobody.
QStringList asServerUser(const QStringList &command)
{
    if (::geteuid() != 0)
        return command;
    return QStringList {QStringLiteral("/usr/bin/setpriv"), QStringLiteral("--reuid=nobody"),
                        QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups"),
                        QStringLiteral("--")}
    + command;
}

} // namespace

PgTestServer::PgTestServer()
{
    if (!m_dir.isValid() || !QFile::exists(binDir + QStringLiteral("initdb"))) {
        m_problem = QStringLiteral("PostgreSQL 15 is not installed in %1").arg(binDir);
        return;
    }
    if (::geteuid() == 0) {
        const passwd *nobody = ::getpwnam("nobody");
        if (!nobody
            || ::chown(QFile::encodeName(m_dir.path()).constData(), nobody->pw_uid, nobody->pw_gid)
                != 0) {
            m_problem = QStringLiteral("Cannot give the server's directory to nobody");
            return;
        }
    }
    m_port = freeTcpPort();
    QString output;
    if (!run(asServerUser({binDir + QStringLiteral("initdb"), QStringLiteral("-D"),
                           m_dir.filePath(QStringLiteral("data")), QStringLiteral("-U"),
                           QStringLiteral("postgres"), QStringLiteral("--auth-local=trust"),
                           QStringLiteral("--auth-host=scram-sha-256"), QStringLiteral("-N"),
                           QStringLiteral("-E"), QStringLiteral("UTF8"),
                           QStringLiteral("--locale=C.UTF-8")}),
             &output)) {
        m_problem = QStringLiteral("initdb failed: ") + output;
        return;
    }
    start();
}

PgTestServer::~PgTestServer()
{
    stop();
}

bool PgTestServer::run(const QStringList &command, QString *output) const
{
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(command.first(), command.mid(1));
    const bool finished = process.waitForFinished(120000);
    if (output)
        *output = QString::fromUtf8(process.readAll());
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool PgTestServer::start()
{
    // Durability is the server's business, not the tests': no fsync.
    const QString options = QStringLiteral("-k %1 -p %2 -c listen_addresses=127.0.0.1 -c fsync=off "
                                           "-c synchronous_commit=off -c full_page_writes=off")
                                .arg(m_dir.path())
                                .arg(m_port);
    QString output;
    m_running
        = run(asServerUser({binDir + QStringLiteral("pg_ctl"), QStringLiteral("-D"),
                            m_dir.filePath(QStringLiteral("data")), QStringLiteral("-l"),
                            m_dir.filePath(QStringLiteral("server.log")), QStringLiteral("-w"),
                            QStringLiteral("-o"), options, QStringLiteral("start")}),
              &output);
    if (!m_running) {
        QFile log(m_dir.filePath(QStringLiteral("server.log")));
        log.open(QIODevice::ReadOnly);
        m_problem
            = QStringLiteral("pg_ctl start failed: ") + output + QString::fromUtf8(log.readAll());
    }
    return m_running;
}

void PgTestServer::stop()
{
    if (!m_running)
        return;
    run(asServerUser({binDir + QStringLiteral("pg_ctl"), QStringLiteral("-D"),
                      m_dir.filePath(QStringLiteral("data")), QStringLiteral("-w"),
                      QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("stop")}));
    m_running = false;
}

void PgTestServer::restart()
{
    stop();
    start();
}

QString PgTestServer::socketDir() const
{
    return m_dir.path();
}

StoreLocation PgTestServer::superuser(const QString &dbname) const
{
    return StoreLocation::fromText(QStringLiteral("host=%1 port=%2 user=postgres dbname=%3")
                                       .arg(m_dir.path())
                                       .arg(m_port)
                                       .arg(dbname));
}

StoreLocation PgTestServer::newDatabase()
{
    const QString name = QStringLiteral("case%1").arg(++m_databases);
    psql(QStringLiteral("postgres"), QStringLiteral("create database %1").arg(name));
    return superuser(name);
}

QString PgTestServer::psql(const QString &dbname, const QString &sql, const QString &role,
                           const QString &password) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QStringList arguments {QStringLiteral("-X"), QStringLiteral("-q"),
                           QStringLiteral("-A"), QStringLiteral("-t"),
                           QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                           QStringLiteral("-d"), dbname,
                           QStringLiteral("-p"), QString::number(m_port)};
    if (role.isEmpty()) {
        arguments << QStringLiteral("-h") << m_dir.path() << QStringLiteral("-U")
                  << QStringLiteral("postgres");
    } else {
        arguments << QStringLiteral("-h") << QStringLiteral("127.0.0.1") << QStringLiteral("-U")
                  << role;
        environment.insert(QStringLiteral("PGPASSWORD"), password);
    }
    arguments << QStringLiteral("-c") << sql;
    process.setProcessEnvironment(environment);
    process.start(binDir + QStringLiteral("psql"), arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())
        .trimmed();
}

void PgTestServer::addUnusableStoreRows()
{
    QTest::addColumn<QString>("store");
    QTest::addColumn<QString>("cause");
    const QString url = QStringLiteral("postgresql://%1:hunter22@127.0.0.1:%2/%3");
    const StoreLocation empty = newDatabase();
    psql(QStringLiteral("postgres"),
         QStringLiteral("create role clerk login password 'right-one'"));
    QTest::newRow("nothing listens")
        << url.arg(QStringLiteral("clerk")).arg(freeTcpPort()).arg(QStringLiteral("postgres"))
        << "refused";
    QTest::newRow("wrong password")
        << url.arg(QStringLiteral("clerk")).arg(port()).arg(QStringLiteral("postgres"))
        << "password authentication failed";
    QTest::newRow("no schema") << QString::fromUtf8(empty.conninfo()) + u" password=hunter22"
                               << "holds no call log";
}
