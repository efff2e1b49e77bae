#include "collector/connectionreader.h"

#include "collector/collectorlog.h"

#include <QCoreApplication>
#include <QTcpSocket>

#include <unistd.h>

namespace {

// Bytes taken from the socket before the lines in them are handed on; while
// lines wait for room, the socket object holds at most this much. Small
// enough that what hundreds of busy senders have read and not stored yet,
// which a stop stores, stays a few seconds' work.
constexpr qint64 socketBufferSize = 64 * 1024;

} // namespace

ConnectionReader::ConnectionReader(LineQueue &queue, const ConnectionPeer &peer, QObject *parent)
    : QObject(parent)
    , m_queue(queue)
    , m_peer(peer.address.toString() + u':' + QString::number(peer.port))
    // The analyzer sends its commands to 127.0.0.1; nobody else may move the
    // port or have test mails sent.
    , m_commandsAllowed(peer.address.isLoopback())
{ }

ConnectionReader::~ConnectionReader() = default;

void ConnectionReader::start(qintptr socketDescriptor)
{
    m_socket = new QTcpSocket(this);
    if (!m_socket->setSocketDescriptor(socketDescriptor)) {
        qCWarning(lcCollector).noquote() << QStringLiteral("Cannot take a connection from %1: %2")
                                                .arg(m_peer, m_socket->errorString());
        ::close(int(socketDescriptor));
        delete m_socket;
        m_socket = nullptr;
        finish();
        return;
    }
    m_socket->setReadBufferSize(socketBufferSize);
    connect(m_socket, &QTcpSocket::readyRead, this, &ConnectionReader::readLines);
    connect(m_socket, &QTcpSocket::disconnected, this, &ConnectionReader::close);
    readLines();
}

void ConnectionReader::close()
{
    if (!m_socket)
        return;
    // What was read from the socket counts, however the connection ends; a
    // partial last line is lost, as the sender did not finish it.
    m_buffer += m_socket->readAll();
    takeCompleteLines();
    m_socket->disconnect(this);
    m_socket->abort();
    m_socket->deleteLater();
    m_socket = nullptr;
    handOn();
}

void ConnectionReader::resume()
{
    m_waitingForRoom = false;
    if (handOn())
        readLines();
}

std::vector<QueuedInput> ConnectionReader::takeUnhandedLines()
{
    std::vector<QueuedInput> lines(std::make_move_iterator(m_pending.begin()),
                                   std::make_move_iterator(m_pending.end()));
    m_pending.clear();
    return lines;
}

void ConnectionReader::readLines()
{
    // While lines wait for room the socket is left alone: its buffer fills,
    // and TCP holds the sender back.
    while (m_socket && m_pending.empty() && m_socket->bytesAvailable() > 0) {
        m_buffer += m_socket->readAll();
        takeCompleteLines();
        handOn();
    }
}

bool ConnectionReader::handOn()
{
    while (!m_pending.empty()) {
        if (!m_queue.tryPush(std::move(m_pending.front()))) {
            if (!std::exchange(m_waitingForRoom, true))
                emit waitingForRoom();
            return false;
        }
        m_pending.pop_front();
    }
    if (!m_socket)
        finish();
    return true;
}

void ConnectionReader::finish()
{
    if (!std::exchange(m_finished, true))
        emit finished();
}

void ConnectionReader::takeCompleteLines()
{
    qsizetype start = 0; // of the line looked at
    qsizetype handFrom = 0; // of the lines not handed on yet
    for (qsizetype end = m_buffer.indexOf('\n'); end >= 0; end = m_buffer.indexOf('\n', start)) {
        const qsizetype length
            = end > start && m_buffer[end - 1] == '\r' ? end - start - 1 : end - start;
        if (m_skippingLongLine) {
            // The end of an over-long line, which fills the buffer from its start.
            m_skippingLongLine = false;
            const qint64 total = m_longLineLength + length;
            m_longLine += m_buffer.first(qMin(length, collectorLongLineKept - m_longLine.size()));
            refuseLongLine(std::exchange(m_longLine, {}), total);
            handFrom = end + 1;
        } else if (length > maxLineLength) {
            handLines(m_buffer.sliced(handFrom, start - handFrom));
            refuseLongLine(m_buffer.sliced(start, qMin(length, collectorLongLineKept)), length);
            handFrom = end + 1;
        }
        start = end + 1;
    }
    // The lines go on in the buffer they arrived in; a partial last line stays.
    QByteArray partial = m_buffer.sliced(start);
    m_buffer.truncate(start);
    handLines(handFrom == 0 ? std::move(m_buffer) : m_buffer.sliced(handFrom));
    m_buffer = std::move(partial);

    // A line can still end in a CR waiting for its LF.
    if (m_buffer.size() > maxLineLength + 1) {
        if (!m_skippingLongLine) {
            m_longLine.clear();
            m_longLineLength = 0;
        }
        m_skippingLongLine = true;
        m_longLineLength += m_buffer.size();
        m_longLine
            += m_buffer.first(qMin(m_buffer.size(), collectorLongLineKept - m_longLine.size()));
        m_buffer.clear();
    }
}

void ConnectionReader::handLines(QByteArray lines)
{
    if (lines.isEmpty())
        return;
    QueuedInput input;
    input.lines = std::move(lines);
    input.peer = m_peer;
    input.commandsAllowed = m_commandsAllowed;
    m_pending.push_back(std::move(input));
}

void ConnectionReader::refuseLongLine(QByteArray kept, qint64 length)
{
    QueuedInput input;
    input.peer = m_peer;
    input.rejection
        = QCoreApplication::translate("Collector", "the line is longer than %1 characters")
              .arg(maxLineLength);
    if (length > kept.size())
        input.rejection += QCoreApplication::translate(
                               "Collector", "; it was cut: its first %1 of %2 bytes are kept")
                               .arg(kept.size())
                               .arg(length);
    input.lines = std::move(kept);
    m_pending.push_back(std::move(input));
}
