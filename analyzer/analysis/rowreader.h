#pragma once

#include "analysis/batchqueue.h"
#include "analysis/rowbatch.h"

#include <QObject>
#include <QThread>

#include <functional>

struct sqlite3_stmt;

// A function run on the reader's thread on every batch before it is handed
// over: what it derives from the rows is work the reading thread shares.
using BatchPreparation = std::function<void(RowBatch &batch)>;

// Steps through a statement and hands its rows to a queue in batches. It
// lives on the reader's thread; read() loops until the last row, or until
// the queue is closed.
class RowReadWorker : public QObject
{
    Q_OBJECT

public:
    RowReadWorker(sqlite3_stmt *statement, int columns, BatchQueue &queue,
                  BatchPreparation prepare);

    void read();

private:
    sqlite3_stmt *m_statement;
    int m_columns;
    BatchQueue &m_queue;
    BatchPreparation m_prepare;
};

// Reads a prepared statement on a thread of its own and hands the rows over
// in batches, so that reading the call log and counting its records overlap
// on two cores. The statement and its connection are the reader's until it
// is destroyed; destroying it stops the thread.
class RowReader
{
public:
    RowReader(sqlite3_stmt *statement, int columns, BatchPreparation prepare = {});
    ~RowReader();
    RowReader(const RowReader &) = delete;
    RowReader &operator=(const RowReader &) = delete;

    // Replaces batch by the next rows in order; false after the last row.
    // Throws Failure with the database's message when a step failed.
    bool next(RowBatch &batch);

private:
    BatchQueue m_queue;
    QThread m_thread;
    RowReadWorker m_worker;
};
