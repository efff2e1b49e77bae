#pragma once

#include "collector/tpbxtally.h"
#include "shared/callrow.h"
#include "support/smtpserver.h"
#include "support/testdatadir.h"

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QTcpSocket>

#include <functional>
#include <memory>

using Rows = QList<QStringList>;

// A call record line with the given fields set; the others are empty.
QByteArray recordLine(const QMap<int, QByteArray> &fields, int count = 15);
QByteArray incomingLine(const QByteArray &id, const QByteArray &start = "2009/03/14 10:22:05",
                        const QByteArray &duration = "00:01:10");
QByteArray outgoingLine(const QByteArray &id, const QByteArray &dialed);

// "select <every column> from Calls", rows in the order stored.
extern const QString selectCalls;

// A collector serving a fresh data directory on a free port, in this process.
class Collector
{
public:
    // prepare runs on the data directory before the service starts.
    explicit Collector(const std::function<void(TestDataDir &)> &prepare = {});
    ~Collector();

    quint16 port() const { return m_port; }
    std::unique_ptr<QTcpSocket> connect() const;
    // Sends the bytes on a connection of their own and closes it.
    void send(const QByteArray &bytes) const;
    QByteArray rejected() const;
    int calls() const { return dir.count(QStringLiteral("Calls")); }

    TestDataDir dir;
    std::unique_ptr<TPbxtally> service;

private:
    quint16 m_port = 0;
};

// Runs the collector program and waits until it listens or ends.
class CollectorProcess
{
public:
    // childSetup runs in the new process before the program: its limits, its umask.
    explicit CollectorProcess(const QStringList &arguments,
                              const QProcessEnvironment &environment
                              = QProcessEnvironment::systemEnvironment(),
                              const std::function<void()> &childSetup = {});
    ~CollectorProcess();
    bool waitUntilListening();
    // Whether the program has written the text, reading what it wrote so far.
    bool hasWritten(const QByteArray &text);
    // Waits for the end; returns what the program wrote.
    QString finish();

    QProcess process;
    QByteArray output;
};

// A real SMTP server (aiosmtpd, smtp_sink.py) on a loopback port, a free one
// unless given; recipients whose address contains "refuse" are refused.
class SmtpSink : public SmtpServerProcess
{
public:
    explicit SmtpSink(quint16 port = 0);
};
