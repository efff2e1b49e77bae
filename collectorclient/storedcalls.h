#pragma once

#include "shared/database.h"

#include <QString>

#include <string>
#include <string_view>

struct sqlite3_stmt;

// What the import would leave in a row of Calls besides its key, as one text
// that compares equal exactly when the row would not change: the ring time,
// the direction code, then the caller, dialed, pick-up and connected time
// texts in UTF-8, each after a NUL (which no stored text holds).
// Written into values, whose buffer is reused.
void packCallValues(std::string &values, qint64 rings, int direction, std::string_view caller,
                    std::string_view dialed, std::string_view pickUp, std::string_view duration);

// The calls already in the call log, looked up by the collector's key
// (Call_ID, Call_Date, Call_Time; the identifier without regard to the case
// of ASCII letters, as the key index compares it). Only read: a preview of an
// import reads through this and nothing else, whatever engine holds the log.
class StoredCalls
{
public:
    virtual ~StoredCalls() = default;

    // The row's packed values into values, or false when there is no row
    // with that key. Throws Failure when the log cannot be read.
    virtual bool find(std::string_view id, std::string_view date, std::string_view time,
                      std::string &values)
        = 0;
};

// The calls of one site in a SQLite call log file, opened read-only: nothing
// is written, so a copy on a read-only disk serves as well. A log written
// before calls had sites holds the calls of one site, whatever its name.
class SqliteStoredCalls : public StoredCalls
{
public:
    // site is the collector's (empty for one site). Throws Failure when the
    // file is missing or no call log.
    explicit SqliteStoredCalls(const QString &callLogFile, const QString &site = {});
    ~SqliteStoredCalls() override;
    SqliteStoredCalls(const SqliteStoredCalls &) = delete;
    SqliteStoredCalls &operator=(const SqliteStoredCalls &) = delete;

    bool find(std::string_view id, std::string_view date, std::string_view time,
              std::string &values) override;

private:
    DatabaseConnection m_connection;
    QByteArray m_site;
    sqlite3_stmt *m_select = nullptr;
};
