#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>

class QTcpSocket;

// The lines of an old log file: a line ends at LF or CR LF, a CR not followed
// by LF is dropped, the last line counts without an ending, and a byte 26
// (Ctrl+Z) ends the file whatever follows it. Reads in blocks, so a file of
// any size costs the memory of one block.
class LogLineReader
{
public:
    explicit LogLineReader(QIODevice &device);

    // False at the end of the file. Throws Failure when the device fails.
    bool readLine(QByteArray &line);
    qint64 position() const { return m_consumed; }

private:
    bool fill();

    QIODevice &m_device;
    QByteArray m_block;
    qsizetype m_at = 0;
    qint64 m_consumed = 0;
    bool m_ended = false;
};

// Replays log files to the collector port on one connection, each line
// followed by CR LF, as the exchange sends them; nothing is read back. run()
// blocks until the import ends: a window runs it on a worker thread (started
// from QThread::started) and follows the signals, a command-line tool calls
// it directly. Exactly one of completed, failed and cancelled ends a run.
class LogImport : public QObject
{
    Q_OBJECT
public:
    LogImport(QString host, quint16 port, QStringList files, QObject *parent = nullptr);

    // Thread-safe: the import stops before the next line and closes the
    // connection; what was sent stays sent.
    void cancel() { m_cancelled = true; }

    void run();

signals:
    // The collector took the connection; the files follow.
    void connected(int files);
    // Bytes of the file read so far and its size, now and then.
    void fileProgress(int file, qint64 bytesRead, qint64 size);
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

    void connectToCollector();
    qint64 sendFile(int index);
    void flush(qint64 keepAtMost);
    void finish();

    const QString m_host;
    const quint16 m_port;
    const QStringList m_files;
    std::atomic_bool m_cancelled = false;
    QTcpSocket *m_socket = nullptr;
};
