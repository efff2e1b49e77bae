#include "analysis/rowreader.h"

#include <sqlite3.h>

#include <utility>

namespace {

constexpr qsizetype rowsPerBatch = 4096;
constexpr size_t batchesAhead = 4;

} // namespace

RowReadWorker::RowReadWorker(sqlite3_stmt *statement, int columns, BatchQueue &queue,
                             BatchPreparation prepare)
    : m_statement(statement)
    , m_columns(columns)
    , m_queue(queue)
    , m_prepare(std::move(prepare))
{ }

void RowReadWorker::read()
{
    while (std::optional<RowBatch> batch = m_queue.batchToFill()) {
        batch->clear(m_columns);
        int status = SQLITE_ROW;
        while (batch->rowCount() < rowsPerBatch
               && (status = sqlite3_step(m_statement)) == SQLITE_ROW) {
            for (int column = 0; column < m_columns; ++column) {
                const auto *text
                    = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
                batch->appendCell(text, text ? sqlite3_column_bytes(m_statement, column) : 0);
            }
        }
        if (batch->rowCount() > 0) {
            if (m_prepare)
                m_prepare(*batch);
            m_queue.push(std::move(*batch));
        }
        if (status != SQLITE_ROW) {
            m_queue.finish(status == SQLITE_DONE
                               ? QString()
                               : QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_statement))));
            return;
        }
    }
}

RowReader::RowReader(sqlite3_stmt *statement, int columns, BatchPreparation prepare)
    : m_queue(batchesAhead)
    , m_worker(statement, columns, m_queue, std::move(prepare))
{
    m_worker.moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::started, &m_worker, &RowReadWorker::read);
    m_thread.start();
}

RowReader::~RowReader()
{
    m_queue.close();
    m_thread.quit();
    m_thread.wait();
}

bool RowReader::next(RowBatch &batch)
{
    if (batch.rowCount() > 0)
        m_queue.recycle(std::exchange(batch, RowBatch()));
    std::optional<RowBatch> ready = m_queue.pop();
    if (!ready)
        return false;
    batch = std::move(*ready);
    return true;
}
