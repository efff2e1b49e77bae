#include "collectorclient/logimport.h"
#include "support/collectorstandin.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

namespace {

// An import on a worker thread, as the import window runs it.
class ImportThread
{
public:
    // The import is moved to the worker thread, so LogImport::run, started by QThread::started,
    // runs there and not on the test's thread.
    ImportThread(quint16 port, const QStringList &files)
        : import(QStringLiteral("127.0.0.1"), port, files)
    {
        import.moveToThread(&thread);
        QObject::connect(&thread, &QThread::started, &import, &LogImport::run);
    }
    // cancel comes first so a running import returns and the thread's event loop can end; wait
    // then blocks until it has, before the members are destroyed.
    ~ImportThread()
    {
        import.cancel();
        thread.quit();
        thread.wait();
    }

    QThread thread;
    LogImport import;
};

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("Cannot write %s", qPrintable(file.fileName()));
    return file.fileName();
}

} // namespace

// The log import: the lines of a file, and their replay to the collector port.
class TestLogImport : public QObject
{
    Q_OBJECT

private slots:
    void logLines_data();
    void logLines();
    void importOnWorkerThread();
    void refusesTheWholeChoice_data();
    void refusesTheWholeChoice();
    void fileReplacedByAFifoIsRefusedWithoutWaiting();
    void overLongLineIsCut();
    void cancelBetweenLines();
};

void TestLogImport::logLines_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<QByteArray>>("lines");
    // An empty list of cut flags means the row does not check them.
    QTest::addColumn<QList<bool>>("cut");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QList<QByteArray> {"a", "b"}
                           << QList<bool>();
    QTest::newRow("LF only") << QByteArray("a\nb\n") << QList<QByteArray> {"a", "b"}
                             << QList<bool>();
    QTest::newRow("last line without ending")
        << QByteArray("a\nb") << QList<QByteArray> {"a", "b"} << QList<bool>();
    QTest::newRow("blank lines kept")
        << QByteArray("\n\na\n") << QList<QByteArray> {"", "", "a"} << QList<bool>();
    QTest::newRow("lone CR dropped")
        << QByteArray("a\rb\n") << QList<QByteArray> {"ab"} << QList<bool>();
    QTest::newRow("Ctrl+Z ends the file")
        << QByteArray("a\nb\x1a\nc\n") << QList<QByteArray> {"a", "b"} << QList<bool>();
    QTest::newRow("Ctrl+Z at a line start") << QByteArray("a\n\x1a"
                                                          "b\n")
                                            << QList<QByteArray> {"a"} << QList<bool>();
    QTest::newRow("empty file") << QByteArray() << QList<QByteArray> {} << QList<bool>();
    QTest::newRow("Latin-1 bytes unchanged")
        << QByteArray("\xe9t\xe9\n") << QList<QByteArray> {"\xe9t\xe9"} << QList<bool>();
    QByteArray longLine(200000, 'x');
    QTest::newRow("line across blocks")
        << longLine + "\r\nz" << QList<QByteArray> {longLine, "z"} << QList<bool>();

    // The collector keeps the first MiB of a line, and the import sends no more.
    const qsizetype limit = LogLineReader::maxLineLength;
    // The line is exactly maxLineLength bytes and ends in 'e', so a cut in the wrong place shows
    // up in the comparison.
    const QByteArray kept = QByteArray(limit - 1, 'k') + 'e';
    QTest::newRow("line of the longest length")
        << kept + "\nz" << QList<QByteArray> {kept, "z"} << QList<bool> {false, false};
    // The 3 * limit bytes past the kept part are skipped up to the CR LF, and z is read whole
    // after them.
    QTest::newRow("longer line cut, the next one whole") << kept + QByteArray(3 * limit, 's')
            + "\r\nz\n" << QList<QByteArray> {kept, "z"} << QList<bool> {true, false};
    // The limit CRs are dropped and not counted, so the kept line after them is not cut.
    QTest::newRow("CRs not counted") << QByteArray(limit, '\r') + kept + "\n"
                                     << QList<QByteArray> {kept} << QList<bool> {false};
    QTest::newRow("file without a line end")
        << kept + QByteArray(limit, 's') << QList<QByteArray> {kept} << QList<bool> {true};
    // The Ctrl+Z falls among the skipped bytes, yet it still ends the file, so "after" is never
    // read.
    QTest::newRow("Ctrl+Z in the skipped part ends the file") << kept + "s\x1a"
            + "after\n" << QList<QByteArray> {kept} << QList<bool> {true};
}

