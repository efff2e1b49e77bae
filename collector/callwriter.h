#pragma once

#include "shared/callrecord.h"

#include <QString>

// Where the line worker writes call records, one batch per transaction: the
// SQLite call log (CallStore) or a PostgreSQL database (ServerCallStore).
class CallWriter
{
public:
    virtual ~CallWriter() = default;

    // The site stamped on every call from now on; empty for one site.
    virtual void setSite(const QString &site) = 0;

    virtual void begin() = 0;
    // Throws StorageFailure; the batch may then be written again.
    virtual void commit() = 0;
    virtual void rollback() = 0;

    // Throws RejectedLine when the record cannot be stored, StorageFailure
    // when the database refuses any write.
    virtual void store(const ComposedCallRecord &record) = 0;
};
