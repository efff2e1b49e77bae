#include "collectorclient/servicelink.h"

#include <QHostAddress>
#include <QLoggingCategory>
#include <QTcpSocket>

#include <sys/socket.h>

namespace {

Q_LOGGING_CATEGORY(lcServiceLink, "pbxtally.collectorclient.servicelink")

} // namespace

ServiceLink::ServiceLink(QObject *parent)
    : QObject(parent)
{ }

void ServiceLink::send(ControlCommand command)
{
    m_queue.enqueue(command);
    if (!m_socket)
        deliverNext();
}

void ServiceLink::deliverNext()
{
    if (m_queue.isEmpty())
        return;
    m_pendingCommand = m_queue.dequeue();
    m_socket = new QTcpSocket(this);
    connect(m_socket, &QTcpSocket::connected, this, &ServiceLink::writeCommand);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &ServiceLink::closeWhenWritten);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &ServiceLink::dropCommand);
    m_socket->connectToHost(QHostAddress(QHostAddress::LocalHost), m_port);
}

void ServiceLink::writeCommand()
{
    QByteArray line = controlCommandWord(m_pendingCommand).toByteArray();
    line.append(collectorLineEnd);
    if (m_socket->write(line) != line.size())
        dropCommand();
}

void ServiceLink::closeWhenWritten()
{
    if (m_socket->bytesToWrite() > 0)
        return;
    // The service reads up to the end of the stream: say that nothing more comes.
    ::shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
    endDelivery();
}

void ServiceLink::dropCommand()
{
    qCInfo(lcServiceLink, "Command %s not delivered to the service on port %u: %s",
           controlCommandWord(m_pendingCommand).toByteArray().constData(), unsigned(m_port),
           qPrintable(m_socket->errorString()));
    endDelivery();
}

void ServiceLink::endDelivery()
{
    QTcpSocket *socket = std::exchange(m_socket, nullptr);
    socket->disconnect(this);
    socket->close();
    socket->deleteLater();
    m_pendingCommand = ControlCommand::None;
    deliverNext();
}
