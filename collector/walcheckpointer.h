#pragma once

#include "shared/database.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>

// Copies the call log's write-ahead log back into the database on a
// connection and thread of its own, so that no commit of a call record pays
// for it. Passive checkpoints never wait for the writer nor hold it up.
class WalCheckpointer : public QObject
{
    Q_OBJECT
public:
    explicit WalCheckpointer(QString databaseFile);

    // Thread-safe: the log has grown to this many pages.
    void walGrew(int pages);

    // On the checkpointer's thread, when it starts and when it ends.
    void open();
    void close();

private:
    void checkpoint();

    const QString m_databaseFile;
    DatabaseConnection m_connection;
    std::atomic_bool m_due = false;
};

// The checkpointer on its thread, started by the constructor and stopped by
// the destructor.
class WalCheckpointerThread
{
public:
    explicit WalCheckpointerThread(const QString &databaseFile);
    ~WalCheckpointerThread();

    WalCheckpointer &checkpointer() { return m_checkpointer; }

private:
    QThread m_thread;
    WalCheckpointer m_checkpointer;
};
