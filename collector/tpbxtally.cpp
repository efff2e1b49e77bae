#include "collector/tpbxtally.h"

#include "collector/collectorlog.h"
#include "collector/connectionreader.h"
#include "collector/rejectlog.h"
#include "collector/servicenotifier.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace {

// Lines waiting for the worker, in bytes: enough to keep it busy, small
// enough that a fast sender is held back by TCP, not by memory.
constexpr qsizetype queueLimit = 8 * 1024 * 1024;
constexpr int listenBacklog = 15;
constexpr int stopTimeoutMs = 5000;
constexpr int stopCheckMs = 250;
// Mail waits while lines arrive, until they have paused this long.
constexpr std::chrono::milliseconds lineQuietTime(100);
// How long a stop waits for the mail queue to empty.
constexpr int mailDrainMs = 5000;

} // namespace

TPbxtally::TPbxtally(const DataLocation &location, QObject *parent)
    : QObject(parent)
    , m_dataDir(location.programDir())
    , m_queue(queueLimit)
    , m_worker(location, m_queue)
    , IdTCPServer1(this)
    , SmtpCli1(std::make_unique<SmtpClient>(m_dataDir + QStringLiteral("Pbxtally.spool")))
{
    IdTCPServer1.setListenBacklogSize(listenBacklog);
    connect(&IdTCPServer1, &CollectorListener::connectionAccepted, this,
            &TPbxtally::acceptConnection);

    bool timeLimitSet = false;
    const int timeLimit
        = qEnvironmentVariableIntValue("PBXTALLY_SMTP_TIME_LIMIT_MS", &timeLimitSet);
    if (timeLimitSet && timeLimit > 0)
        SmtpCli1->setTimeLimit(timeLimit);
    SmtpCli1->setPriorityCheck([this] { return !m_queue.isIdle(lineQuietTime); });
    SmtpCli1->moveToThread(&m_mailThread);
    // Unsent messages go to the spool on the mail thread, as it ends.
    connect(&m_mailThread, &QThread::finished, SmtpCli1.get(), &SmtpClient::shutDown,
            Qt::DirectConnection);
    m_mailThread.setObjectName(QStringLiteral("SmtpCli1"));
    m_mailThread.start();

    m_worker.setHandlerSetup([this](LineHandler &handler) {
        handler.setRebindRequest([this](quint16 port) {
            QMetaObject::invokeMethod(
                this, [this, port] { RebindCollectorPort(port); }, Qt::QueuedConnection);
        });
        handler.setMailClient(SmtpCli1.get());
    });
    m_worker.moveToThread(&m_workerThread);
    m_workerThread.setObjectName(QStringLiteral("LineWorker"));
    connect(&m_workerThread, &QThread::started, &m_worker, &LineWorker::run);
    connect(&m_worker, &LineWorker::finished, &m_workerThread, &QThread::quit,
            Qt::DirectConnection);
}

TPbxtally::~TPbxtally()
{
    IdTCPServer1.close();
    closeConnections();
    for (Connection &connection : m_connections) {
        connection.thread->wait();
        for (QueuedInput &line : connection.reader->takeUnhandedLines())
            m_unhanded.push_back(std::move(line));
    }
    m_connections.clear();
    stopWorker();
    keepUnhandedLines();
    stopMailClient();
}

void TPbxtally::open()
{
    m_workerThread.start();
    m_worker.opened().waitForFinished();
}

void TPbxtally::stopWorker()
{
    m_queue.close();
    m_workerThread.quit();
    m_workerThread.wait();
}

void TPbxtally::keepUnhandedLines()
{
    if (m_unhanded.empty())
        return;
    RejectLog rejectLog(m_dataDir + QStringLiteral("Pbxtally.rejected"));
    for (const QueuedInput &input : std::exchange(m_unhanded, {}))
        rejectLog.appendLines(input, QStringLiteral("not stored before the collector stopped"));
}

void TPbxtally::stopMailClient()
{
    m_mailThread.quit();
    m_mailThread.wait();
}

