#pragma once

#include "collector/callwriter.h"
#include "shared/callrecord.h"
#include "shared/failure.h"

#include <QSqlDatabase>

#include <array>
#include <functional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// The database could not take a write for a reason that is not the line's
// (a full disk, an I/O error, a lock held too long). The lines are kept and
// the write is tried again later.
class StorageFailure : public Failure
{
public:
    using Failure::Failure;
};

// Writes call records into Calls: a new row, or the row with the same call
// identifier, date and time overwritten (the last line of a call wins).
// Prepared once; works in the transactions the caller opens.
class CallStore : public CallWriter
{
public:
    // walGrew is told the size of the write-ahead log after each commit,
    // which then never checkpoints by itself.
    CallStore(const QSqlDatabase &callLog, std::function<void(int pages)> walGrew);
    ~CallStore() override;
    CallStore(const CallStore &) = delete;
    CallStore &operator=(const CallStore &) = delete;

    void begin() override;
    void commit() override;
    void rollback() override;

    void setSite(const QString &site) override;

    // Throws RejectedLine when the database refuses this record,
    // StorageFailure when it refuses any write.
    void store(const ComposedCallRecord &record) override;

private:
    sqlite3_stmt *prepare(const char *statement);
    void bindText(int index, QByteArrayView latin1);
    void execute(const char *statement);
    [[noreturn]] void fail(int code);

    sqlite3 *m_db = nullptr;
    std::function<void(int pages)> m_walGrew;
    sqlite3_stmt *m_upsert = nullptr;
    // A UTF-8 buffer per column, for the texts that are not plain ASCII.
    std::array<std::string, 9> m_utf8;
    QByteArray m_site;
};
