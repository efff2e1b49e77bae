#pragma once

#include <QString>
#include <QUtf8StringView>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

struct sqlite3_stmt;

// Rows of a statement as UTF-8 texts, copied out of the statement.
class RowBatch
{
public:
    qsizetype rowCount() const { return m_columns ? qsizetype(m_cells.size()) / m_columns : 0; }
    QUtf8StringView cell(qsizetype row, int column) const
    {
        const Cell &cell = m_cells[size_t(row * m_columns + column)];
        return QUtf8StringView(m_bytes.data() + cell.offset, cell.length);
    }

private:
    friend class RowReader;
    struct Cell
    {
        qsizetype offset;
        qsizetype length;
    };
    int m_columns = 0;
    std::vector<char> m_bytes;
    std::vector<Cell> m_cells;
};

// Steps through a prepared statement on a thread of its own and hands the
// rows over in batches, so that reading the call log and counting its
// records overlap on two cores. The statement and its connection are the
// reader's until it is destroyed.
class RowReader
{
public:
    RowReader(sqlite3_stmt *statement, int columns);
    ~RowReader();
    RowReader(const RowReader &) = delete;
    RowReader &operator=(const RowReader &) = delete;

    // Replaces batch by the next rows in order; false after the last row.
    // Throws Failure with the database's message when a step failed.
    bool next(RowBatch &batch);

private:
    void read();

    sqlite3_stmt *m_statement;
    int m_columns;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<RowBatch> m_ready;
    std::vector<RowBatch> m_spare;
    bool m_finished = false;
    bool m_stop = false;
    QString m_error;
    std::thread m_thread;
};
