/*
 * Tests the log import client in two ways: a table of byte streams checks how LogLineReader splits
 * them into lines, and two full runs of LogImport on a worker thread send lines to a local TCP
 * receiver. Receiver accepts any number of connections and appends every socket's bytes to one
 * buffer, so a test compares that buffer once the import's signals have arrived. ImportThread owns
 * both the thread and the import. The import is moved to the thread and runs on QThread::started,
 * so spies and direct connections must be attached before thread.start() or early signals are
 * missed.
 */
#include "importclient/logimport.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

// A stand-in for the collector port that keeps every byte it receives.
class Receiver : public QObject
{
public:
    // Port 0 lets the system pick a free port, which tests read back with serverPort().
    Receiver()
    {
        server.listen(QHostAddress::LocalHost, 0);
        // Loops until nextPendingConnection() returns null, since one newConnection signal can
        // stand for more than one queued socket.
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this,
                        [this, socket] { received += socket->readAll(); });
        });
    }

    QTcpServer server;
    QByteArray received;
};

// An import on a worker thread, as the import window runs it.
class ImportThread
{
public:
    // Built on the test thread and then moved, so run() executes on the worker thread once start()
    // is called; the host is always loopback.
    ImportThread(quint16 port, const QStringList &files)
        : import(QStringLiteral("127.0.0.1"), port, files)
    {
        import.moveToThread(&thread);
        QObject::connect(&thread, &QThread::started, &import, &LogImport::run);
    }
    // cancel() comes first so a run still reading can stop, then quit() and wait() make sure the
    // thread has finished before the import member is destroyed.
    ~ImportThread()
    {
        import.cancel();
        thread.quit();
        thread.wait();
    }

    QThread thread;
    LogImport import;
};

} // namespace

class TestImportClient : public QObject
{
    Q_OBJECT

private slots:
    void logLines_data();
    void logLines();
    void importOnWorkerThread();
    void cancelBetweenLines();
};

// CR LF and LF both end a line, a lone CR is removed without splitting, a Ctrl+Z byte ends reading
// even in mid-line, and bytes above 127 pass through unchanged.
void TestImportClient::logLines_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QList<QByteArray> {"a", "b"};
    QTest::newRow("LF only") << QByteArray("a\nb\n") << QList<QByteArray> {"a", "b"};
    QTest::newRow("last line without ending") << QByteArray("a\nb") << QList<QByteArray> {"a", "b"};
    QTest::newRow("blank lines kept") << QByteArray("\n\na\n") << QList<QByteArray> {"", "", "a"};
    QTest::newRow("lone CR dropped") << QByteArray("a\rb\n") << QList<QByteArray> {"ab"};
    QTest::newRow("Ctrl+Z ends the file")
        << QByteArray("a\nb\x1a\nc\n") << QList<QByteArray> {"a", "b"};
    QTest::newRow("Ctrl+Z at a line start") << QByteArray("a\n\x1a"
                                                          "b\n")
                                            << QList<QByteArray> {"a"};
    QTest::newRow("empty file") << QByteArray() << QList<QByteArray> {};
    QTest::newRow("Latin-1 bytes unchanged")
        << QByteArray("\xe9t\xe9\n") << QList<QByteArray> {"\xe9t\xe9"};
    // A 200000-byte line, so that a line the reader meets over more than one read must still come
    // back whole, with its CR LF removed.
    QByteArray longLine(200000, 'x');
    QTest::newRow("line across blocks") << longLine + "\r\nz" << QList<QByteArray> {longLine, "z"};
}

void TestImportClient::logLines()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<QByteArray>, lines);
    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    // Reads any QIODevice; a QBuffer over the row's bytes keeps the test off the disk.
    LogLineReader reader(buffer);
    QList<QByteArray> read;
    QByteArray line;
    // readLine() returns false once no line is left, so an empty file gives an empty list.
    while (reader.readLine(line))
        read.append(line);
    QCOMPARE(read, lines);
}

void TestImportClient::importOnWorkerThread()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("calls.log")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("one\ntwo\n");
    file.close();
    Receiver receiver;
    // The second file is never created, so the import sends the first, reports it, then fails on
    // the second.
    ImportThread worker(receiver.server.serverPort(),
                        {file.fileName(), dir.filePath(QStringLiteral("gone.log"))});
    QSignalSpy imported(&worker.import, &LogImport::fileImported);
    QSignalSpy progress(&worker.import, &LogImport::fileProgress);
    QSignalSpy failed(&worker.import, &LogImport::failed);
    worker.thread.start();
    // failed is the last signal expected, so once it arrives the first file's signals are already
    // recorded.
    QTRY_VERIFY_WITH_TIMEOUT(!failed.isEmpty(), 10000);
    QCOMPARE(imported.size(), 1);
    // Argument 1 of fileImported is the name without its directory and argument 2 the line count:
    // 2 for "one\ntwo\n".
    QCOMPARE(imported[0][1].toString(), QStringLiteral("calls.log"));
    QCOMPARE(imported[0][2].toLongLong(), 2);
    // The last progress report gives the bytes read, equal to the file's size: 8 for "one\ntwo\n".
    QCOMPARE(progress.last()[1].toLongLong(), file.size());
    QVERIFY2(failed[0][0].toString().startsWith(QLatin1String("Cannot open ")),
             qPrintable(failed[0][0].toString()));
    // What was sent before the failure stays sent.
    QTRY_COMPARE(receiver.received, QByteArray("one\r\ntwo\r\n"));
}

void TestImportClient::cancelBetweenLines()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("big.log")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Each file line is 99 bytes plus LF, 100 bytes, so the file holds 20,000,000 bytes; on the
    // wire each line ends in CR LF and takes 101.
    const QByteArray line(99, 'x');
    for (int i = 0; i < 200000; ++i)
        file.write(line + '\n');
    file.close();
    Receiver receiver;
    ImportThread worker(receiver.server.serverPort(), {file.fileName()});
    // Cancelled from the import's own thread at its first progress report.
    QObject::connect(
        &worker.import, &LogImport::fileProgress, &worker.import,
        [&worker] { worker.import.cancel(); }, Qt::DirectConnection);
    QSignalSpy cancelled(&worker.import, &LogImport::cancelled);
    QSignalSpy imported(&worker.import, &LogImport::fileImported);
    worker.thread.start();
    QTRY_VERIFY_WITH_TIMEOUT(!cancelled.isEmpty(), 10000);
    // A cancelled file never emits fileImported.
    QCOMPARE(imported.size(), 0);
    // Whole lines went out, and far from all of them.
    QTest::qWait(200);
    // The received size must be a whole number of 101-byte lines (line.size() + 2) and under half
    // the file, so the import stopped early and never cut a line.
    QVERIFY(receiver.received.size() > 0);
    QVERIFY(receiver.received.size() < file.size() / 2);
    QCOMPARE(receiver.received.size() % (line.size() + 2), 0);
}

QTEST_GUILESS_MAIN(TestImportClient)
#include "tst_importclient.moc"
