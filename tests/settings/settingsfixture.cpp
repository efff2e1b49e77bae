#include "settingsfixture.h"

#include <QMessageBox>
#include <QTcpSocket>

AnalyzerData::AnalyzerData(const std::function<void(TestDataDir &)> &prepare)
    : dataMod(DataLocation(ProgramRole::Analyzer, dir.path()))
{
    if (prepare)
        prepare(dir);
    dataMod.DataModuleCreate();
}

CommandReceiver::CommandReceiver(quint16 port)
{
    server.listen(QHostAddress::LocalHost, port);
    connect(&server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = server.nextPendingConnection()) {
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

QList<QByteArray> CommandReceiver::closedConnections() const
{
    QList<QByteArray> closed;
    for (const auto &connection : m_connections) {
        if (!connection->closed)
            break;
        closed.append(connection->bytes);
    }
    return closed;
}

QMessageBox *openMessageBox(const QWidget &window)
{
    const QList<QMessageBox *> boxes = window.findChildren<QMessageBox *>();
    for (QMessageBox *box : boxes) {
        if (box->isVisible())
            return box;
    }
    return nullptr;
}
