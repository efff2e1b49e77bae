#pragma once

#include "analysis/rowbatch.h"

#include <QByteArray>
#include <QByteArrayList>

struct pg_conn;
struct sqlite3_stmt;

// Where a RowReader takes its rows from: one statement of one engine, read
// in order on the reader's thread.
class RowSource
{
public:
    virtual ~RowSource() = default;

    // Appends the next rows to batch, at most maxRows of them; false once
    // the statement has no row left (the batch may hold its last rows then).
    // Throws Failure with the database's message.
    virtual bool readRows(RowBatch &batch, qsizetype maxRows) = 0;
};

// A prepared SQLite statement, stepped where it stands; its owner keeps it
// until the source is gone.
class SqliteRowSource : public RowSource
{
public:
    SqliteRowSource(sqlite3_stmt *statement, int columns);
    bool readRows(RowBatch &batch, qsizetype maxRows) override;

private:
    sqlite3_stmt *m_statement;
    int m_columns;
};

// A query on a PostgreSQL connection whose rows come one at a time (libpq's
// single-row mode): the program holds the row being copied, never the
// server's whole result. The query is sent at the first read, so that the
// connection serves its owner until then; while the rows come, nothing else
// may use the connection. A source destroyed before the last row cancels the
// query and leaves the connection ready for the next statement.
class ServerRowSource : public RowSource
{
public:
    // sql takes its values as $1, $2, ..., texts as the server reads them.
    ServerRowSource(pg_conn *connection, QByteArray sql, QByteArrayList values, int columns);
    ~ServerRowSource() override;
    ServerRowSource(const ServerRowSource &) = delete;
    ServerRowSource &operator=(const ServerRowSource &) = delete;

    bool readRows(RowBatch &batch, qsizetype maxRows) override;

private:
    void send();
    // Takes the results that remain, so that the connection is idle.
    void drain();

    pg_conn *m_connection;
    QByteArray m_sql;
    QByteArrayList m_values;
    int m_columns;
    bool m_sent = false;
    bool m_done = false;
};
