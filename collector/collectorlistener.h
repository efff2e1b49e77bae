#pragma once

#include "collector/connectionreader.h"

#include <QObject>

class QSocketNotifier;

// The listening socket of the collector port, on all IPv4 addresses. Each
// accepted connection is handed over as a socket descriptor with its peer,
// for a reader to own. It accepts itself: when accept() fails for want of
// descriptors or memory, it pauses and reports it, where Qt's listener would
// try again at once, over and over, and say nothing.
class CollectorListener : public QObject
{
    Q_OBJECT
public:
    static constexpr int backlog = 15;

    using QObject::QObject;
    ~CollectorListener() override;

    // Throws Failure.
    void listen(quint16 port);
    void close();
    bool isListening() const { return m_socket >= 0; }
    quint16 port() const { return m_port; }

    // New connections wait in the backlog, and then in their senders' TCP.
    void pauseAccepting();
    void resumeAccepting();
    bool isAccepting() const;

signals:
    void connectionAccepted(qintptr socketDescriptor, const ConnectionPeer &peer);
    // Accepting is paused: accept() failed, and would fail again at once.
    void acceptError(const QString &reason);

private:
    void acceptConnections();

    int m_socket = -1;
    quint16 m_port = 0;
    QSocketNotifier *m_notifier = nullptr;
};
