#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>

#include <memory>

// A stand-in for the collector port on a loopback port: it takes every
// connection and keeps the bytes of each apart, in the order the
// connections came, and never answers.
class CollectorStandIn : public QObject
{
public:
    // Listens on the port, or on one the system chooses.
    explicit CollectorStandIn(quint16 port = 0);

    quint16 port() const { return m_server.serverPort(); }
    qsizetype connectionCount() const { return m_connections.size(); }
    // The bytes of every connection, one connection after the other.
    QByteArray received() const;
    // The bytes of the connections the client has closed, in order, up to
    // the first one still open.
    QList<QByteArray> closedConnections() const;

private:
    struct Connection
    {
        QByteArray bytes;
        bool closed = false;
    };

    QTcpServer m_server;
    QList<std::shared_ptr<Connection>> m_connections;
};
