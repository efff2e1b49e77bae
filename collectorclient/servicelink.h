#pragma once

#include "shared/collectorprotocol.h"

#include <QObject>
#include <QQueue>
#include <QSqlDatabase>

class QTcpSocket;

// Sends control commands ("HX-PARAMS", "HX-TEST", "QF-ETPCI") to the
// collector service on this machine so that it reloads what the analyzer has
// just changed. Each command goes on a connection of its own: connect, write
// the command and CR LF in one piece, shut the sending direction down, close.
// Commands asked for during a delivery wait their turn, first in, first out.
// Everything happens on the event loop; nothing blocks. The service answers
// nothing, and a command that cannot be delivered (no service listening) is
// dropped without a word to the user and not tried again.
//
// When the analyzer's store is a PostgreSQL database the collectors may run
// on other machines: the command goes to all of them as a row of the table
// Commands, inserted on the store's own connection (the session's role must
// be an administrator's), whose trigger wakes every collector.
class ServiceLink : public QObject
{
    Q_OBJECT

public:
    explicit ServiceLink(QObject *parent = nullptr);

    // Tests let the commands go to a port of their own; the product sends to
    // defaultCollectorPort, whatever port the parameters give the collector.
    void setPort(quint16 port) { m_port = port; }
    quint16 port() const { return m_port; }

    // The analyzer's store: commands go through it when it is PostgreSQL,
    // to the port of this machine otherwise.
    void useStore(const QSqlDatabase &store) { m_store = store; }

    void send(ControlCommand command);
    // No command being delivered and none waiting.
    bool isIdle() const { return !m_socket && m_queue.isEmpty(); }

private:
    void notify(ControlCommand command);
    void deliverNext();
    void writeCommand();
    void closeWhenWritten();
    void dropCommand();
    void endDelivery();

    quint16 m_port = defaultCollectorPort;
    QSqlDatabase m_store;
    QQueue<ControlCommand> m_queue;
    ControlCommand m_pendingCommand = ControlCommand::None;
    // The connection of the command being delivered.
    QTcpSocket *m_socket = nullptr;
};
