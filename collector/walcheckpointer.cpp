#include "collector/walcheckpointer.h"

#include "collector/collectorlog.h"
#include "shared/database.h"
#include "shared/failure.h"

#include <QSqlDatabase>

namespace {

// The size at which the engine itself would checkpoint.
constexpr int checkpointPages = 1000;

} // namespace

WalCheckpointer::WalCheckpointer(QString databaseFile, QObject *parent)
    : QThread(parent)
    , m_databaseFile(std::move(databaseFile))
{
    setObjectName(QStringLiteral("WalCheckpointer"));
}

WalCheckpointer::~WalCheckpointer()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    wait();
}

void WalCheckpointer::walGrew(int pages)
{
    if (pages < checkpointPages)
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_due = true;
    }
    m_wake.notify_one();
}

void WalCheckpointer::run()
{
    const QString connection = QStringLiteral("WalCheckpointer-%1").arg(quintptr(this), 0, 16);
    try {
        const QSqlDatabase db = openDatabaseFile(connection, m_databaseFile);
        for (;;) {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_due || m_stopping; });
            if (m_stopping)
                break;
            m_due = false;
            lock.unlock();
            execStatement(db, QStringLiteral("pragma wal_checkpoint(passive)"));
        }
    } catch (const Failure &failure) {
        logServiceFailure("execute",
                          QStringLiteral("cannot checkpoint the call log: %1").arg(failure.text()));
    }
    QSqlDatabase::removeDatabase(connection);
}
