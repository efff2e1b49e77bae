/*
 * Replays old log files to the collector over TCP. LogLineReader cuts a device into lines using 64
 * KiB blocks and counts every byte it consumes. LogImport::sendFile writes each line with CR LF
 * appended. When more than 1 MiB is waiting it blocks until at most half remains, then reports
 * progress. connectToCollector must come first and finish last, and every socket wait gives up
 * after 30 seconds.
 */
#include "shared/logimport.h"

#include "shared/failure.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr qint64 blockSize = 64 * 1024;
constexpr qint64 sendBufferLimit = 1024 * 1024;
constexpr int socketTimeoutMs = 30000;
constexpr char endOfFile = 26;

QString tr(const char *text)
{
    return QCoreApplication::translate("LogImport", text);
}

} // namespace

LogLineReader::LogLineReader(QIODevice &device)
    : m_device(device)
{ }

bool LogLineReader::fill()
{
    if (m_ended)
        return false;
    // An empty read is the end only when the device says so. Otherwise it is a read error.
    m_block = m_device.read(blockSize);
    m_at = 0;
    if (m_block.isEmpty()) {
        if (!m_device.atEnd())
            throw Failure(m_device.errorString());
        m_ended = true;
        return false;
    }
    return true;
}

bool LogLineReader::readLine(QByteArray &line)
{
    line.clear();
    bool any = false;
    for (;;) {
        // any becomes true once a block has been read. A file ending in LF therefore gives no
        // extra empty line, while a last line without LF is still returned.
        if (m_at >= m_block.size() && !fill())
            return any;
        any = true;
        const char *data = m_block.constData();
        while (m_at < m_block.size()) {
            const char c = data[m_at++];
            // Counts every byte, dropped CRs included, so position() follows the file offset for
            // progress.
            ++m_consumed;
            if (c == '\n')
                return true;
            if (c == endOfFile) {
                m_ended = true;
                m_block.clear();
                m_at = 0;
                // After Ctrl+Z, a line with text is still returned. m_ended makes every later call
                // return false.
                return !line.isEmpty();
            }
            if (c != '\r')
                line += c;
        }
    }
}

LogImport::LogImport(QString host, quint16 port)
    : m_host(std::move(host))
    , m_port(port)
{ }

void LogImport::connectToCollector()
{
    m_socket.connectToHost(m_host, m_port, QIODevice::WriteOnly);
    if (!m_socket.waitForConnected(socketTimeoutMs))
        throw Failure(tr("Cannot connect to %1 port %2: %3")
                          .arg(m_host)
                          .arg(m_port)
                          .arg(m_socket.errorString()));
}

void LogImport::flush(qint64 keepAtMost)
{
    while (m_socket.bytesToWrite() > keepAtMost) {
        if (!m_socket.waitForBytesWritten(socketTimeoutMs))
            throw Failure(tr("Cannot send to %1 port %2: %3")
                              .arg(m_host)
                              .arg(m_port)
                              .arg(m_socket.errorString()));
    }
}

qint64 LogImport::sendFile(const QString &path,
                           const std::function<void(qint64 done, qint64 total)> &progress)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(tr("Cannot open %1: %2").arg(path, file.errorString()));
    const qint64 size = file.size();
    LogLineReader reader(file);
    QByteArray line;
    qint64 lines = 0;
    while (reader.readLine(line)) {
        line += "\r\n";
        if (m_socket.write(line) != line.size())
            throw Failure(tr("Cannot send to %1 port %2: %3")
                              .arg(m_host)
                              .arg(m_port)
                              .arg(m_socket.errorString()));
        ++lines;
        // Progress is reported only when the buffer passed the limit, not after each line. A small
        // file sees only the final report.
        if (m_socket.bytesToWrite() > sendBufferLimit) {
            flush(sendBufferLimit / 2);
            if (progress)
                progress(reader.position(), size);
        }
    }
    flush(0);
    if (progress)
        progress(size, size);
    return lines;
}

void LogImport::finish()
{
    flush(0);
    m_socket.disconnectFromHost();
    // Waits only when disconnectFromHost could not close at once.
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        m_socket.waitForDisconnected(socketTimeoutMs);
}
