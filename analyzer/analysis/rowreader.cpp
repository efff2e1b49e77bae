/*
 * Runs a RowSource on a QThread of its own, filling RowBatch objects taken from a bounded
 * BatchQueue and optionally preparing each one there. The consumer pulls ready batches in order
 * through next() and hands each previous batch back for refilling, so the row buffers are reused
 * rather than allocated again.
 */
#include "analysis/rowreader.h"

#include "shared/failure.h"

#include <utility>

namespace {

// Each batch holds up to 4096 rows, and at most four batches wait ahead, which bounds the memory
// the reading thread can fill before the consumer catches up.
constexpr qsizetype rowsPerBatch = 4096;
constexpr size_t batchesAhead = 4;

} // namespace

RowReadWorker::RowReadWorker(std::unique_ptr<RowSource> source, int columns, BatchQueue &queue,
                             BatchPreparation prepare)
    : m_source(std::move(source))
    , m_columns(columns)
    , m_queue(queue)
    , m_prepare(std::move(prepare))
{ }

void RowReadWorker::read()
{
    // The loop ends when batchToFill() gives nothing, which lets the reading thread stop once the
    // queue is closed.
    while (std::optional<RowBatch> batch = m_queue.batchToFill()) {
        batch->clear(m_columns);
        bool more = false;
        QString error;
        // A failure is kept, not thrown on this thread: the rows read before it are still pushed,
        // and the message goes to the queue through finish().
        try {
            more = m_source->readRows(*batch, rowsPerBatch);
        } catch (const Failure &failure) {
            error = failure.text();
        }
        // An empty batch is not pushed, so the consumer never receives a batch with no rows.
        if (batch->rowCount() > 0) {
            if (m_prepare)
                m_prepare(*batch);
            m_queue.push(std::move(*batch));
        }
        if (!more) {
            m_queue.finish(error);
            return;
        }
    }
}

RowReader::RowReader(std::unique_ptr<RowSource> source, int columns, BatchPreparation prepare)
    : m_queue(batchesAhead)
    , m_worker(std::move(source), columns, m_queue, std::move(prepare))
{
    // The worker is moved before the thread starts, so read() runs on the reading thread when the
    // thread's started signal fires.
    m_worker.moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::started, &m_worker, &RowReadWorker::read);
    m_thread.start();
}

RowReader::RowReader(sqlite3_stmt *statement, int columns, BatchPreparation prepare)
    : RowReader(std::make_unique<SqliteRowSource>(statement, columns), columns, std::move(prepare))
{ }

RowReader::~RowReader()
{
    // The queue is closed first so that a worker waiting for a batch returns from read(); only
    // then can the thread's event loop quit and wait() return.
    m_queue.close();
    m_thread.quit();
    m_thread.wait();
}

bool RowReader::next(RowBatch &batch)
{
    // The previous batch goes back to the queue for refilling, keeping its buffers, and the
    // caller's batch is left empty.
    if (batch.rowCount() > 0)
        m_queue.recycle(std::exchange(batch, RowBatch()));
    std::optional<RowBatch> ready = m_queue.pop();
    if (!ready)
        return false;
    batch = std::move(*ready);
    return true;
}
