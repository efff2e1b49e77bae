#include "support/collectorstandin.h"

#include <QTcpSocket>

CollectorStandIn::CollectorStandIn(quint16 port)
{
    m_server.listen(QHostAddress::LocalHost, port);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            auto connection = std::make_shared<Connection>();
            m_connections.append(connection);
            connect(socket, &QTcpSocket::readyRead, this,
                    [socket, connection] { connection->bytes += socket->readAll(); });
            connect(socket, &QTcpSocket::disconnected, this, [socket, connection] {
                connection->closed = true;
                socket->deleteLater();
            });
        }
    });
}

QByteArray CollectorStandIn::received() const
{
    QByteArray bytes;
    for (const auto &connection : m_connections)
        bytes += connection->bytes;
    return bytes;
}

QList<QByteArray> CollectorStandIn::closedConnections() const
{
    QList<QByteArray> closed;
    for (const auto &connection : m_connections) {
        if (!connection->closed)
            break;
        closed.append(connection->bytes);
    }
    return closed;
}
