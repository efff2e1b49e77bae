/*
 * Sends log files to the collector over TCP, one line at a time, split as the collector would
 * split them. LogLineReader reads the device in 64 KiB blocks. It yields lines ended by LF, drops
 * every CR, stops at Ctrl+Z or at the end, and cuts lines longer than maxLineLength.
 * LogImport::run checks every file first, then connects, sends each file with sendFile, and
 * finishes by flushing and disconnecting. Cancelled and Failure, thrown from flush and sendFile,
 * each end the run with one signal. m_socket points at the socket local to run and is cleared
 * before completed, cancelled or failed is emitted.
 */
#include "collectorclient/logimport.h"

#include "shared/failure.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr qint64 blockSize = 64 * 1024;
constexpr qint64 sendBufferLimit = 1024 * 1024;
constexpr int socketTimeoutMs = 30000;
constexpr int cancelCheckMs = 100;
constexpr char endOfFile = 26;

// The first LF, CR or Ctrl+Z from "from" on, or end: each search stops
// where the one before found something.
const char *nextBreak(const char *from, const char *end)
{
    const char *stop = end;
    // With an LF at offset 10 and a CR at offset 3, stop becomes from+10 and then from+3, so a
    // Ctrl+Z at offset 5 is never reached by the last search.
    for (const char c : {'\n', '\r', endOfFile}) {
        if (const void *found = std::memchr(from, c, size_t(stop - from)))
            stop = static_cast<const char *>(found);
    }
    return stop;
}

} // namespace

LogLineReader::LogLineReader(QIODevice &device)
    : m_device(device)
{ }

