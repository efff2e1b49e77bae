#include "collector/servercallstore.h"

#include "collector/callstore.h"

#include <QCoreApplication>

#include <libpq-fe.h>

namespace {

// COPY's text form: a backslash, a tab or a line end in a value is escaped.
void appendEscaped(QByteArray &out, char c)
{
    switch (c) {
    case '\\':
        out += "\\\\";
        break;
    case '\t':
        out += "\\t";
        break;
    case '\n':
        out += "\\n";
        break;
    case '\r':
        out += "\\r";
        break;
    default:
        out += c;
    }
}

} // namespace

ServerCallStore::ServerCallStore(StoreLocation server)
    : m_server(std::move(server))
{
    connect();
}

ServerCallStore::~ServerCallStore()
{
    PQfinish(m_connection);
}

void ServerCallStore::connect()
{
    PQfinish(m_connection);
    m_connection = PQconnectdb(m_server.conninfo().constData());
    if (PQstatus(m_connection) != CONNECTION_OK)
        fail(QCoreApplication::translate("CallStore", "Cannot connect"));
    // The staging table lives as long as the session; its rows as long as
    // the transaction that copied them.
    // Plain texts: the batch's last line of each call is found by a sort on
    // keys folded once per row (citext would fold both sides of every
    // comparison).
    execute("create temporary table Calls_Staging (Line bigint, Site text, Call_ID text, "
            "Call_Date text, Call_Time text, Call_Rings bigint, Call_Direction integer, "
            "Call_Caller text, Call_Dialed text, Call_Pick_Up text, Call_Duration text) "
            "on commit delete rows");
}

void ServerCallStore::fail(const QString &doing)
{
    const QString reason = QString::fromUtf8(PQerrorMessage(m_connection)).trimmed();
    throw StorageFailure(
        m_server.withoutPassword(QCoreApplication::translate("CallStore", "%1 %2: %3")
                                     .arg(doing, m_server.displayName(), reason)));
}

void ServerCallStore::execute(const char *statement)
{
    PGresult *result = PQexec(m_connection, statement);
    const ExecStatusType status = PQresultStatus(result);
    PQclear(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        fail(QCoreApplication::translate("CallStore", "Cannot store calls in"));
}

void ServerCallStore::setSite(const QString &site)
{
    m_site.clear();
    for (const char c : site.toUtf8())
        appendEscaped(m_site, c);
}

void ServerCallStore::begin()
{
    m_rows.clear();
    m_lineNumber = 0;
}

void ServerCallStore::appendText(QByteArrayView latin1)
{
    m_rows += '\t';
    for (const char c : latin1) {
        const uchar code = uchar(c);
        if (code < 0x80) {
            appendEscaped(m_rows, c);
        } else {
            m_rows += char(0xc0 | (code >> 6));
            m_rows += char(0x80 | (code & 0x3f));
        }
    }
}

void ServerCallStore::store(const ComposedCallRecord &record)
{
    // Every check that could refuse the record was made when it was
    // composed (a NUL byte, a ring count out of range): what fails at the
    // commit is the storage's fault, never one line's.
    m_rows += QByteArray::number(++m_lineNumber);
    m_rows += '\t';
    m_rows += m_site;
    appendText(record.id);
    appendText(record.date);
    appendText(record.time);
    m_rows += '\t';
    m_rows += QByteArray::number(record.rings);
    m_rows += '\t';
    m_rows += directionCode(record.direction).toLatin1();
    appendText(record.caller);
    appendText(record.dialed);
    appendText(record.pickUp);
    appendText(record.duration);
    m_rows += '\n';
}

void ServerCallStore::commit()
{
    if (m_rows.isEmpty())
        return;
    if (PQstatus(m_connection) != CONNECTION_OK)
        connect();
    execute("begin");
    PGresult *started = PQexec(m_connection, "copy Calls_Staging from stdin");
    const bool copying = PQresultStatus(started) == PGRES_COPY_IN;
    PQclear(started);
    if (!copying || PQputCopyData(m_connection, m_rows.constData(), int(m_rows.size())) != 1
        || PQputCopyEnd(m_connection, nullptr) != 1)
        fail(QCoreApplication::translate("CallStore", "Cannot copy calls to"));
    PGresult *copied = PQgetResult(m_connection);
    const bool ok = PQresultStatus(copied) == PGRES_COMMAND_OK;
    PQclear(copied);
    while (PGresult *rest = PQgetResult(m_connection))
        PQclear(rest);
    if (!ok)
        fail(QCoreApplication::translate("CallStore", "Cannot copy calls to"));
    if (!insertedAsNew())
        merge();
    execute("commit");
    m_rows.clear();
    m_lineNumber = 0;
}

bool ServerCallStore::insertedAsNew()
{
    // Nearly every batch of a running exchange holds only calls that are not
    // stored yet, and a plain insert costs the server half of what the
    // merge's speculative insertion does. A key met twice, in the batch or
    // in Calls, undoes the attempt; the merge then does the work.
    execute("savepoint new_calls");
    PGresult *result = PQexec(m_connection,
                              "insert into Calls (Site, Call_ID, Call_Date, Call_Time, "
                              "Call_Rings, Call_Direction, Call_Caller, Call_Dialed, "
                              "Call_Pick_Up, Call_Duration) select Site, Call_ID, Call_Date, "
                              "Call_Time, Call_Rings, Call_Direction, Call_Caller, Call_Dialed, "
                              "Call_Pick_Up, Call_Duration from Calls_Staging");
    const bool inserted = PQresultStatus(result) == PGRES_COMMAND_OK;
    const bool keyMetTwice
        = !inserted && qstrcmp(PQresultErrorField(result, PG_DIAG_SQLSTATE), "23505") == 0;
    PQclear(result);
    if (inserted)
        return true;
    if (!keyMetTwice)
        fail(QCoreApplication::translate("CallStore", "Cannot store calls in"));
    execute("rollback to savepoint new_calls");
    return false;
}

void ServerCallStore::merge()
{
    execute("insert into Calls (Site, Call_ID, Call_Date, Call_Time, Call_Rings, "
            "Call_Direction, Call_Caller, Call_Dialed, Call_Pick_Up, Call_Duration) "
            // The keys that citext finds equal: the identifier folded as
            // citext folds it (lower() in the database's collation), the
            // date and time as they are (digits, checked when the line was
            // read); one site per store. Sorted bytewise, which is cheap.
            "select distinct on (lower(Call_ID) collate \"C\", Call_Date collate \"C\", "
            "Call_Time collate \"C\") Site, Call_ID, Call_Date, Call_Time, Call_Rings, "
            "Call_Direction, Call_Caller, Call_Dialed, Call_Pick_Up, Call_Duration from "
            "Calls_Staging order by lower(Call_ID) collate \"C\", Call_Date collate \"C\", "
            "Call_Time collate \"C\", Line desc "
            "on conflict (Site, Call_ID, Call_Date, Call_Time) do update set "
            "Call_Rings = excluded.Call_Rings, Call_Direction = excluded.Call_Direction, "
            "Call_Caller = excluded.Call_Caller, Call_Dialed = excluded.Call_Dialed, "
            "Call_Pick_Up = excluded.Call_Pick_Up, Call_Duration = excluded.Call_Duration");
}

void ServerCallStore::rollback()
{
    m_rows.clear();
    m_lineNumber = 0;
    if (PQstatus(m_connection) == CONNECTION_OK
        && PQtransactionStatus(m_connection) != PQTRANS_IDLE) {
        PQclear(PQexec(m_connection, "rollback"));
    }
    // A lost connection is made again, with its staging table, by the next
    // commit.
}
