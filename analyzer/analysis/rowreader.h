#pragma once

#include "analysis/batchqueue.h"
#include "analysis/rowbatch.h"
#include "analysis/rowsource.h"

#include <QObject>
#include <QThread>

#include <functional>
#include <memory>

// A function run on the reader's thread on every batch before it is handed
// over: what it derives from the rows is work the reading thread shares.
using BatchPreparation = std::function<void(RowBatch &batch)>;

// Reads a statement and hands its rows to a queue in batches. It lives on
// the reader's thread; read() loops until the last row, or until the queue
// is closed.
class RowReadWorker : public QObject
{
    Q_OBJECT

public:
    RowReadWorker(std::unique_ptr<RowSource> source, int columns, BatchQueue &queue,
                  BatchPreparation prepare);

    void read();

private:
    std::unique_ptr<RowSource> m_source;
    int m_columns;
    BatchQueue &m_queue;
    BatchPreparation m_prepare;
};

// Reads a statement on a thread of its own and hands the rows over in
// batches, so that reading the call log and counting its records overlap
// on two cores. The statement and its connection are the reader's until it
// is destroyed; destroying it stops the thread, then the source.
class RowReader
{
public:
    RowReader(std::unique_ptr<RowSource> source, int columns, BatchPreparation prepare = {});
    // A prepared SQLite statement, which its owner keeps.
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
