#pragma once

#include "shared/database.h"
#include "shared/failure.h"

#include "shared/storelocation.h"

#include <QString>

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

struct pg_conn;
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

// The calls of one site in a PostgreSQL call log, read in one read-only
// transaction (one state of the log; the session cannot write). A lookup
// reads the whole day of its call with one query and keeps the last few
// days read: the lines of a log file come day after day, so a year is a few
// hundred queries, not one per line, and the memory holds a few days.
class ServerStoredCalls : public StoredCalls
{
public:
    // Throws Failure naming the server (never its password) and the cause
    // when it cannot be read or holds no call log.
    ServerStoredCalls(const StoreLocation &server, const QString &site);

    bool find(std::string_view id, std::string_view date, std::string_view time,
              std::string &values) override;

private:
    // The calls of one day by identifier (ASCII letters lower-cased) and
    // time, tab between them, as packed values.
    using Day = std::unordered_map<std::string, std::string>;

    const Day &day(std::string_view date);
    Failure readFailure() const;

    StoreLocation m_server;
    DatabaseConnection m_connection;
    pg_conn *m_handle = nullptr;
    QByteArray m_site;
    // The days read, the latest first.
    std::list<std::pair<std::string, Day>> m_days;
    std::string m_key;
};
