/*
 * Delivers text commands to a local service one at a time. Each command gets its own TCP
 * connection and is written as one line ending in CR LF. The socket's write side is then shut
 * down. A failure is logged and that command is dropped. The end of each delivery starts the next
 * queued command, so commands arrive in the order they were sent.
 */
#include "settings/servicelink.h"

#include "settings/settingslog.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <sys/socket.h>

ServiceLink::ServiceLink(QObject *parent)
    : QObject(parent)
{ }

void ServiceLink::send(const QString &command)
{
    m_queue.enqueue(command);
    // A live socket means a delivery is under way, and its end will pick up the queue.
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
    const QByteArray line = m_pendingCommand.toLatin1() + "\r\n";
    if (m_socket->write(line) != line.size())
        dropCommand();
}

void ServiceLink::closeWhenWritten()
{
    // bytesWritten can report only part of the line. The write side is shut only once nothing is
    // left to send.
    if (m_socket->bytesToWrite() > 0)
        return;
    // The service reads up to the end of the stream: say that nothing more comes.
    ::shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
    endDelivery();
}

void ServiceLink::dropCommand()
{
    qCInfo(lcSettings, "Command %s not delivered to the service on port %u: %s",
           qPrintable(m_pendingCommand), unsigned(m_port), qPrintable(m_socket->errorString()));
    endDelivery();
}

void ServiceLink::endDelivery()
{
    // m_socket is cleared before deliverNext, so the next command gets a fresh socket.
    // Disconnecting first keeps this socket's late signals from reaching writeCommand or
    // dropCommand.
    QTcpSocket *socket = std::exchange(m_socket, nullptr);
    socket->disconnect(this);
    socket->close();
    socket->deleteLater();
    m_pendingCommand.clear();
    deliverNext();
}
