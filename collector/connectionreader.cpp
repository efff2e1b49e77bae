#include "collector/connectionreader.h"

#include "collector/collectorlog.h"

#include <QCoreApplication>
#include <QTcpSocket>

namespace {

// Kept of an over-long line for the reject file; the rest of it is dropped.
constexpr qsizetype longLineKeepLimit = 1024 * 1024;
// Bytes taken from the socket before the lines in them are handed on.
constexpr qint64 socketBufferSize = 256 * 1024;

} // namespace

namespace CollectorLine {

QString withoutLeadingField(const QString &line)
{
    const qsizetype comma = line.indexOf(u',');
    if (comma >= 0 && comma < 19)
        return line.sliced(comma + 1);
    return line;
}

ControlCommand controlCommand(QStringView line)
{
    if (line == u"HX-PARAMS")
        return ControlCommand::Params;
    if (line == u"QF-ETPCI")
        return ControlCommand::Alerts;
    if (line == u"HX-TEST")
        return ControlCommand::Test;
    if (line == u"SERVICE PORT")
        return ControlCommand::Port;
    return ControlCommand::None;
}

} // namespace CollectorLine

ConnectionReader::ConnectionReader(qintptr socketDescriptor, LineQueue &queue)
    : m_socketDescriptor(socketDescriptor)
    , m_queue(queue)
{ }

ConnectionReader::~ConnectionReader() = default;

void ConnectionReader::start()
{
    m_socket = new QTcpSocket(this);
    if (!m_socket->setSocketDescriptor(m_socketDescriptor)) {
        qCWarning(lcCollector).noquote()
            << QStringLiteral("Cannot take a connection: %1").arg(m_socket->errorString());
        emit finished();
        return;
    }
    m_peer = m_socket->peerAddress().toString() + u':' + QString::number(m_socket->peerPort());
    // The analyzer sends its commands to 127.0.0.1; nobody else may move the
    // port or have test mails sent.
    m_commandsAllowed = m_socket->peerAddress().isLoopback();
    m_socket->setReadBufferSize(socketBufferSize);
    connect(m_socket, &QTcpSocket::readyRead, this, &ConnectionReader::readLines);
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        readLines(); // every complete line received before the close counts
        close();
    });
    readLines();
}

void ConnectionReader::cancel()
{
    m_cancelled = true;
    m_queue.wakeReaders();
    QMetaObject::invokeMethod(this, &ConnectionReader::close, Qt::QueuedConnection);
}

void ConnectionReader::close()
{
    if (!m_socket)
        return;
    // What was read from the socket counts: its complete lines are handed on
    // (or kept, see takeUnhandedLines), however the connection ends.
    m_buffer += m_socket->readAll();
    takeCompleteLines();
    m_socket->disconnect(this);
    m_socket->abort();
    m_socket->deleteLater();
    m_socket = nullptr;
    emit finished();
}

void ConnectionReader::readLines()
{
    while (m_socket && !m_cancelled && m_socket->bytesAvailable() > 0) {
        m_buffer += m_socket->readAll();
        takeCompleteLines();
    }
}

void ConnectionReader::takeCompleteLines()
{
    {
        qsizetype start = 0;
        for (qsizetype end = m_buffer.indexOf('\n'); end >= 0;
             end = m_buffer.indexOf('\n', start)) {
            qsizetype length = end - start;
            if (length > 0 && m_buffer[end - 1] == '\r')
                --length;
            takeLine(m_buffer.sliced(start, length));
            start = end + 1;
        }
        m_buffer.remove(0, start);
        // A line can still end in a CR waiting for its LF.
        if (m_buffer.size() > maxLineLength + 1) {
            if (!m_skippingLongLine) {
                m_longLine.clear();
                m_longLineLength = 0;
            }
            m_skippingLongLine = true;
            m_longLineLength += m_buffer.size();
            m_longLine
                += m_buffer.first(qMin(m_buffer.size(), longLineKeepLimit - m_longLine.size()));
            m_buffer.clear();
        }
    }
}

void ConnectionReader::takeLine(QByteArray received)
{
    if (m_skippingLongLine) {
        m_skippingLongLine = false;
        const qint64 length = m_longLineLength + received.size();
        received = m_longLine
            + received.first(qMin(received.size(), longLineKeepLimit - m_longLine.size()));
        m_longLine.clear();
        refuseLongLine(received, length);
        return;
    }
    if (received.size() > maxLineLength) {
        refuseLongLine(received, received.size());
        return;
    }
    if (received.isEmpty())
        return;
    QueuedLine item;
    item.line = CollectorLine::withoutLeadingField(QString::fromLatin1(received));
    item.command = CollectorLine::controlCommand(item.line);
    // Commands and call record lines (those with a comma) count; no other line.
    if (item.command == ControlCommand::None && !item.line.contains(u','))
        return;
    if (item.command != ControlCommand::None && !m_commandsAllowed) {
        qCWarning(lcCollector).noquote()
            << QStringLiteral("Ignored the command \"%1\" from %2: commands are taken from this "
                              "machine only")
                   .arg(item.line, m_peer);
        return;
    }
    item.received = std::move(received);
    item.peer = m_peer;
    hand(std::move(item));
}

void ConnectionReader::refuseLongLine(const QByteArray &kept, qint64 length)
{
    QueuedLine item;
    item.received = kept;
    item.peer = m_peer;
    item.rejection
        = QCoreApplication::translate("Collector", "the line is longer than %1 characters")
              .arg(maxLineLength);
    if (length > kept.size())
        item.rejection += QCoreApplication::translate(
                              "Collector", "; it was cut: its first %1 of %2 bytes are kept")
                              .arg(kept.size())
                              .arg(length);
    hand(std::move(item));
}

void ConnectionReader::hand(QueuedLine item)
{
    if (m_queue.push(std::move(item), m_cancelled))
        return;
    // The service stops and the line worker has no room left for it.
    if (item.command != ControlCommand::None)
        qCWarning(lcCollector).noquote()
            << QStringLiteral("The command \"%1\" from %2 came too late: the collector stops")
                   .arg(item.line, item.peer);
    else
        m_unhanded.push_back(std::move(item));
}
