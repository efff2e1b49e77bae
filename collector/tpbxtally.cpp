#include "collector/tpbxtally.h"

#include "collector/collectorlog.h"
#include "collector/openfiles.h"
#include "collector/rejectlog.h"
#include "collector/servicenotifier.h"
#include "collector/threadstart.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace {

// Lines waiting for the worker, in bytes: enough to keep it busy, small
// enough that a fast sender is held back by TCP, not by memory.
constexpr qsizetype queueLimit = 8 * 1024 * 1024;
// Descriptors kept free of connections: the databases, the reject file, the
// mail exchange, the spool and the threads' own need fewer than this.
constexpr int reservedDescriptors = 64;
// A failed accept (out of descriptors or memory) is tried again after this.
constexpr int acceptRetryMs = 500;
constexpr int stopCheckMs = 10;
// Mail waits while lines arrive, until they have paused this long.
constexpr std::chrono::milliseconds lineQuietTime(100);
// How long a stop waits for the mail queue to empty.
constexpr int mailDrainMs = 5000;

// The minute of the no-call alert, which PBXTALLY_NO_CALL_MINUTE_MS shortens
// for tests, and how often the silence is measured against it.
std::chrono::milliseconds noCallMinute()
{
    bool set = false;
    const int length = qEnvironmentVariableIntValue("PBXTALLY_NO_CALL_MINUTE_MS", &set);
    return std::chrono::milliseconds(set && length > 0 ? length : 60000);
}

std::chrono::milliseconds noCallCheckInterval(std::chrono::milliseconds minute)
{
    using namespace std::chrono_literals;
    // Not so often that the mail queue never sees the line worker idle.
    return std::clamp<std::chrono::milliseconds>(minute / 4, 250ms, 15s);
}

} // namespace

