#include "collector/tpbxtally.h"

#include "collector/collectorlog.h"
#include "collector/connectionreader.h"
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
// How long a stop waits for the mail queue to empty.
constexpr int mailDrainMs = 5000;

} // namespace

TPbxtally::TPbxtally(const DataLocation &location, QObject *parent)
    : QObject(parent)
    , m_queue(queueLimit)
    , m_worker(location, m_queue)
    , IdTCPServer1(this)
{
    IdTCPServer1.setListenBacklogSize(listenBacklog);
    connect(&IdTCPServer1, &CollectorListener::connectionAccepted, this,
            &TPbxtally::acceptConnection);
    SmtpCli1 = new SmtpClient;
    SmtpCli1->moveToThread(&m_mailThread);
    connect(&m_mailThread, &QThread::finished, SmtpCli1, &QObject::deleteLater);
    bool timeLimitSet = false;
    const int timeLimit
        = qEnvironmentVariableIntValue("PBXTALLY_SMTP_TIME_LIMIT_MS", &timeLimitSet);
    if (timeLimitSet && timeLimit > 0)
        SmtpCli1->setTimeLimit(timeLimit);
    SmtpCli1->setPriorityCheck([this] { return !m_queue.isIdle(); });
    m_mailThread.setObjectName(QStringLiteral("SmtpCli1"));
    m_mailThread.start();

    m_worker.setHandlerSetup([this](LineHandler &handler) {
        handler.setRebindRequest([this](quint16 port) {
            QMetaObject::invokeMethod(
                this, [this, port] { RebindCollectorPort(port); }, Qt::QueuedConnection);
        });
        handler.setMailSink(
            [this](QList<OutgoingMail> mails) { SmtpCli1->send(std::move(mails)); });
    });
}

TPbxtally::~TPbxtally()
{
    IdTCPServer1.close();
    closeConnections();
    for (const Connection &connection : std::as_const(m_connections)) {
        connection.thread->wait();
        delete connection.reader;
    }
    m_worker.finish();
    m_mailThread.quit();
    m_mailThread.wait();
}

void TPbxtally::open()
{
    m_worker.startAndOpen();
}

void TPbxtally::ServiceStart()
{
    const quint16 port
        = m_worker.call<quint16>([](LineHandler &handler) { return handler.collectorPort(); });
    // Queued before listening: the first line waits until the settings are loaded.
    std::future<void> loaded
        = m_worker.post<void>([](LineHandler &handler) { handler.loadServiceSettings(); });
    listen(port);
    try {
        loaded.get();
    } catch (...) {
        IdTCPServer1.close();
        closeConnections();
        throw;
    }
    notifyServiceManager("READY=1\nSTATUS=Running");
    qCInfo(lcCollector).noquote() << QStringLiteral("Listening on port %1").arg(port);
}

void TPbxtally::listen(quint16 port)
{
    if (IdTCPServer1.listen(QHostAddress::AnyIPv4, port))
        return;
    if (IdTCPServer1.serverError() == QAbstractSocket::AddressInUseError)
        throw Failure(QCoreApplication::translate(
            "Collector", "Could not bind socket. Address and port are already in use."));
    throw Failure(IdTCPServer1.errorString());
}

void TPbxtally::acceptConnection(qintptr socketDescriptor)
{
    auto *thread = new QThread(this);
    auto *reader = new ConnectionReader(socketDescriptor, m_queue);
    reader->moveToThread(thread);
    connect(thread, &QThread::started, reader, &ConnectionReader::start);
    // quit() is thread-safe: the thread ends at once, also while the main thread waits.
    connect(reader, &ConnectionReader::finished, thread, &QThread::quit, Qt::DirectConnection);
    connect(thread, &QThread::finished, this, [this, thread, reader] {
        m_connections.removeIf([thread](const Connection &c) { return c.thread == thread; });
        thread->wait();
        delete reader;
        thread->deleteLater();
    });
    m_connections.append({reader, thread});
    thread->start();
}

void TPbxtally::closeConnections()
{
    for (const Connection &connection : std::as_const(m_connections))
        connection.reader->cancel();
}

void TPbxtally::ServiceStop()
{
    notifyServiceManager("STOPPING=1");
    IdTCPServer1.close();
    closeConnections();
    QDeadlineTimer deadline(stopTimeoutMs);
    while (!m_connections.isEmpty() && !deadline.hasExpired()) {
        const QDeadlineTimer check(stopCheckMs);
        for (const Connection &connection : std::as_const(m_connections))
            connection.thread->wait(check);
        // Lets the finished threads take themselves off the list.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    if (!m_connections.isEmpty())
        throw Failure(QCoreApplication::translate("Collector", "Terminate Thread Timeout"));
    m_worker.finish();

    // Alerts of the last lines still go out, unless the server keeps them waiting.
    QDeadlineTimer mailDeadline(mailDrainMs);
    while (SmtpCli1->pending() > 0 && !mailDeadline.hasExpired())
        QThread::msleep(50);
    if (const int unsent = SmtpCli1->pending())
        qCWarning(lcCollector).noquote()
            << QStringLiteral("%1 mail messages were not sent before the stop").arg(unsent);
    m_mailThread.quit();
    m_mailThread.wait();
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
