#include "collector/commandlistener.h"

#include "collector/collectorlog.h"
#include "shared/failure.h"
#include "shared/serverhandle.h"

#include <QCoreApplication>

#include <libpq-fe.h>

namespace {

constexpr int retryMs = 3000;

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
    // The name tells an administrator's pg_stat_activity what the session is.
    const QByteArray conninfo = m_server.conninfo();
    const char *keywords[] = {"dbname", "application_name", nullptr};
    const char *values[] = {conninfo.constData(), commandSessionName, nullptr};
    m_connection = PQconnectdbParams(keywords, values, 1);
    bool listening = PQstatus(m_connection) == CONNECTION_OK;
    if (listening) {
        const QByteArray statement = "listen " + collectorNotifyChannel.toByteArray();
        const ServerResult listen(PQexec(m_connection, statement.constData()));
        listening = PQresultStatus(listen.get()) == PGRES_COMMAND_OK;
    }
    // Listening first, so that no row slips in between. At the first start
    // the rows so far are done with (the start loads everything); after a
    // lost connection the rows inserted meanwhile run now.
    if (listening && !m_lastCommand) {
        const ServerResult last(PQexec(m_connection, "select coalesce(max(ID), 0) from Commands"));
        listening = PQresultStatus(last.get()) == PGRES_TUPLES_OK;
        if (listening)
            m_lastCommand = QByteArrayView(PQgetvalue(last.get(), 0, 0)).toLongLong();
    } else if (listening) {
        listening = runNewCommands();
    }
    // A commit during those queries notified too: its row may have come
    // after their snapshot.
    while (listening && takeNotifications())
        listening = runNewCommands();
    if (!listening)
        throw Failure(
            QCoreApplication::translate("CommandListener", "Cannot listen for commands on %1: %2")
                .arg(m_server.displayName(), errorText()));
    PQsetnonblocking(m_connection, 1);
    m_notifier = std::make_unique<QSocketNotifier>(PQsocket(m_connection), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this,
            &CommandListener::readNotifications);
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
    if (!takeNotifications())
        return;
    PQsetnonblocking(m_connection, 0);
    // A notification that arrives while the rows are read is taken by that
    // query, and the socket tells nothing more: read again until none came.
    bool read = runNewCommands();
    while (read && takeNotifications())
        read = runNewCommands();
    if (PQstatus(m_connection) != CONNECTION_OK) {
        connectionLost(errorText());
        return;
    }
    PQsetnonblocking(m_connection, 1);
    if (!read)
        qCWarning(lcIntake).noquote() << QStringLiteral("Cannot read the commands on %1: %2")
                                             .arg(m_server.displayName(), errorText());
}

bool CommandListener::takeNotifications()
{
    // Who notified and what it said tell nothing: the rows are the commands.
    bool woken = false;
    while (PGnotify *notify = PQnotifies(m_connection)) {
        woken = true;
        PQfreemem(notify);
    }
    return woken;
}

bool CommandListener::runNewCommands()
{
    const QByteArray last = QByteArray::number(m_lastCommand.value_or(0));
    const char *values[] = {last.constData()};
    const ServerResult rows(PQexecParams(m_connection,
                                         "select ID, Command, Sent_By from Commands where ID > "
                                         "$1::bigint order by ID",
                                         1, nullptr, values, nullptr, nullptr, 0));
    if (PQresultStatus(rows.get()) != PGRES_TUPLES_OK)
        return false;
    for (int row = 0; row < PQntuples(rows.get()); ++row) {
        m_lastCommand = QByteArrayView(PQgetvalue(rows.get(), row, 0)).toLongLong();
        // The table's check takes the command words that may come through
        // the database only.
        emit commandReceived(controlCommand(PQgetvalue(rows.get(), row, 1)),
                             QString::fromUtf8(PQgetvalue(rows.get(), row, 2)));
    }
    return true;
}
