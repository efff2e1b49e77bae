/*
 * Checks that a GridExport running on a 200000-row table ends in exactly one of three signals
 * (finished, cancelled or failed) and that the folder then holds nothing but details.csv. Each
 * data row gives the target name, whether cancel() follows start() at once, and the expected
 * ending. A details.csv with known bytes is written before the export, so a stopped or failed run
 * can be seen to leave it as it was. The test waits for isRunning() to turn false before counting
 * the spies.
 */
#include "analysis/gridtable.h"
#include "windows/gridexport.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The CSV export of a grid on a thread of its own: written whole, stopped
// or failed, never half a file under the chosen name.
class TestGridExport : public QObject
{
    Q_OBJECT

private slots:
    void exportEndsWrittenStoppedOrFailed_data();
    void exportEndsWrittenStoppedOrFailed();
};

// Three endings: a plain run, a cancel straight after start, and a target inside a subfolder the
// temporary directory lacks, so the file cannot be created.
void TestGridExport::exportEndsWrittenStoppedOrFailed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<QString>("ending");
    QTest::newRow("written") << "details.csv" << false << "finished";
    QTest::newRow("stopped") << "details.csv" << true << "cancelled";
    QTest::newRow("in a missing folder") << "gone/details.csv" << false << "failed";
}

void TestGridExport::exportEndsWrittenStoppedOrFailed()
{
    QFETCH(QString, name);
    QFETCH(bool, stop);
    QFETCH(QString, ending);
    // Many blocks of rows, so that a stop asked right after the start comes
    // long before the last of them.
    GridTable table(QStringList {"Call_ID", "Caller"});
    // The caller pads the row number to six digits after 0612, so row 1 gives 0612000001 and row
    // 200000 gives 0612200000, the two values checked in the written file.
    for (int row = 1; row <= 200000; ++row)
        table.appendRow(
            {QString::number(row), QStringLiteral("0612%1").arg(row, 6, 10, QLatin1Char('0'))});
    QTemporaryDir dir;
    const QString fileName = dir.filePath(name);
    // For the failed row the target lies in gone/, and this file shows that the failure created
    // nothing beside it either.
    QFile older(dir.filePath("details.csv"));
    QVERIFY(older.open(QIODevice::WriteOnly));
    older.write("older export");
    older.close();

    GridExport exporting;
    QSignalSpy progress(&exporting, &GridExport::progressChanged);
    QSignalSpy finished(&exporting, &GridExport::finished);
    QSignalSpy cancelled(&exporting, &GridExport::cancelled);
    QSignalSpy failed(&exporting, &GridExport::failed);
    exporting.start(table, {"Call ID", "Caller"}, fileName);
    QVERIFY(exporting.isRunning());
    if (stop)
        exporting.cancel();
    // QTRY_VERIFY keeps the event loop running while it polls, so the signals sent from the
    // export's thread reach the spies before they are counted.
    QTRY_VERIFY(!exporting.isRunning());

    QCOMPARE(finished.size(), ending == "finished" ? 1 : 0);
    QCOMPARE(cancelled.size(), ending == "cancelled" ? 1 : 0);
    QCOMPARE(failed.size(), ending == "failed" ? 1 : 0);
    // The failure text is the first argument of the first failed emission and begins with the
    // target's full path.
    if (ending == "failed")
        QVERIFY2(failed.first().first().toString().startsWith("Cannot create the file " + fileName),
                 qPrintable(failed.first().first().toString()));
    // A single entry means no temporary or partial file remains, and no gone folder was created.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList {"details.csv"});
    older.open(QIODevice::ReadOnly);
    const QByteArray written = older.readAll();
    if (ending != "finished") {
        QCOMPARE(written, QByteArray("older export"));
        return;
    }
    // Fields are separated by ';', lines end in CR LF, and the captions passed to start() replace
    // the table's column names, so Call_ID is written as "Call ID".
    QVERIFY(written.startsWith("Call ID;Caller\r\n1;0612000001\r\n"));
    QVERIFY(written.endsWith("200000;0612200000\r\n"));
    // The last progress report gives rows done and rows in all, both 200000.
    QCOMPARE(progress.last(), (QVariantList {200000, 200000}));
}

std::unique_ptr<QObject> newTestGridExport()
{
    return std::make_unique<TestGridExport>();
}

#include "tst_gridexport.moc"
