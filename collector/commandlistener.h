#pragma once

#include "shared/collectorprotocol.h"
#include "shared/storelocation.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <memory>
#include <optional>

struct pg_conn;

// On PostgreSQL the analyzers tell the collectors through the database: a
// command is a row of the table Commands, which only the administrators'
// role (and the owner) may insert into, and its trigger notifies the control
// channel. Anyone who can connect may NOTIFY any channel, so a notification
// only wakes the listener: it runs the rows numbered above the last one it
// ran, in their order, and never reads the payload. A notification without a
// row does nothing; a row inserted by an administrator acts even when its
// session has already gone. A lost connection is made again, and the channel
// listened to again, every few seconds until the server answers; the rows
// inserted meanwhile run then. Lives on the thread that created it.
// The application name of the listening session, as pg_stat_activity shows it.
inline constexpr char commandSessionName[] = "Pbxtally_srv commands";

class CommandListener : public QObject
{
    Q_OBJECT

public:
    explicit CommandListener(StoreLocation server, QObject *parent = nullptr);
    ~CommandListener() override;

    // Connects and listens. Throws Failure naming the server and the cause.
    void start();

signals:
    // A command row; sender is the role that inserted it.
    void commandReceived(ControlCommand command, const QString &sender);

private:
    void connectAndListen();
    void readNotifications();
    void connectionLost(const QString &reason);
    void retry();
    // Frees the notifications that libpq holds; whether there was any.
    bool takeNotifications();
    // Runs the rows above m_lastCommand. False when they cannot be read.
    bool runNewCommands();
    QString errorText() const;

    StoreLocation m_server;
    pg_conn *m_connection = nullptr;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_retry;
    // The number of the last command row run; none before the first
    // connection, whose start loads everything anyway.
    std::optional<qint64> m_lastCommand;
};
