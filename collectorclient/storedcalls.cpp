/*
 * Looks up calls already in the call log, reducing each found row to the packed text of
 * packCallValues so that an import preview can compare it with what a line would store. The SQLite
 * reader steps one persistent prepared statement per key inside a single read transaction. The
 * PostgreSQL reader loads a whole site-day per query into a hash map keyed like the index and
 * keeps the most recently used days, evicting the least recently used at the back of the list.
 */
#include "collectorclient/storedcalls.h"

#include "shared/datamod.h"
#include "shared/failure.h"
#include "shared/serverhandle.h"
#include "shared/sqlitehandle.h"

#include <QCoreApplication>

#include <QSqlRecord>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>

namespace {

// sqlite3_column_text returns null for a NULL column, which becomes an empty view; the length
// comes from sqlite3_column_bytes, called after the text, in bytes.
std::string_view columnText(sqlite3_stmt *statement, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, size_t(sqlite3_column_bytes(statement, column)))
                : std::string_view();
}

// A null pointer would bind SQL NULL, which matches no row under "=", so an empty view binds ""
// instead. SQLITE_STATIC means nothing is copied: the text must stay valid until the statement is
// reset.
void bindText(sqlite3_stmt *statement, int index, std::string_view text)
{
    sqlite3_bind_text(statement, index, text.data() ? text.data() : "", int(text.size()),
                      SQLITE_STATIC);
}

// The days of calls a server lookup keeps.
constexpr size_t daysKept = 8;

// The key as the call log's compares it: the identifier without regard to
// the case of ASCII letters.
void writeKey(std::string &key, std::string_view id, std::string_view time)
{
    // Only A to Z are lowered and bytes of UTF-8 sequences are left as they are, e.g. id "AB1c"
    // and time "10:05" give "ab1c", tab, "10:05".
    key.assign(id);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    key += '\t';
    key += time;
}

std::string_view serverText(const PGresult *result, int row, int column)
{
    return std::string_view(PQgetvalue(result, row, column),
                            size_t(PQgetlength(result, row, column)));
}

} // namespace

// e.g. rings 12, direction 1, caller "100", dialed "200", empty pick-up and duration "0:30" give
// "12", NUL, "1", NUL, "100", NUL, "200", NUL, NUL, "0:30".
void packCallValues(std::string &values, qint64 rings, int direction, std::string_view caller,
                    std::string_view dialed, std::string_view pickUp, std::string_view duration)
{
    values.clear();
    values += std::to_string(rings);
    // Appended as a char: a string literal "\0" would append nothing.
    values += '\0';
    values += std::to_string(direction);
    for (const std::string_view text : {caller, dialed, pickUp, duration}) {
        values += '\0';
        values += text;
    }
}

