#pragma once

#include "shared/collectorprotocol.h"
#include "shared/storelocation.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <memory>

struct pg_conn;

// On PostgreSQL the analyzers tell the collectors through the database:
// they NOTIFY the control channel with a command word, and every collector
// LISTENs on a connection of its own. Anyone who can connect may NOTIFY any
// channel, so a command counts only when the session that sent it belongs to
// a role that may change what the command reloads (a member of the
// administrators' role, or a superuser); any other is refused and logged.
// A lost connection is made again, and the channel listened to again, every
// few seconds until the server answers. Lives on the thread that created it.
class CommandListener : public QObject
{
    Q_OBJECT

public:
    explicit CommandListener(StoreLocation server, QObject *parent = nullptr);
    ~CommandListener() override;

    // Connects and listens. Throws Failure naming the server and the cause.
    void start();

signals:
    // A command from an allowed session; sender is its role.
    void commandReceived(ControlCommand command, const QString &sender);

private:
    void connectAndListen();
    void readNotifications();
    void connectionLost(const QString &reason);
    void retry();
    // The role of the session with that process id, when it may send
    // commands; why not otherwise.
    bool senderAllowed(int processId, QString &role, QString &refusal);
    QString errorText() const;

    StoreLocation m_server;
    pg_conn *m_connection = nullptr;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_retry;
};
