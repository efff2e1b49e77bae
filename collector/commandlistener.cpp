#include "collector/commandlistener.h"

#include "collector/collectorlog.h"
#include "shared/failure.h"

#include <QCoreApplication>

#include <libpq-fe.h>

namespace {

constexpr int retryMs = 3000;

// A result freed with its scope.
struct Result
{
    explicit Result(PGresult *result)
        : result(result)
    { }
    ~Result() { PQclear(result); }
    Result(const Result &) = delete;
    Result &operator=(const Result &) = delete;
    ExecStatusType status() const { return PQresultStatus(result); }
    PGresult *result;
};

} // namespace

CommandListener::CommandListener(StoreLocation server, QObject *parent)
    : QObject(parent)
    , m_server(std::move(server))
    , m_retry(this)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(retryMs);
    connect(&m_retry, &QTimer::timeout, this, &CommandListener::retry);
}

CommandListener::~CommandListener()
{
    m_notifier.reset();
    PQfinish(m_connection);
}

QString CommandListener::errorText() const
{
    return m_server.withoutPassword(QString::fromUtf8(PQerrorMessage(m_connection)).trimmed());
}

void CommandListener::start()
{
    connectAndListen();
}

void CommandListener::connectAndListen()
{
    m_notifier.reset();
    PQfinish(m_connection);
    m_connection = PQconnectdb(m_server.conninfo().constData());
    bool listening = PQstatus(m_connection) == CONNECTION_OK;
    if (listening) {
        const QByteArray statement = "listen " + collectorNotifyChannel.toByteArray();
        const Result listen(PQexec(m_connection, statement.constData()));
        listening = listen.status() == PGRES_COMMAND_OK;
    }
    if (!listening)
        throw Failure(
            QCoreApplication::translate("CommandListener", "Cannot listen for commands on %1: %2")
                .arg(m_server.displayName(), errorText()));
    PQsetnonblocking(m_connection, 1);
    m_notifier = std::make_unique<QSocketNotifier>(PQsocket(m_connection), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this,
            &CommandListener::readNotifications);
    // What was sent while the connection was away is lost with it: the
    // commands only say "load again", which the start of listening did.
}

void CommandListener::retry()
{
    try {
        connectAndListen();
        qCInfo(lcCollector).noquote()
            << QStringLiteral("Listening for commands on %1 again").arg(m_server.displayName());
    } catch (const Failure &) {
        m_notifier.reset();
        m_retry.start();
    }
}

void CommandListener::connectionLost(const QString &reason)
{
    qCWarning(lcCollector).noquote()
        << QStringLiteral("Lost the connection that listens for commands on %1: %2; trying "
                          "again every %3 s")
               .arg(m_server.displayName(), reason)
               .arg(retryMs / 1000);
    m_notifier.reset();
    m_retry.start();
}

void CommandListener::readNotifications()
{
    if (PQconsumeInput(m_connection) != 1 || PQstatus(m_connection) != CONNECTION_OK) {
        connectionLost(errorText());
        return;
    }
    // The sender checks below run queries on this connection; the
    // notifications are taken first.
    struct Notice
    {
        int processId;
        QByteArray word;
    };
    QList<Notice> notices;
    while (PGnotify *notify = PQnotifies(m_connection)) {
        notices.append({notify->be_pid, QByteArray(notify->extra)});
        PQfreemem(notify);
    }
    PQsetnonblocking(m_connection, 0);
    for (const Notice &notice : std::as_const(notices)) {
        const ControlCommand command = controlCommand(notice.word);
        QString role;
        QString refusal;
        if (command == ControlCommand::None || command == ControlCommand::Port) {
            qCWarning(lcIntake).noquote()
                << QStringLiteral("Ignored the notification \"%1\" from process %2 on %3: no "
                                  "command that may come through the database")
                       .arg(QString::fromUtf8(notice.word))
                       .arg(notice.processId)
                       .arg(m_server.displayName());
        } else if (!senderAllowed(notice.processId, role, refusal)) {
            qCWarning(lcIntake).noquote()
                << QStringLiteral("Refused the command \"%1\" from process %2 on %3: %4")
                       .arg(QString::fromUtf8(notice.word))
                       .arg(notice.processId)
                       .arg(m_server.displayName(), refusal);
        } else {
            emit commandReceived(command, role);
        }
    }
    if (PQstatus(m_connection) != CONNECTION_OK) {
        connectionLost(errorText());
        return;
    }
    PQsetnonblocking(m_connection, 1);
}

bool CommandListener::senderAllowed(int processId, QString &role, QString &refusal)
{
    const QByteArray pid = QByteArray::number(processId);
    const char *values[] = {pid.constData()};
    const Result sender(
        PQexecParams(m_connection,
                     "select usename, pg_has_role(usesysid, 'pbxtally_admin', 'member') from "
                     "pg_stat_activity where pid = $1::integer",
                     1, nullptr, values, nullptr, nullptr, 0));
    if (sender.status() != PGRES_TUPLES_OK) {
        refusal = QStringLiteral("its role could not be checked: %1").arg(errorText());
        return false;
    }
    if (PQntuples(sender.result) == 0) {
        refusal = QStringLiteral("its session ended before its role could be checked");
        return false;
    }
    role = QString::fromUtf8(PQgetvalue(sender.result, 0, 0));
    if (QByteArrayView(PQgetvalue(sender.result, 0, 1)) != "t") {
        refusal = QStringLiteral("the role %1 is no member of pbxtally_admin").arg(role);
        return false;
    }
    return true;
}
