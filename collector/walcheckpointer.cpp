/*
 * Runs passive checkpoints of the call log on a thread of its own. walGrew may be called from any
 * thread: it queues one checkpoint onto that thread once the log reaches the page threshold, and
 * the atomic flag stops more from being queued until that checkpoint runs. WalCheckpointerThread
 * owns both the thread and the checkpointer. It moves the checkpointer there, ties open and close
 * to the thread's start and finish, and starts it; its destructor quits the thread and waits for
 * it.
 */
#include "collector/walcheckpointer.h"

#include "collector/collectorlog.h"
#include "collector/threadstart.h"
#include "shared/failure.h"

namespace {

// The size at which the engine itself would checkpoint.
constexpr int checkpointPages = 1000;

} // namespace

WalCheckpointer::WalCheckpointer(QString databaseFile)
    : m_databaseFile(std::move(databaseFile))
{ }

void WalCheckpointer::walGrew(int pages)
{
    // One checkpoint queued at a time, however often the log grows meanwhile.
    if (pages < checkpointPages || m_due.exchange(true))
        return;
    QMetaObject::invokeMethod(this, &WalCheckpointer::checkpoint, Qt::QueuedConnection);
}

void WalCheckpointer::open()
{
    try {
        m_connection = DatabaseConnection(m_databaseFile);
    } catch (const Failure &failure) {
        logServiceFailure("execute",
                          QStringLiteral("cannot checkpoint the call log: %1").arg(failure.text()));
    }
}

void WalCheckpointer::checkpoint()
{
    // The flag is cleared before checkpointing, so growth reported while this checkpoint runs
    // queues another one instead of being dropped.
    m_due = false;
    // When open failed, every checkpoint is skipped; the failure was logged once, by open.
    if (!m_connection.isOpen())
        return;
    try {
        execStatement(m_connection.database(), QStringLiteral("pragma wal_checkpoint(passive)"));
    } catch (const Failure &failure) {
        logServiceFailure("execute",
                          QStringLiteral("cannot checkpoint the call log: %1").arg(failure.text()));
    }
}

void WalCheckpointer::close()
{
    m_connection.close();
}

WalCheckpointerThread::WalCheckpointerThread(const QString &databaseFile)
    : m_checkpointer(databaseFile)
{
    m_thread.setObjectName(QStringLiteral("WalCheckpointer"));
    m_checkpointer.moveToThread(&m_thread);
    // The connection is opened and closed on the checkpointer's own thread.
    QObject::connect(&m_thread, &QThread::started, &m_checkpointer, &WalCheckpointer::open);
    QObject::connect(&m_thread, &QThread::finished, &m_checkpointer, &WalCheckpointer::close,
                     Qt::DirectConnection);
    startEventLoop(m_thread, m_checkpointer);
}

WalCheckpointerThread::~WalCheckpointerThread()
{
    m_thread.quit();
    m_thread.wait();
}