void TestLogImport::logLines()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QList<bool>, cut);
    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    LogLineReader reader(buffer);
    QList<QByteArray> read;
    QList<bool> readCut;
    QByteArray line;
    // readLine returns false once the file is done; lineCut tells whether the line just read lost
    // bytes.
    while (reader.readLine(line)) {
        read.append(line);
        readCut.append(reader.lineCut());
    }
    QCOMPARE(read, lines);
    if (!cut.isEmpty())
        QCOMPARE(readCut, cut);
}

void TestLogImport::importOnWorkerThread()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("calls.log")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("one\ntwo\n");
    file.close();
    const QString gone = writeFile(dir, "gone.log", "three\n");
    CollectorStandIn receiver;
    ImportThread worker(receiver.port(), {file.fileName(), gone});
    // The second file goes once the choice was found valid, before its turn.
    worker.import.setLineGate([gone](int file, qint64 sent) {
        if (file == 0 && sent == 0)
            QFile::remove(gone);
    });
    QSignalSpy imported(&worker.import, &LogImport::fileImported);
    QSignalSpy progress(&worker.import, &LogImport::fileProgress);
    QSignalSpy failed(&worker.import, &LogImport::failed);
    worker.thread.start();
    QTRY_VERIFY_WITH_TIMEOUT(!failed.isEmpty(), 10000);
    QCOMPARE(imported.size(), 1);
    // Argument 1 is the file name and argument 2 its count of lines, here "one" and "two".
    QCOMPARE(imported[0][1].toString(), QStringLiteral("calls.log"));
    QCOMPARE(imported[0][2].toLongLong(), 2);
    // The last progress report for calls.log reaches its full size in bytes.
    QCOMPARE(progress.last()[1].toLongLong(), file.size());
    QCOMPARE(failed[0][0].toString(), "Cannot open " + gone + ": No such file or directory");
    // What was sent before the failure stays sent.
    QTRY_COMPARE(receiver.received(), QByteArray("one\r\ntwo\r\n"));
}

void TestLogImport::refusesTheWholeChoice_data()
{
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing file") << "nosuch.txt"
                                  << "%1 does not exist.";
    QTest::newRow("FIFO, which would never end")
        << "pipe.txt"
        << "%1 is not a regular file: only log files can be imported.";
    QTest::newRow("folder") << "folder.txt"
                            << "%1 is not a regular file: only log files can be imported.";
}

void TestLogImport::refusesTheWholeChoice()
{
    QFETCH(QString, refused);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString good = writeFile(dir, "a.txt", "one\n");
    // All three refused names are made in every row; the data column picks one.
    QVERIFY(::mkfifo(QFile::encodeName(dir.filePath("pipe.txt")).constData(), 0600) == 0);
    QVERIFY(QDir(dir.path()).mkdir("folder.txt"));
    const QString path = dir.filePath(refused);
    CollectorStandIn receiver;
    // The refused path sits between two good files, so a refusal that came only at its turn would
    // have sent "one" first.
    ImportThread worker(receiver.port(), {good, path, good});
    QSignalSpy connected(&worker.import, &LogImport::connected);
    QSignalSpy failed(&worker.import, &LogImport::failed);
    worker.thread.start();
    QTRY_VERIFY_WITH_TIMEOUT(!failed.isEmpty(), 10000);
    QCOMPARE(failed[0][0].toString(), reason.arg(path));
    // Nothing went out, not even the files before it.
    QCOMPARE(connected.size(), 0);
    // The choice is refused before any connection to the port, not just before any bytes.
    QCOMPARE(receiver.connectionCount(), qsizetype(0));
    QCOMPARE(receiver.received(), QByteArray());
}