bool LogLineReader::fill()
{
    // After Ctrl+Z or the end of the device, no further read is made, even if the device still
    // holds bytes.
    if (m_ended)
        return false;
    m_block = m_device.read(blockSize);
    m_at = 0;
    if (m_block.isEmpty()) {
        // An empty read before the end means a read error, and it is thrown with the device's
        // text.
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
    m_cut = false;
    bool any = false;
    for (;;) {
        // A last line with no break is still returned, because any is already true. A call that
        // finds no bytes at all returns false.
        if (m_at >= m_block.size() && !fill())
            return any;
        any = true;
        // The bytes up to the next one that is not part of the line, in one go.
        const char *data = m_block.constData();
        const char *end = data + m_block.size();
        const char *stop = nextBreak(data + m_at, end);
        const qsizetype count = stop - (data + m_at);
        // Example: with maxLineLength 100, a line of 90 bytes so far and 30 more before the break,
        // 10 are kept and m_cut is set. All 30 are still consumed, so the next line starts after
        // the break.
        const qsizetype kept = std::min(count, maxLineLength - line.size());
        line.append(data + m_at, kept);
        m_cut = m_cut || kept < count;
        m_consumed += count;
        m_at += count;
        if (stop == end)
            continue;
        ++m_at;
        ++m_consumed;
        if (*stop == '\n')
            return true;
        // Ctrl+Z ends the file. The block is dropped and m_ended is set, so later calls return
        // false without reading. An empty line just before the Ctrl+Z is not returned.
        if (*stop == endOfFile) {
            m_ended = true;
            m_block.clear();
            m_at = 0;
            return !line.isEmpty();
        }
        // A CR is dropped, whether an LF follows or not.
    }
}

LogImport::LogImport(QString host, quint16 port, QStringList files, QObject *parent)
    : QObject(parent)
    , m_host(std::move(host))
    , m_port(port)
    , m_files(std::move(files))
{ }

std::optional<QString> LogImport::refusal(const QString &file)
{
    const QFileInfo info(file);
    if (!info.exists())
        return QCoreApplication::translate("LogImport", "%1 does not exist.").arg(file);
    if (!info.isFile())
        return notRegularFile(file);
    return std::nullopt;
}

void LogImport::run()
{
    for (const QString &file : m_files) {
        if (const std::optional<QString> reason = refusal(file)) {
            emit failed(*reason);
            return;
        }
    }
    // Created here, on the thread that runs the import.
    QTcpSocket socket;
    m_socket = &socket;
    try {
        connectToCollector();
        emit connected(int(m_files.size()));
        for (int index = 0; index < m_files.size(); ++index) {
            const qint64 lines = sendFile(index);
            emit fileImported(index, QFileInfo(m_files[index]).fileName(), lines);
        }
        finish();
        m_socket = nullptr;
        emit completed();
    } catch (const Cancelled &) {
        // What is still buffered goes out if the collector takes it soon.
        socket.disconnectFromHost();
        // Waits at most one second for the disconnect, then aborts and drops whatever is still
        // unsent.
        if (socket.state() != QAbstractSocket::UnconnectedState
            && !socket.waitForDisconnected(cancelCheckMs * 10))
            socket.abort();
        m_socket = nullptr;
        emit cancelled();
    } catch (const Failure &failure) {
        socket.abort();
        m_socket = nullptr;
        emit failed(failure.text());
    }
}

void LogImport::connectToCollector()
{
    m_socket->connectToHost(m_host, m_port, QIODevice::WriteOnly);
    if (!m_socket->waitForConnected(socketTimeoutMs))
        throw Failure(QCoreApplication::translate("LogImport", "Cannot connect to %1 port %2: %3")
                          .arg(m_host)
                          .arg(m_port)
                          .arg(m_socket->errorString()));
}

void LogImport::flush(qint64 keepAtMost)
{
    // Waits in short steps, so that a cancel does not wait for a slow collector.
    QDeadlineTimer deadline(socketTimeoutMs);
    while (m_socket->bytesToWrite() > keepAtMost) {
        if (m_cancelled)
            throw Cancelled();
        // Each step that writes something restarts the 30 second deadline, so the deadline bounds
        // a stall, not the whole flush.
        if (m_socket->waitForBytesWritten(cancelCheckMs))
            deadline.setRemainingTime(socketTimeoutMs);
        else if (m_socket->state() != QAbstractSocket::ConnectedState || deadline.hasExpired())
            throw sendFailure();
    }
}

QString LogImport::notRegularFile(const QString &file)
{
    return QCoreApplication::translate("LogImport",
                                       "%1 is not a regular file: only log files can be imported.")
        .arg(file);
}

Failure LogImport::sendFailure() const
{
    return Failure(QCoreApplication::translate("LogImport", "Cannot send to %1 port %2: %3")
                       .arg(m_host)
                       .arg(m_port)
                       .arg(m_socket->errorString()));
}

void LogImport::openFile(QFile &file)
{
    // Without O_NONBLOCK, opening a FIFO waits for a writer, for ever if none
    // comes; and what was checked may have been replaced since.
    const int descriptor
        = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        throw Failure(QCoreApplication::translate("LogImport", "Cannot open %1: %2")
                          .arg(file.fileName(), qt_error_string(errno)));
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        throw Failure(notRegularFile(file.fileName()));
    }
    // O_NONBLOCK means nothing to the reads of a regular file.
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        throw Failure(QCoreApplication::translate("LogImport", "Cannot open %1: %2")
                          .arg(file.fileName(), file.errorString()));
    }
}

qint64 LogImport::sendFile(int index)
{
    QFile file(m_files[index]);
    openFile(file);
    const qint64 size = file.size();
    LogLineReader reader(file);
    QByteArray line;
    qint64 lines = 0;
    for (;;) {
        // The gate runs before every line, and once more after the last line with the final count.
        if (m_lineGate)
            m_lineGate(index, lines);
        if (m_cancelled)
            throw Cancelled();
        if (!reader.readLine(line))
            break;
        // The reader strips the break, so the collector's own line end is added here.
        line.append(collectorLineEnd);
        if (m_socket->write(line) != line.size())
            throw sendFailure();
        ++lines;
        if (reader.lineCut())
            emit lineCut(index, QFileInfo(m_files[index]).fileName(), lines);
        // Once more than 1 MiB waits in the socket, sending pauses until the backlog drops to 512
        // KiB. This bounds memory and reports progress at each such step.
        if (m_socket->bytesToWrite() > sendBufferLimit) {
            flush(sendBufferLimit / 2);
            emit fileProgress(index, reader.position(), size);
        }
    }
    // The file's final progress is reported only after all its bytes are written out.
    flush(0);
    emit fileProgress(index, size, size);
    return lines;
}

void LogImport::finish()
{
    flush(0);
    m_socket->disconnectFromHost();
    // The wait for the disconnect is bounded to 30 seconds, and its result is ignored.
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->waitForDisconnected(socketTimeoutMs);
}