SqliteStoredCalls::SqliteStoredCalls(const QString &callLogFile, const QString &site)
    : m_connection(callLogFile, DatabaseAccess::ReadOnly)
    , m_site(site.toUtf8())
{
    sqlite3 *db = sqliteHandle(m_connection.database());
    // The key index is walked in the order of the lines, which mostly follows
    // the call identifiers; a large cache keeps a year's index from being
    // read again.
    sqlite3_exec(db, "pragma cache_size = -49152", nullptr, nullptr, nullptr);
    // The file is only read: one of an older version keeps its columns
    // until a writer starts.
    const bool sited
        = m_connection.database().record(QStringLiteral("Calls")).contains(QStringLiteral("Site"));
    const QByteArray select
        = QByteArrayLiteral("select Call_Rings, Call_Direction, Call_Caller, Call_Dialed, "
                            "Call_Pick_Up, Call_Duration from Calls "
                            "where Call_ID = ?1 and Call_Date = ?2 and Call_Time = ?3")
        + (sited ? QByteArrayLiteral(" and Site = ?4") : QByteArray());
    // Prepared once and reused by every find; the site is bound here only once, since
    // sqlite3_reset keeps bindings.
    if (sqlite3_prepare_v3(db, select.constData(), -1, SQLITE_PREPARE_PERSISTENT, &m_select,
                           nullptr)
            != SQLITE_OK
        || (sited
            && sqlite3_bind_text(m_select, 4, m_site.constData(), int(m_site.size()), SQLITE_STATIC)
                != SQLITE_OK))
        throw Failure(QString::fromUtf8(sqlite3_errmsg(db)));
    // One read transaction for every lookup: the calls are compared with one
    // state of the log, and no lookup takes and drops the file's lock anew.
    if (sqlite3_exec(db, "begin", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw Failure(QString::fromUtf8(sqlite3_errmsg(db)));
}

// Rollback ends the read transaction begun in the constructor; nothing was written, so nothing is
// lost.
SqliteStoredCalls::~SqliteStoredCalls()
{
    sqlite3_finalize(m_select);
    sqlite3_exec(sqliteHandle(m_connection.database()), "rollback", nullptr, nullptr, nullptr);
}

bool SqliteStoredCalls::find(std::string_view id, std::string_view date, std::string_view time,
                             std::string &values)
{
    bindText(m_select, 1, id);
    bindText(m_select, 2, date);
    bindText(m_select, 3, time);
    // Only the first matching row is read.
    const int code = sqlite3_step(m_select);
    const bool found = code == SQLITE_ROW;
    if (found)
        packCallValues(values, sqlite3_column_int64(m_select, 0), sqlite3_column_int(m_select, 1),
                       columnText(m_select, 2), columnText(m_select, 3), columnText(m_select, 4),
                       columnText(m_select, 5));
    const QString error = code == SQLITE_ROW || code == SQLITE_DONE
        ? QString()
        : QString::fromUtf8(sqlite3_errmsg(sqliteHandle(m_connection.database())));
    // Reset before throwing, so the next lookup starts from a reset statement even after a
    // failure.
    sqlite3_reset(m_select);
    if (!error.isEmpty())
        throw Failure(error);
    return found;
}

ServerStoredCalls::ServerStoredCalls(const StoreLocation &server, const QString &site)
    : m_server(server)
    , m_connection(connectInstallation(server, DatabaseAccess::ReadOnly))
    , m_handle(serverHandle(m_connection.database()))
    , m_site(site.toUtf8())
{
    // Repeatable read makes every day's query see one snapshot; the UTF8 client encoding makes the
    // texts the same bytes the packed values hold.
    const ServerResult begin(
        PQexec(m_handle, "begin transaction isolation level repeatable read read only"));
    if (PQresultStatus(begin.get()) != PGRES_COMMAND_OK
        || PQsetClientEncoding(m_handle, "UTF8") != 0)
        throw readFailure();
}

Failure ServerStoredCalls::readFailure() const
{
    return Failure(m_server.withoutPassword(
        QCoreApplication::translate("StoredCalls", "Cannot read the calls of %1: %2")
            .arg(m_server.displayName(), QString::fromUtf8(PQerrorMessage(m_handle)).trimmed())));
}

const ServerStoredCalls::Day &ServerStoredCalls::day(std::string_view date)
{
    // Least recently used order: with days [D3, D2, D1], asking for D2 splices its node to the
    // front, [D2, D3, D1], without copying its map.
    const auto kept = std::find_if(m_days.begin(), m_days.end(),
                                   [date](const auto &day) { return day.first == date; });
    if (kept != m_days.end()) {
        m_days.splice(m_days.begin(), m_days, kept);
        return m_days.front().second;
    }
    const std::string dateText(date);
    const char *values[] = {m_site.constData(), dateText.c_str()};
    const ServerResult rows(PQexecParams(
        m_handle,
        "select Call_ID, Call_Time, Call_Rings, Call_Direction, Call_Caller, Call_Dialed, "
        "Call_Pick_Up, Call_Duration from Calls where Site = $1 and Call_Date = $2",
        2, nullptr, values, nullptr, nullptr, 0));
    if (PQresultStatus(rows.get()) != PGRES_TUPLES_OK)
        throw readFailure();
    // Evicted only after the query succeeded, so the list never holds more than daysKept (8) days,
    // and a failed query leaves it unchanged.
    if (m_days.size() >= daysKept)
        m_days.pop_back();
    // List nodes never move, so the reference returned stays valid until this day is evicted.
    Day &calls = m_days.emplace_front(dateText, Day()).second;
    std::string packed;
    for (int row = 0; row < PQntuples(rows.get()); ++row) {
        writeKey(m_key, serverText(rows.get(), row, 0), serverText(rows.get(), row, 1));
        // The integers come as text; an empty value parses as 0.
        packCallValues(packed, std::atoll(PQgetvalue(rows.get(), row, 2)),
                       std::atoi(PQgetvalue(rows.get(), row, 3)), serverText(rows.get(), row, 4),
                       serverText(rows.get(), row, 5), serverText(rows.get(), row, 6),
                       serverText(rows.get(), row, 7));
        // Two rows whose identifiers differ only in the case of ASCII letters, at the same time,
        // share a key: the later row returned wins.
        calls.insert_or_assign(m_key, packed);
    }
    return calls;
}

bool ServerStoredCalls::find(std::string_view id, std::string_view date, std::string_view time,
                             std::string &values)
{
    const Day &calls = day(date);
    // Written after day(), because loading a day reuses m_key for every row it reads.
    writeKey(m_key, id, time);
    const auto found = calls.find(m_key);
    if (found == calls.end())
        return false;
    values = found->second;
    return true;
}
