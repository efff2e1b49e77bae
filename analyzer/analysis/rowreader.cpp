#include "analysis/rowreader.h"

#include "shared/failure.h"

#include <sqlite3.h>

#include <cstring>

namespace {

constexpr qsizetype rowsPerBatch = 4096;
constexpr size_t batchesAhead = 4;

} // namespace

RowReader::RowReader(sqlite3_stmt *statement, int columns)
    : m_statement(statement)
    , m_columns(columns)
    , m_thread(&RowReader::read, this)
{ }

RowReader::~RowReader()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void RowReader::read()
{
    for (;;) {
        RowBatch batch;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_stop || m_ready.size() < batchesAhead; });
            if (m_stop)
                return;
            if (!m_spare.empty()) {
                batch = std::move(m_spare.back());
                m_spare.pop_back();
            }
        }
        batch.m_columns = m_columns;
        batch.m_bytes.clear();
        batch.m_cells.clear();
        int status = SQLITE_ROW;
        while (batch.rowCount() < rowsPerBatch
               && (status = sqlite3_step(m_statement)) == SQLITE_ROW) {
            for (int column = 0; column < m_columns; ++column) {
                const auto *text
                    = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
                const qsizetype length = text ? sqlite3_column_bytes(m_statement, column) : 0;
                const qsizetype offset = qsizetype(batch.m_bytes.size());
                batch.m_bytes.insert(batch.m_bytes.end(), text, text + length);
                batch.m_cells.push_back({offset, length});
            }
        }
        const bool last = status != SQLITE_ROW;
        {
            const std::lock_guard lock(m_mutex);
            if (batch.rowCount() > 0)
                m_ready.push_back(std::move(batch));
            if (last) {
                m_finished = true;
                if (status != SQLITE_DONE)
                    m_error = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_statement)));
            }
        }
        m_changed.notify_all();
        if (last)
            return;
    }
}

bool RowReader::next(RowBatch &batch)
{
    std::unique_lock lock(m_mutex);
    if (batch.m_columns)
        m_spare.push_back(std::move(batch));
    batch = RowBatch();
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return !m_ready.empty() || m_finished; });
    if (!m_ready.empty()) {
        batch = std::move(m_ready.front());
        m_ready.pop_front();
        m_changed.notify_all();
        return true;
    }
    if (!m_error.isEmpty())
        throw Failure(m_error);
    return false;
}
