/*
 * Helpers shared by the collector tests. They build comma-separated call record lines, run a
 * collector service inside the test process, run the collector program as a child process, and
 * start an SMTP sink on a loopback port. Collector sets the service port and a mail server on a
 * fresh data directory, runs the optional prepare step, then opens and starts the service; its
 * destructor stops it. CollectorProcess merges the program's standard output and error into one
 * buffer. waitUntilListening, hasWritten and finish each append to that buffer, so text read by
 * one is still seen by the next.
 */
#include "collectorfixture.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QVariantMap>

// Makes count empty fields, fills the given indexes, and joins them with commas; e.g. {0: "a", 2:
// "b"} with count 4 gives "a,,b,". Each index must be below count.
QByteArray recordLine(const QMap<int, QByteArray> &fields, int count)
{
    QList<QByteArray> parts(count);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        parts[it.key()] = it.value();
    return parts.join(',');
}

// An incoming call (I) from 0612345678 to extension 201 with fixed fields; only the id in field 9,
// the start and the duration vary. The header's defaults give an answered call of 70 seconds, and
// a zero duration makes it a missed one.
QByteArray incomingLine(const QByteArray &id, const QByteArray &start, const QByteArray &duration)
{
    return recordLine({{0, start},
                       {1, duration},
                       {2, "4"},
                       {3, "0612345678"},
                       {4, "I"},
                       {5, "201"},
                       {6, "201"},
                       {8, "0"},
                       {9, id},
                       {12, "Reception"}});
}

// An outgoing call (O) from extension 205 to the dialed number, at a fixed time and lasting two
// minutes.
QByteArray outgoingLine(const QByteArray &id, const QByteArray &dialed)
{
    return recordLine({{0, "2009/03/14 11:00:00"},
                       {1, "00:02:00"},
                       {2, "0"},
                       {3, "205"},
                       {4, "O"},
                       {5, "205"},
                       {6, dialed},
                       {8, "0"},
                       {9, id},
                       {12, "Sales"}});
}

const QString selectCalls
    = QStringLiteral("select %1 from Calls order by rowid").arg(callColumnList());

Collector::Collector(const std::function<void(TestDataDir &)> &prepare)
{
    // The parameters are written before prepare runs, so prepare can override them, e.g. with its
    // own Mail_Server and Mail_Port. Everything prepare writes is in place before the service is
    // created and started.
    m_port = freeTcpPort();
    dir.setParams({{QStringLiteral("Mail_Server"), QStringLiteral("localhost")},
                   {QStringLiteral("Service_Port"), QString::number(m_port)}});
    if (prepare)
        prepare(dir);
    service = std::make_unique<TPbxtally>(DataLocation(ProgramRole::Collector, dir.path()));
    service->open();
    service->ServiceStart();
}

Collector::~Collector()
{
    // Stops the service that the constructor started; tests that restart it replace service, and
    // this stops the latest one.
    service->ServiceStop();
}

// A failed connection only logs a warning; the socket is returned either way, so the caller sees
// the failure later as data that never arrives.
std::unique_ptr<QTcpSocket> Collector::connect() const
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, m_port);
    if (!socket->waitForConnected(5000))
        qWarning() << "cannot connect:" << socket->errorString();
    return socket;
}

// Each call uses a connection of its own, waits up to five seconds for the bytes to be written,
// then disconnects.
void Collector::send(const QByteArray &bytes) const
{
    const std::unique_ptr<QTcpSocket> socket = connect();
    socket->write(bytes);
    socket->waitForBytesWritten(5000);
    socket->disconnectFromHost();
}

// An empty array when the rejected file does not exist yet.
QByteArray Collector::rejected() const
{
    QFile file(dir.file(QStringLiteral("Pbxtally.rejected")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

CollectorProcess::CollectorProcess(const QStringList &arguments,
                                   const QProcessEnvironment &environment,
                                   const std::function<void()> &childSetup)
{
    // PBXTALLY_SRV_PATH is a build-time macro naming the collector program.
    process.setProgram(QStringLiteral(PBXTALLY_SRV_PATH));
    process.setArguments(arguments);
    process.setProcessEnvironment(environment);
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    // MergedChannels puts standard error into the same read stream, so "Listening on port" and
    // error messages land in one buffer.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    process.waitForStarted();
}

CollectorProcess::~CollectorProcess()
{
    // A program still running when the object goes out of scope is killed and waited for, so no
    // collector outlives its test.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
}

// Reads in 100 ms steps for up to 10 s and appends all output. It returns false early once the
// program stops running, e.g. when it refuses to start.
bool CollectorProcess::waitUntilListening()
{
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && process.state() == QProcess::Running) {
        process.waitForReadyRead(100);
        output += process.readAll();
        if (output.contains("Listening on port"))
            return true;
    }
    return false;
}

bool CollectorProcess::hasWritten(const QByteArray &text)
{
    // Reads whatever is available without waiting, so a false result may only mean the text has
    // not arrived yet.
    output += process.readAll();
    return output.contains(text);
}

QString CollectorProcess::finish()
{
    // Waits at most ten seconds for the exit, then decodes all output gathered so far as local
    // 8-bit text.
    process.waitForFinished(10000);
    output += process.readAll();
    return QString::fromLocal8Bit(output);
}

// A port of 0 is replaced by a free one before the server program is started.
SmtpSink::SmtpSink(quint16 port)
    : SmtpServerProcess(QStringLiteral(SMTP_SINK_PATH), port == 0 ? freeTcpPort() : port)
{ }
