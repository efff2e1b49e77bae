#pragma once

#include <QString>
#include <QThread>

#include <condition_variable>
#include <mutex>

// Copies the call log's write-ahead log back into the database on a
// connection and thread of its own, so that no commit of a call record pays
// for it. Passive checkpoints never wait for the writer nor hold it up.
class WalCheckpointer : public QThread
{
    Q_OBJECT
public:
    explicit WalCheckpointer(QString databaseFile, QObject *parent = nullptr);
    ~WalCheckpointer() override;

    // Thread-safe: the log has grown by this many pages since the last checkpoint.
    void walGrew(int pages);

protected:
    void run() override;

private:
    const QString m_databaseFile;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_due = false;
    bool m_stopping = false;
};
