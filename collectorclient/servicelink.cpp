/*
 * Delivers each control command either as a row of the store's Commands table or over a short TCP
 * connection to this machine. On the TCP path, a non-null m_socket means a delivery is under way.
 * deliverNext opens the socket; its signals lead to writeCommand, closeWhenWritten or dropCommand;
 * and both ways out meet in endDelivery, which frees the socket and starts the next queued
 * command.
 */
#include "collectorclient/servicelink.h"

#include "shared/database.h"
#include "shared/failure.h"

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
    // A store that is not valid, or one of any other engine, falls through to the TCP queue.
    if (m_store.isValid() && engineOf(m_store) == DatabaseEngine::PostgreSQL) {
        notify(command);
        return;
    }
    m_queue.enqueue(command);
    // While a socket exists the command only waits in the queue; endDelivery takes it up once the
    // current delivery ends.
    if (!m_socket)
        deliverNext();
}

void ServiceLink::notify(ControlCommand command)
{
    const QString word = QString::fromLatin1(controlCommandWord(command));
    try {
        // The row is the command; its trigger wakes the collectors.
        execStatement(m_store, QStringLiteral("insert into Commands (Command) values (?)"), {word});
    } catch (const Failure &failure) {
        // As over TCP: the collectors load everything again at their start.
        qCInfo(lcServiceLink, "Command %s not sent through the database: %s", qPrintable(word),
               qPrintable(failure.text()));
    }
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
    // A write that does not take the whole line ends the delivery as a failed one.
    if (m_socket->write(line) != line.size())
        dropCommand();
}

void ServiceLink::closeWhenWritten()
{
    // bytesWritten can report only part of the line, so the sending side stays open until nothing
    // is left to write.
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
    // m_socket is cleared and the socket's signals to this object are cut before close, so no slot
    // that reads m_socket runs on a null pointer. deleteLater is used because this runs inside one
    // of the socket's own signals.
    QTcpSocket *socket = std::exchange(m_socket, nullptr);
    socket->disconnect(this);
    socket->close();
    socket->deleteLater();
    m_pendingCommand = ControlCommand::None;
    deliverNext();
}
