#pragma once

#include "collector/linequeue.h"

#include <QByteArray>
#include <QObject>

#include <atomic>
#include <vector>

class QTcpSocket;

// Reads the lines of one collector port connection on a thread of its own
// and hands them to the line worker. Nothing is ever written to the peer.
class ConnectionReader : public QObject
{
    Q_OBJECT
public:
    // The longest line, its terminator not counted.
    static constexpr qsizetype maxLineLength = 16384;

    ConnectionReader(qintptr socketDescriptor, LineQueue &queue);
    ~ConnectionReader() override;

    // Thread-safe: ends the connection soon, even while the reader waits for
    // room in the queue.
    void cancel();

    // The lines read that the queue could not take any more because the
    // service stops. Once the reader's thread has ended.
    std::vector<QueuedLine> takeUnhandedLines() { return std::exchange(m_unhanded, {}); }

signals:
    // The connection has ended.
    void finished();

public slots:
    // Runs on the reader's own thread.
    void start();

private:
    void readLines();
    void takeCompleteLines();
    void takeLine(QByteArray received);
    void refuseLongLine(const QByteArray &kept, qint64 length);
    void hand(QueuedLine item);
    void close();

    const qintptr m_socketDescriptor;
    LineQueue &m_queue;
    QTcpSocket *m_socket = nullptr;
    QString m_peer;
    bool m_commandsAllowed = false;
    QByteArray m_buffer;
    // An over-long line is skipped up to its line feed; what was received of
    // it is kept, up to a limit, for the reject file.
    bool m_skippingLongLine = false;
    QByteArray m_longLine;
    qint64 m_longLineLength = 0;
    std::vector<QueuedLine> m_unhanded;
    std::atomic_bool m_cancelled = false;
};

// The leading-field rule and the line's kind.
namespace CollectorLine {

// Drops a first field shorter than 19 characters (a sequence number in front
// of the start date and time) together with its comma.
QString withoutLeadingField(const QString &line);
// The control command the whole line spells, compared case-sensitively.
ControlCommand controlCommand(QStringView line);

} // namespace CollectorLine
