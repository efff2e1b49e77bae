#pragma once

#include "collector/collectorlistener.h"
#include "collector/linequeue.h"
#include "collector/lineworker.h"
#include "collector/smtpclient.h"
#include "shared/datalocation.h"

#include <QList>
#include <QObject>
#include <QThread>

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
    // Throws Failure when connection threads do not end in time.
    void ServiceStop();
    // Reported only: the collector port goes on storing lines while paused.
    void ServicePause();
    void ServiceContinue();

    quint16 port() const { return IdTCPServer1.serverPort(); }

private:
    struct Connection
    {
        ConnectionReader *reader;
        QThread *thread;
    };

    void listen(quint16 port);
    void acceptConnection(qintptr socketDescriptor);
    void closeConnections();
    void RebindCollectorPort(quint16 port);

    LineQueue m_queue;
    LineWorker m_worker;
    CollectorListener IdTCPServer1;
    QList<Connection> m_connections;
    QThread m_mailThread;
    SmtpClient *SmtpCli1;
};
