#pragma once

#include "collector/collectorlistener.h"
#include "collector/linequeue.h"
#include "collector/lineworker.h"
#include "collector/smtpclient.h"
#include "shared/datalocation.h"

#include <QObject>
#include <QThread>

#include <list>
#include <memory>

class ConnectionReader;

// The collector service: the listener on the collector port, a reader
// thread per connection and the line worker that stores the lines.
class TPbxtally : public QObject
{
    Q_OBJECT
public:
    explicit TPbxtally(const DataLocation &location, QObject *parent = nullptr);
    ~TPbxtally() override;

    // Opens the databases and reads the parameters record. Throws Failure.
    void open();

    // Listens on the collector port chosen by the port rule. Throws Failure.
    void ServiceStart();
    // Closes the port and every connection and stores what was received.
    // Throws Failure when connection threads do not end in time; the service
    // then stays up and a later stop tries again. A stop requested while one
    // is under way (it lets events through while it waits) does nothing.
    void ServiceStop();
    bool hasStopped() const { return m_state == State::Stopped; }
    // Reported only: the collector port goes on storing lines while paused.
    void ServicePause();
    void ServiceContinue();

    quint16 port() const { return IdTCPServer1.serverPort(); }

private:
    enum class State { Created, Running, Stopping, Stopped };

    // A reader on a thread of its own, both owned here.
    struct Connection
    {
        std::unique_ptr<QThread> thread;
        std::unique_ptr<ConnectionReader> reader;
    };

    void listen(quint16 port);
    void acceptConnection(qintptr socketDescriptor);
    void closeConnections();
    void RebindCollectorPort(quint16 port);

    void stopWorker();
    void stopMailClient();

    void keepUnhandedLines();

    const QString m_dataDir;
    State m_state = State::Created;
    // Lines that readers could not hand to the line worker before the stop.
    std::vector<QueuedInput> m_unhanded;
    LineQueue m_queue;
    QThread m_workerThread;
    LineWorker m_worker;
    CollectorListener IdTCPServer1;
    std::list<Connection> m_connections;
    QThread m_mailThread;
    // Lives on m_mailThread; deleted here once that thread has ended.
    std::unique_ptr<SmtpClient> SmtpCli1;
};