TPbxtally::TPbxtally(const DataLocation &location, QObject *parent)
    : QObject(parent)
    , m_dataDir(location.programDir())
    , m_store(location.store())
    , m_site(location.site())
    , m_stateFile(m_dataDir + QStringLiteral("Pbxtally.state"))
    , m_queue(queueLimit)
    , m_worker(location, m_queue)
    , IdTCPServer1(this)
    , m_acceptRetry(this)
    , m_noCallCheck(this)
    , m_readers(m_queue)
    , SmtpCli1(std::make_unique<SmtpClient>(lcSmtp, m_dataDir + QStringLiteral("Pbxtally.spool.d"),
                                            m_dataDir + QStringLiteral("Pbxtally.spool")))
{
    connect(&IdTCPServer1, &CollectorListener::connectionAccepted, this,
            &TPbxtally::acceptConnection);
    connect(&IdTCPServer1, &CollectorListener::acceptError, this, &TPbxtally::acceptFailed);
    connect(&m_readers, &ReaderPool::connectionEnded, this, &TPbxtally::connectionEnded);
    m_acceptRetry.setSingleShot(true);
    m_acceptRetry.setInterval(acceptRetryMs);
    connect(&m_acceptRetry, &QTimer::timeout, &IdTCPServer1, &CollectorListener::resumeAccepting);

    SmtpCli1->setPriorityCheck([this] { return !m_queue.isIdle(lineQuietTime); });
    SmtpCli1->moveToThread(&m_mailThread);
    // The exchange under way ends on the mail thread, as it ends.
    connect(&m_mailThread, &QThread::finished, SmtpCli1.get(), &SmtpClient::shutDown,
            Qt::DirectConnection);
    m_mailThread.setObjectName(QStringLiteral("SmtpCli1"));
    startEventLoop(m_mailThread, *SmtpCli1);

    const std::chrono::milliseconds minute = noCallMinute();
    m_noCallCheck.setInterval(noCallCheckInterval(minute));
    connect(&m_noCallCheck, &QTimer::timeout, this, &TPbxtally::checkNoCalls);

    m_worker.setHandlerSetup([this, minute](LineHandler &handler) {
        handler.setNoCallMinuteLength(minute);
        handler.setRebindRequest([this](quint16 port) {
            QMetaObject::invokeMethod(
                this, [this, port] { RebindCollectorPort(port); }, Qt::QueuedConnection);
        });
        handler.setMailClient(SmtpCli1.get());
        handler.setStateFile(&m_stateFile);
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
    std::ranges::move(m_readers.stop(), std::back_inserter(m_unhanded));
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
    m_stateFile.addRejected(rejectLog.takeKeptCount());
}

void TPbxtally::stopMailClient()
{
    m_mailThread.quit();
    m_mailThread.wait();
}

void TPbxtally::ServiceStart()
{
    m_stateFile.hold(m_store.isServer() ? m_store.textWithoutPassword()
                                        : m_dataDir + QStringLiteral("Pbxtally.mdb"),
                     m_store.isServer(), m_site);
    try {
        startServing();
    } catch (...) {
        m_stateFile.release();
        throw;
    }
}

void TPbxtally::startServing()
{
    const quint16 port = m_fixedPort
        ? *m_fixedPort
        : m_worker.call<quint16>([](LineHandler &handler) { return handler.collectorPort(); });
    // Queued before listening: the first line waits until the settings are loaded.
    QFuture<void> loaded
        = m_worker.post<void>([](LineHandler &handler) { handler.loadServiceSettings(); });
    listen(port);
    try {
        loaded.waitForFinished();
        listenForCommands();
    } catch (...) {
        IdTCPServer1.close();
        m_readers.closeAll();
        throw;
    }
    m_state = State::Running;
    m_noCallCheck.start();
    notifyServiceManager("READY=1\nSTATUS=Running");
    qCInfo(lcCollector).noquote() << QStringLiteral("Listening on port %1").arg(port);
}

void TPbxtally::checkNoCalls()
{
    try {
        m_worker.post<void>([](LineHandler &handler) { handler.checkNoCalls(); });
    } catch (const Failure &) {
        m_noCallCheck.stop(); // the line worker has stopped
    }
}

void TPbxtally::listenForCommands()
{
    if (!m_store.isServer())
        return;
    m_commands = std::make_unique<CommandListener>(m_store);
    connect(m_commands.get(), &CommandListener::commandReceived, this,
            [this](ControlCommand command, const QString &sender) {
                m_worker.post<void>([command, sender](LineHandler &handler) {
                    handler.handleNotifiedCommand(command, sender);
                });
            });
    m_commands->start();
}

void TPbxtally::listen(quint16 port)
{
    m_acceptRetry.stop();
    IdTCPServer1.listen(port);
}

int TPbxtally::connectionLimit()
{
    return std::max(openFileLimit() - reservedDescriptors, 1);
}

void TPbxtally::acceptConnection(qintptr socketDescriptor, const ConnectionPeer &peer)
{
    m_readers.adopt(socketDescriptor, peer);
    const int open = m_readers.connections();
    // New connections wait in the backlog, and then in their senders' TCP,
    // while the open ones hold every descriptor that can be spared.
    if (open >= connectionLimit()) {
        IdTCPServer1.pauseAccepting();
        saturated(QStringLiteral("%1 connections are open, as many as %2 open files allow; new "
                                 "connections wait until one ends")
                      .arg(open)
                      .arg(openFileLimit()));
    } else if (m_saturated && open < connectionLimit() * 9 / 10) {
        // Well below the limit: a flood that goes on is not logged at each turn.
        m_saturated = false;
        qCInfo(lcCollector).noquote()
            << QStringLiteral("Accepting connections again, %1 open").arg(open);
    }
}

void TPbxtally::acceptFailed(const QString &reason)
{
    // The listener has paused itself: it tries again shortly, or as soon as
    // a connection ends.
    saturated(QStringLiteral("Cannot accept a connection: %1; %2 connections open, new ones wait "
                             "until one ends")
                  .arg(reason)
                  .arg(m_readers.connections()));
    m_acceptRetry.start();
}

void TPbxtally::saturated(const QString &text)
{
    if (!std::exchange(m_saturated, true))
        qCWarning(lcCollector).noquote() << text;
}

void TPbxtally::connectionEnded()
{
    if (!IdTCPServer1.isAccepting() && !m_acceptRetry.isActive()
        && m_readers.connections() < connectionLimit())
        IdTCPServer1.resumeAccepting();
}

void TPbxtally::ServiceStop()
{
    if (m_state == State::Stopping || m_state == State::Stopped)
        return;
    m_state = State::Stopping;
    m_noCallCheck.stop();
    notifyServiceManager("STOPPING=1");
    IdTCPServer1.close();
    m_commands.reset();
    m_acceptRetry.stop();
    // Every complete line read from a connection goes into the database, as
    // long as it takes them within the drain time. Events go on meanwhile.
    m_readers.closeAll();
    const QDeadlineTimer drained(m_stopDrainTime);
    while (m_readers.connections() > 0 && !drained.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(stopCheckMs);
    }
    std::ranges::move(m_readers.stop(), std::back_inserter(m_unhanded));
    stopWorker();
    keepUnhandedLines();

    // Alerts of the last lines still go out, unless the server keeps them
    // waiting; what is left waits in the spool for the next start.
    QDeadlineTimer mailDeadline(mailDrainMs);
    while (SmtpCli1->pending() > 0 && !SmtpCli1->isWaiting() && !mailDeadline.hasExpired())
        QThread::msleep(50);
    stopMailClient();
    m_stateFile.release();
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
    if (m_fixedPort) {
        qCInfo(lcCollector).noquote()
            << QStringLiteral("Staying on port %1, given on the command line").arg(*m_fixedPort);
        return;
    }
    const quint16 previous = IdTCPServer1.port();
    IdTCPServer1.close();
    m_readers.closeAll();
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
                lcCollector, "execute",
                QStringLiteral("the collector listens on no port: %1").arg(again.text()));
        }
    }
}
