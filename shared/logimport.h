#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QTcpSocket>

#include <functional>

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
// followed by CR LF, as the exchange sends them. Nothing is read back.
class LogImport
{
public:
    LogImport(QString host, quint16 port);

    // Throws Failure with the socket's error text.
    void connectToCollector();
    // Returns the number of lines sent. progress gets the bytes read so far
    // and the file's size. Throws Failure when the file or the connection fails.
    qint64 sendFile(const QString &path,
                    const std::function<void(qint64 done, qint64 total)> &progress = {});
    // Sends what is still buffered and closes the connection.
    void finish();

private:
    void flush(qint64 keepAtMost);

    QString m_host;
    quint16 m_port;
    QTcpSocket m_socket;
};