void TPbxtally::ServiceStart()
{
    const quint16 port
        = m_worker.call<quint16>([](LineHandler &handler) { return handler.collectorPort(); });
    // Queued before listening: the first line waits until the settings are loaded.
    QFuture<void> loaded
        = m_worker.post<void>([](LineHandler &handler) { handler.loadServiceSettings(); });
    listen(port);
    try {
        loaded.waitForFinished();
    } catch (...) {
        IdTCPServer1.close();
        closeConnections();
        throw;
    }
    m_state = State::Running;
    notifyServiceManager("READY=1\nSTATUS=Running");
    qCInfo(lcCollector).noquote() << QStringLiteral("Listening on port %1").arg(port);
}

void TPbxtally::listen(quint16 port)
{
    if (IdTCPServer1.listen(QHostAddress::AnyIPv4, port))
        return;
    if (IdTCPServer1.serverError() == QAbstractSocket::AddressInUseError)
        throw Failure(QCoreApplication::translate(
            "TPbxtally", "Could not bind socket. Address and port are already in use."));
    throw Failure(IdTCPServer1.errorString());
}

void TPbxtally::acceptConnection(qintptr socketDescriptor)
{
    Connection &connection = m_connections.emplace_back(
        Connection {std::make_unique<QThread>(),
                    std::make_unique<ConnectionReader>(socketDescriptor, m_queue)});
    QThread *thread = connection.thread.get();
    ConnectionReader *reader = connection.reader.get();
    reader->moveToThread(thread);
    connect(thread, &QThread::started, reader, &ConnectionReader::start);
    // quit() is thread-safe: the thread ends at once, also while the main thread waits.
    connect(reader, &ConnectionReader::finished, thread, &QThread::quit, Qt::DirectConnection);
    connect(thread, &QThread::finished, this, [this, thread, reader] {
        thread->wait();
        for (QueuedInput &line : reader->takeUnhandedLines())
            m_unhanded.push_back(std::move(line));
        m_connections.remove_if([thread](const Connection &c) { return c.thread.get() == thread; });
    });
    thread->start();
}

void TPbxtally::closeConnections()
{
    for (const Connection &connection : m_connections)
        connection.reader->cancel();
}

void TPbxtally::ServiceStop()
{
    if (m_state == State::Stopping || m_state == State::Stopped)
        return;
    const State before = m_state;
    m_state = State::Stopping;
    notifyServiceManager("STOPPING=1");
    IdTCPServer1.close();
    closeConnections();
    QDeadlineTimer deadline(stopTimeoutMs);
    while (!m_connections.empty() && !deadline.hasExpired()) {
        const QDeadlineTimer check(stopCheckMs);
        for (const Connection &connection : m_connections)
            connection.thread->wait(check);
        // Lets the finished threads take themselves off the list.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    if (!m_connections.empty()) {
        m_state = before;
        throw Failure(QCoreApplication::translate("TPbxtally", "Terminate Thread Timeout"));
    }
    stopWorker();
    keepUnhandedLines();

    // Alerts of the last lines still go out, unless the server keeps them
    // waiting; what is left waits in the spool for the next start.
    QDeadlineTimer mailDeadline(mailDrainMs);
    while (SmtpCli1->pending() > 0 && !SmtpCli1->isWaiting() && !mailDeadline.hasExpired())
        QThread::msleep(50);
    stopMailClient();
    m_state = State::Stopped;
}

void TPbxtally::ServicePause()
{
    qCInfo(lcCollector) << "Service paused; the collector port goes on storing call records";
    notifyServiceManager("STATUS=Paused (the collector port goes on storing call records)");
}

void TPbxtally::ServiceContinue()
{
    qCInfo(lcCollector) << "Service continued";
    notifyServiceManager("STATUS=Running");
}

void TPbxtally::RebindCollectorPort(quint16 port)
{
    if (m_state != State::Running)
        return;
    const quint16 previous = IdTCPServer1.serverPort();
    IdTCPServer1.close();
    closeConnections();
    try {
        listen(port);
        qCInfo(lcCollector).noquote() << QStringLiteral("Listening on port %1").arg(port);
    } catch (const Failure &failure) {
        qCWarning(lcCollector).noquote()
            << QStringLiteral("Cannot listen on port %1: %2; staying on port %3")
                   .arg(port)
                   .arg(failure.text())
                   .arg(previous);
        try {
            listen(previous);
        } catch (const Failure &again) {
            logServiceFailure(
                "execute",
                QStringLiteral("the collector listens on no port: %1").arg(again.text()));
        }
    }
}
