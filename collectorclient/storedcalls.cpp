#include "collectorclient/storedcalls.h"

#include "shared/failure.h"
#include "shared/sqlitehandle.h"

#include <QSqlRecord>

#include <sqlite3.h>

namespace {

std::string_view columnText(sqlite3_stmt *statement, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, size_t(sqlite3_column_bytes(statement, column)))
                : std::string_view();
}

void bindText(sqlite3_stmt *statement, int index, std::string_view text)
{
    sqlite3_bind_text(statement, index, text.data() ? text.data() : "", int(text.size()),
                      SQLITE_STATIC);
}

} // namespace

void packCallValues(std::string &values, qint64 rings, int direction, std::string_view caller,
                    std::string_view dialed, std::string_view pickUp, std::string_view duration)
{
    values.clear();
    values += std::to_string(rings);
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
    const int code = sqlite3_step(m_select);
    const bool found = code == SQLITE_ROW;
    if (found)
        packCallValues(values, sqlite3_column_int64(m_select, 0), sqlite3_column_int(m_select, 1),
                       columnText(m_select, 2), columnText(m_select, 3), columnText(m_select, 4),
                       columnText(m_select, 5));
    const QString error = code == SQLITE_ROW || code == SQLITE_DONE
        ? QString()
        : QString::fromUtf8(sqlite3_errmsg(sqliteHandle(m_connection.database())));
    sqlite3_reset(m_select);
    if (!error.isEmpty())
        throw Failure(error);
    return found;
}
