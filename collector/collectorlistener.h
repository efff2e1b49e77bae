#pragma once

#include <QTcpServer>

// The listening socket of the collector port. Each accepted connection is
// handed over as a socket descriptor, for a reader thread to own.
class CollectorListener : public QTcpServer
{
    Q_OBJECT
public:
    using QTcpServer::QTcpServer;

signals:
    void connectionAccepted(qintptr socketDescriptor);

protected:
    void incomingConnection(qintptr socketDescriptor) override;
};
