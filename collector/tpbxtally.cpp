#include "tpbxtally.h"

#include "collectorlog.h"
#include "connectionreader.h"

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
    m_worker.setRebindRequest([this](quint16 port) {
        QMetaObject::invokeMethod(
            this, [this, port] { RebindCollectorPort(port); }, Qt::QueuedConnection);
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
        = m_worker.post<void>([](LineHandler &handler) { handler.LoadMailSettings(); });
    listen(port);
    try {
        loaded.get();
    } catch (...) {
        IdTCPServer1.close();
        closeConnections();
        throw;
    }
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
    connect(reader, &ConnectionReader::finished, thread, &QThread::quit);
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
            qCCritical(lcCollector).noquote()
                << QStringLiteral("The collector listens on no port: %1").arg(again.text());
        }
    }
}
