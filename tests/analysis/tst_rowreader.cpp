/*
 * Tests RowReader, which steps an SQLite statement on a thread of its own and hands the rows over
 * in RowBatch objects through next. Numbers builds an in-memory database and a recursive query
 * yielding 1 to count, each with a text that is NULL on every third row, and can make one chosen
 * row fail. The tests check that rows arrive whole and in order over several batches, that an
 * optional preparing callback runs off the test's thread, that destroying a reader before the end
 * returns, and that a failed step is thrown as a Failure after the earlier rows.
 */
#include "analysis/rowreader.h"
#include "shared/failure.h"

#include <QtTest>

#include <sqlite3.h>

#include <atomic>
#include <memory>

namespace {

// Deleters that let the unique_ptr members close the database and finalize the statement when a
// Numbers object is destroyed.
struct DatabaseCloser
{
    void operator()(sqlite3 *db) const { sqlite3_close(db); }
};
struct StatementFinalizer
{
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};

// The numbers 1 to count with a text each, or a failure at row failAt.
class Numbers
{
public:
    // With the default failAt of 0 no row fails, because the query counts from 1. For count 6 the
    // rows are (1, 'row 1'), (2, 'row 2'), (3, NULL), (4, 'row 4'), (5, 'row 5'), (6, NULL).
    explicit Numbers(int count, int failAt = 0)
    {
        sqlite3 *db = nullptr;
        sqlite3_open(":memory:", &db);
        // The database is owned before the statement is prepared; members are destroyed in reverse
        // order, so the statement is finalized before the database closes.
        m_db.reset(db);
        // abs() of the smallest integer fails with "integer overflow".
        const QByteArray sql
            = "with recursive n(x) as (select 1 union all select x + 1 from n where x < "
            + QByteArray::number(count) + ") select case when x = " + QByteArray::number(failAt)
            + " then abs(-9223372036854775807 - 1) else x end, "
              "case when x % 3 = 0 then null else 'row ' || x end from n";
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr);
        m_statement.reset(statement);
    }
    // The statement stays usable only while this Numbers object lives.
    sqlite3_stmt *statement() const { return m_statement.get(); }

private:
    std::unique_ptr<sqlite3, DatabaseCloser> m_db;
    std::unique_ptr<sqlite3_stmt, StatementFinalizer> m_statement;
};

} // namespace

// The statement read on a thread of its own, handed over in batches.
class TestRowReader : public QObject
{
    Q_OBJECT

private slots:
    void readsEveryRowInOrder();
    void preparesEveryBatchOnItsThread();
    void stopsWhenDestroyedBeforeTheEnd();
    void reportsAFailedStepAfterTheRowsBeforeIt();
};

void TestRowReader::readsEveryRowInOrder()
{
    // 10000 rows are enough for the check below to see more than one batch.
    const Numbers numbers(10000);
    RowReader reader(numbers.statement(), 2);
    RowBatch batch;
    int expected = 1;
    int batches = 0;
    // expected runs on across batches, so any row lost, repeated or out of order fails the
    // comparison.
    while (reader.next(batch)) {
        ++batches;
        for (qsizetype row = 0; row < batch.rowCount(); ++row, ++expected) {
            QCOMPARE(batch.cell(row, 0).toString(), QString::number(expected));
            // NULL reads as an empty text, told apart by isNull().
            QCOMPARE(batch.isNull(row, 1), expected % 3 == 0);
            QVERIFY(!batch.isNull(row, 0));
            QCOMPARE(batch.cell(row, 1).toString(),
                     expected % 3 == 0 ? QString() : "row " + QString::number(expected));
        }
    }
    // One past the last row: exactly 10000 rows were read.
    QCOMPARE(expected, 10001);
    QVERIFY(batches > 1);
    // Calling next after the end keeps returning false.
    QVERIFY(!reader.next(batch));
}

void TestRowReader::preparesEveryBatchOnItsThread()
{
    const Numbers numbers(10000);
    QThread *const counting = QThread::currentThread();
    // Atomic because the callback writes it on the reader's thread while this thread reads it at
    // the end; it starts true and stays false once any batch is prepared on the test's thread.
    std::atomic_bool elsewhere = true;
    RowReader reader(numbers.statement(), 2, [&](RowBatch &batch) {
        elsewhere = elsewhere && QThread::currentThread() != counting;
        // The callback keeps one number per row and stores twice the value of column 0, so the
        // loop below checks the prepared numbers rather than the texts.
        batch.setNumbersPerRow(1);
        for (qsizetype row = 0; row < batch.rowCount(); ++row)
            batch.number(row, 0) = batch.cell(row, 0).toString().toLongLong() * 2;
    });
    RowBatch batch;
    qint64 expected = 1;
    while (reader.next(batch)) {
        for (qsizetype row = 0; row < batch.rowCount(); ++row, ++expected)
            QCOMPARE(batch.number(row, 0), expected * 2);
    }
    QCOMPARE(expected, 10001);
    QVERIFY(elsewhere);
}

void TestRowReader::stopsWhenDestroyedBeforeTheEnd()
{
    // The reader fills the few batches it may keep ahead, then waits for
    // room; destroying it must end that wait and its thread.
    const Numbers numbers(10000000);
    auto reader = std::make_unique<RowReader>(numbers.statement(), 2);
    RowBatch batch;
    QVERIFY(reader->next(batch));
    QCOMPARE(batch.cell(0, 0).toString(), QStringLiteral("1"));
    // Destroyed with rows still unread; the test passes only if this returns instead of hanging.
    reader.reset();
}

void TestRowReader::reportsAFailedStepAfterTheRowsBeforeIt()
{
    // Row 5000 fails, so the 4999 rows before it must all be handed over before the failure.
    const Numbers numbers(10000, 5000);
    RowReader reader(numbers.statement(), 2);
    RowBatch batch;
    qsizetype rows = 0;
    try {
        while (reader.next(batch))
            rows += batch.rowCount();
        // Reached only if next returned false without throwing.
        QFAIL("the failed step was not reported");
    } catch (const Failure &failure) {
        // The failure text carries SQLite's own message for the failed step.
        QVERIFY2(failure.text().contains(QLatin1String("integer overflow")),
                 qPrintable(failure.text()));
    }
    // The rows of every batch handed over before the throw: rows 1 to 4999, none lost.
    QCOMPARE(rows, 4999);
}

std::unique_ptr<QObject> newTestRowReader()
{
    return std::make_unique<TestRowReader>();
}

#include "tst_rowreader.moc"