void TestLogImport::fileReplacedByAFifoIsRefusedWithoutWaiting()
{
    QTemporaryDir dir;
    const QString first = writeFile(dir, "a.txt", "one\n");
    const QString second = writeFile(dir, "b.txt", "two\n");
    CollectorStandIn receiver;
    ImportThread worker(receiver.port(), {first, second});
    // Between the check and its turn, the second name becomes a FIFO that no
    // one writes: opening it as a file would wait for ever.
    worker.import.setLineGate([second](int file, qint64 sent) {
        if (file == 0 && sent == 0) {
            QFile::remove(second);
            ::mkfifo(QFile::encodeName(second).constData(), 0600);
        }
    });
    QSignalSpy failed(&worker.import, &LogImport::failed);
    worker.thread.start();
    // The failure comes within the timeout, so the FIFO was refused without blocking on an open
    // that no writer would end.
    QTRY_VERIFY_WITH_TIMEOUT(!failed.isEmpty(), 10000);
    QCOMPARE(failed[0][0].toString(),
             second + " is not a regular file: only log files can be imported.");
    QTRY_COMPARE(receiver.received(), QByteArray("one\r\n"));
}

void TestLogImport::overLongLineIsCut()
{
    QTemporaryDir dir;
    const QByteArray kept(LogLineReader::maxLineLength, 'k');
    const QString file = writeFile(dir, "long.log", "a\n" + kept + "skipped\nb");
    CollectorStandIn receiver;
    ImportThread worker(receiver.port(), {file});
    QSignalSpy cut(&worker.import, &LogImport::lineCut);
    QSignalSpy imported(&worker.import, &LogImport::fileImported);
    worker.thread.start();
    QTRY_VERIFY_WITH_TIMEOUT(!imported.isEmpty(), 10000);
    // Three lines count as imported: a, the cut line and b.
    QCOMPARE(imported[0][2].toLongLong(), 3);
    QCOMPARE(cut.size(), 1);
    QCOMPARE(cut[0][1].toString(), QStringLiteral("long.log"));
    // The lineCut signal carries the file name and the line number of the cut line, counting from
    // 1.
    QCOMPARE(cut[0][2].toLongLong(), 2);
    // 3 bytes for "a\r\n", the kept part plus CR LF, then 3 for "b\r\n".
    QTRY_COMPARE(receiver.received().size(), 3 + kept.size() + 2 + 3);
    QCOMPARE(receiver.received(), "a\r\n" + kept + "\r\nb\r\n");
}

void TestLogImport::cancelBetweenLines()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("big.log")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray line(99, 'x');
    // 200000 lines of 100 bytes: 20,000,000 bytes in all.
    for (int i = 0; i < 200000; ++i)
        file.write(line + '\n');
    file.close();
    CollectorStandIn receiver;
    ImportThread worker(receiver.port(), {file.fileName()});
    // Cancelled from the import's own thread at its first progress report.
    QObject::connect(
        &worker.import, &LogImport::fileProgress, &worker.import,
        [&worker] { worker.import.cancel(); }, Qt::DirectConnection);
    QSignalSpy cancelled(&worker.import, &LogImport::cancelled);
    QSignalSpy imported(&worker.import, &LogImport::fileImported);
    worker.thread.start();
    QTRY_VERIFY_WITH_TIMEOUT(!cancelled.isEmpty(), 10000);
    QCOMPARE(imported.size(), 0);
    // Whole lines went out, and far from all of them.
    QTest::qWait(200);
    QVERIFY(receiver.received().size() > 0);
    QVERIFY(receiver.received().size() < file.size() / 2);
    // Each line goes out as 99 bytes and CR LF, so the total is a multiple of 101 only if no line
    // went out partly.
    QCOMPARE(receiver.received().size() % (line.size() + 2), 0);
}

std::unique_ptr<QObject> newTestLogImport()
{
    return std::make_unique<TestLogImport>();
}

#include "tst_logimport.moc"
