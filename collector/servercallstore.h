#pragma once

#include "collector/callwriter.h"
#include "shared/storelocation.h"

#include <QByteArray>

#include <memory>

struct pg_conn;

// Writes call records into a PostgreSQL database through libpq: a batch is
// gathered in COPY's text form, copied into a temporary staging table and
// inserted into Calls; a batch that meets a stored call, or holds one call
// twice, is merged instead by one "insert ... on conflict do update" (the
// last line of a call in the batch wins), all in one transaction at commit. A lost
// connection is a StorageFailure: the batch is kept and the next attempt
// connects again, so a server restart loses no line and doubles none (the
// merge of a batch written twice leaves the same rows).
class ServerCallStore : public CallWriter
{
public:
    // Connects; throws StorageFailure naming the server and the cause.
    explicit ServerCallStore(StoreLocation server);
    ~ServerCallStore() override;
    ServerCallStore(const ServerCallStore &) = delete;
    ServerCallStore &operator=(const ServerCallStore &) = delete;

    void setSite(const QString &site) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    void store(const ComposedCallRecord &record) override;

private:
    void connect();
    // Inserts the staged rows when none of their keys is stored or staged
    // twice; false, with nothing written, otherwise.
    bool insertedAsNew();
    // The last staged line of each call inserted or written over its row.
    void merge();
    void execute(const char *statement);
    [[noreturn]] void fail(const QString &doing);
    void appendText(QByteArrayView latin1);

    StoreLocation m_server;
    pg_conn *m_connection = nullptr;
    QByteArray m_site; // in COPY's text form
    QByteArray m_rows;
    qint64 m_lineNumber = 0;
};
