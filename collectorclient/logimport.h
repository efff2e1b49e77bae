#pragma once

#include "shared/collectorprotocol.h"

#include <QByteArray>
#include <QIODevice>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

class Failure;
class QFile;
class QTcpSocket;

// The lines of an old log file: a line ends at LF or CR LF, a CR not followed
// by LF is dropped, the last line counts without an ending, and a byte 26
// (Ctrl+Z) ends the file whatever follows it. Reads in blocks and keeps at
// most the first maxLineLength bytes of a line, skipping the rest to its end,
// so a file of any size, with or without line ends, costs little memory.
class LogLineReader
{
public:
    // The collector keeps no more of an over-long line either.
    static constexpr qsizetype maxLineLength = collectorLongLineKept;

    explicit LogLineReader(QIODevice &device);

    // False at the end of the file. Throws Failure when the device fails.
    bool readLine(QByteArray &line);
    // Whether the line last read was longer than maxLineLength and is cut.
    bool lineCut() const { return m_cut; }
    qint64 position() const { return m_consumed; }

private:
    bool fill();

    QIODevice &m_device;
    QByteArray m_block;
    qsizetype m_at = 0;
    qint64 m_consumed = 0;
    bool m_ended = false;
    bool m_cut = false;
};

// Replays log files to the collector port on one connection, each line
// followed by CR LF, as the exchange sends them; nothing is read back. run()
// blocks until the import ends: a window runs it on a worker thread (started
// from QThread::started) and follows the signals, a command-line tool calls
// it directly. Exactly one of completed, failed and cancelled ends a run.
// Every file must be a regular file that exists, or nothing is sent.
class LogImport : public QObject
{
    Q_OBJECT
public:
    // Called on the import's thread before each line of a file is read, with
    // the lines of that file sent so far. A test holds the import there.
    using LineGate = std::function<void(int file, qint64 linesSent)>;

    LogImport(QString host, quint16 port, QStringList files, QObject *parent = nullptr);

    // Why a file cannot be imported: it does not exist, or it is no regular
    // file (a FIFO or a device would never end). Nothing when it can.
    static std::optional<QString> refusal(const QString &file);
    // Opens a regular file for reading, whatever took its name since it was
    // checked. Throws Failure.
    static void openFile(QFile &file);

    // Thread-safe: the import stops before the next line and closes the
    // connection; what was sent stays sent.
    void cancel() { m_cancelled = true; }
    // Before run() only.
    void setLineGate(LineGate gate) { m_lineGate = std::move(gate); }

    void run();

signals:
    // The collector took the connection; the files follow.
    void connected(int files);
    // Bytes of the file read so far and its size, now and then.
    void fileProgress(int file, qint64 bytesRead, qint64 size);
    // A line (counted from 1) was longer than LogLineReader::maxLineLength:
    // its first part went out, the rest was skipped.
    void lineCut(int file, const QString &fileName, qint64 line);
    // The file's lines are all sent; fileName has no folder.
    void fileImported(int file, const QString &fileName, qint64 lines);
    void completed();
    // The socket's or the file's error text.
    void failed(const QString &error);
    void cancelled();

private:
    class Cancelled
    {
    };

    static QString notRegularFile(const QString &file);
    Failure sendFailure() const;
    void connectToCollector();
    qint64 sendFile(int index);
    void flush(qint64 keepAtMost);
    void finish();

    const QString m_host;
    const quint16 m_port;
    const QStringList m_files;
    std::atomic_bool m_cancelled = false;
    LineGate m_lineGate;
    QTcpSocket *m_socket = nullptr;
};
