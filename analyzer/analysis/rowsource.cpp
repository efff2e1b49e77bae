/*
 * Reads a statement's rows into a RowBatch, in batches of at most maxRows, from SQLite or from
 * PostgreSQL. SqliteRowSource steps a prepared statement until the batch is full or the statement
 * ends. ServerRowSource sends its query at the first read and then takes one libpq result per row;
 * m_sent and m_done record whether a query is still in flight. Both sources append every column of
 * a row as a cell, with null as a null pointer, and turn an engine error into Failure.
 */
#include "analysis/rowsource.h"

#include "shared/failure.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Clears each PGresult once its Result leaves scope, including when the loop below throws.
struct ResultClearer
{
    void operator()(PGresult *result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultClearer>;

QString serverMessage(const char *text)
{
    // libpq's message texts end with a line break, which trimmed() removes.
    return QString::fromUtf8(text).trimmed();
}

} // namespace

SqliteRowSource::SqliteRowSource(sqlite3_stmt *statement, int columns)
    : m_statement(statement)
    , m_columns(columns)
{ }

bool SqliteRowSource::readRows(RowBatch &batch, qsizetype maxRows)
{
    // Starts as SQLITE_ROW so that a call made with a full batch steps nothing and reports that
    // rows may remain.
    int status = SQLITE_ROW;
    // The limit is checked before stepping, so no stepped row is dropped for lack of room.
    while (batch.rowCount() < maxRows && (status = sqlite3_step(m_statement)) == SQLITE_ROW) {
        for (int column = 0; column < m_columns; ++column) {
            const auto *text
                = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
            // Text is fetched before its byte count, so the count is that of the text form; a null
            // column gives a null pointer and length 0.
            batch.appendCell(text, text ? sqlite3_column_bytes(m_statement, column) : 0);
        }
    }
    if (status == SQLITE_ROW)
        return true;
    if (status == SQLITE_DONE)
        return false;
    // Any status other than ROW or DONE is an error, and the message comes from the statement's
    // connection.
    throw Failure(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_statement))));
}

ServerRowSource::ServerRowSource(pg_conn *connection, QByteArray sql, QByteArrayList values,
                                 int columns)
    : m_connection(connection)
    , m_sql(std::move(sql))
    , m_values(std::move(values))
    , m_columns(columns)
{ }

ServerRowSource::~ServerRowSource()
{
    // There is nothing to cancel when the query was never sent or all of its results were taken.
    if (!m_sent || m_done)
        return;
    // PQgetCancel may give null, and then the results are only drained; the text of a failed
    // cancel request is not used.
    if (PGcancel *cancel = PQgetCancel(m_connection)) {
        char error[256];
        PQcancel(cancel, error, int(sizeof error));
        PQfreeCancel(cancel);
    }
    drain();
}

void ServerRowSource::send()
{
    // Pointers into m_values, which outlive the call; null types and formats send every value as
    // text and let the server infer its type.
    std::vector<const char *> values;
    values.reserve(size_t(m_values.size()));
    for (const QByteArray &value : std::as_const(m_values))
        values.push_back(value.constData());
    // Set before sending, so that a failed send (which also sets m_done) leaves the destructor
    // nothing to cancel.
    m_sent = true;
    if (!PQsendQueryParams(m_connection, m_sql.constData(), int(values.size()), nullptr,
                           values.data(), nullptr, nullptr, 0)) {
        m_done = true;
        throw Failure(serverMessage(PQerrorMessage(m_connection)));
    }
    // Without single-row mode the rows would still come, in one result;
    // libpq refuses it only right after a failed send.
    PQsetSingleRowMode(m_connection);
}

bool ServerRowSource::readRows(RowBatch &batch, qsizetype maxRows)
{
    if (m_done)
        return false;
    if (!m_sent)
        send();
    while (batch.rowCount() < maxRows) {
        // In single-row mode each result carries one row, or marks the end of the rows or an
        // error.
        const Result result(PQgetResult(m_connection));
        if (!result) {
            m_done = true;
            return false;
        }
        switch (PQresultStatus(result.get())) {
        case PGRES_SINGLE_TUPLE:
            for (int column = 0; column < m_columns; ++column) {
                // PQgetvalue gives an empty text for a null, so the null flag decides between a
                // null pointer and the value.
                const bool null = PQgetisnull(result.get(), 0, column);
                batch.appendCell(null ? nullptr : PQgetvalue(result.get(), 0, column),
                                 PQgetlength(result.get(), 0, column));
            }
            break;
        case PGRES_TUPLES_OK:
            break; // the end of the rows; the next result is none
        default: {
            // The message is read from this result, then the rest are drained, so that the
            // connection is idle before the throw.
            const QString message = serverMessage(PQresultErrorMessage(result.get()));
            drain();
            m_done = true;
            throw Failure(message);
        }
        }
    }
    // The batch is full, and more rows may remain.
    return true;
}

void ServerRowSource::drain()
{
    // PQgetResult waits for each pending result and returns null once the query has none left.
    while (PGresult *rest = PQgetResult(m_connection))
        PQclear(rest);
}
