#include "collector/callstore.h"

#include "shared/sqlitehandle.h"

#include <sqlite3.h>

namespace {

// Codes that blame the record rather than the storage.
bool isRecordError(int code)
{
    switch (code & 0xff) {
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG:
    case SQLITE_RANGE:
        return true;
    default:
        return false;
    }
}

} // namespace

// The connection is Qt's, opened without the engine's own mutex
// (SQLITE_OPEN_NOMUTEX): it belongs to the line worker alone.
CallStore::CallStore(const QSqlDatabase &callLog, std::function<void(int pages)> walGrew)
    : m_db(sqliteHandle(callLog))
    , m_walGrew(std::move(walGrew))
{
    sqlite3_wal_hook(
        m_db,
        [](void *store, sqlite3 *, const char *, int pages) {
            static_cast<CallStore *>(store)->m_walGrew(pages);
            return SQLITE_OK;
        },
        this);
    m_upsert
        = prepare("insert into Calls (Call_ID, Call_Date, Call_Time, Call_Rings, Call_Direction, "
                  "Call_Caller, Call_Dialed, Call_Pick_Up, Call_Duration, Site) "
                  "values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10) "
                  "on conflict (Site, Call_ID, Call_Date, Call_Time) do update set "
                  "Call_Rings = excluded.Call_Rings, Call_Direction = excluded.Call_Direction, "
                  "Call_Caller = excluded.Call_Caller, Call_Dialed = excluded.Call_Dialed, "
                  "Call_Pick_Up = excluded.Call_Pick_Up, Call_Duration = excluded.Call_Duration");
    // The key index takes call identifiers in no particular order; a cache
    // that holds most of a year's index keeps a burst from rereading it.
    execute("pragma cache_size = -49152");
}

CallStore::~CallStore()
{
    sqlite3_wal_hook(m_db, nullptr, nullptr);
    sqlite3_finalize(m_upsert);
}

sqlite3_stmt *CallStore::prepare(const char *statement)
{
    sqlite3_stmt *prepared = nullptr;
    if (sqlite3_prepare_v3(m_db, statement, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr)
        != SQLITE_OK)
        throw StorageFailure(QString::fromUtf8(sqlite3_errmsg(m_db)));
    return prepared;
}

void CallStore::execute(const char *statement)
{
    const int code = sqlite3_exec(m_db, statement, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        throw StorageFailure(QString::fromUtf8(sqlite3_errmsg(m_db)));
}

void CallStore::fail(int code)
{
    const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
    if (isRecordError(code))
        throw RejectedLine(LineRejection::RefusedByDatabase, message);
    throw StorageFailure(message);
}

void CallStore::begin()
{
    execute("begin immediate");
}

void CallStore::commit()
{
    execute("commit");
}

void CallStore::rollback()
{
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "rollback", nullptr, nullptr, nullptr);
}

void CallStore::bindText(int index, QByteArrayView latin1)
{
    const QByteArrayView text = utf8Text(latin1, m_utf8[std::size_t(index - 1)]);
    // The texts outlive the step, so SQLite need not copy them. An empty view
    // may have no data at all, which SQLite would take for NULL.
    sqlite3_bind_text(m_upsert, index, text.isEmpty() ? "" : text.data(), int(text.size()),
                      SQLITE_STATIC);
}

void CallStore::setSite(const QString &site)
{
    m_site = site.toUtf8();
}

void CallStore::store(const ComposedCallRecord &record)
{
    bindText(1, record.id);
    bindText(2, record.date);
    bindText(3, record.time);
    sqlite3_bind_int64(m_upsert, 4, record.rings);
    sqlite3_bind_int(m_upsert, 5, directionCode(record.direction).toInt());
    bindText(6, record.caller);
    bindText(7, record.dialed);
    bindText(8, record.pickUp);
    bindText(9, record.duration);
    sqlite3_bind_text(m_upsert, 10, m_site.constData(), int(m_site.size()), SQLITE_STATIC);
    const int code = sqlite3_step(m_upsert);
    sqlite3_reset(m_upsert);
    if (code != SQLITE_DONE)
        fail(code);
}
