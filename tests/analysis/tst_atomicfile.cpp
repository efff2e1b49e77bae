/*
 * Tests writeFileAtomically, which hands a writer a QIODevice and must leave the named file
 * holding exactly those bytes, with no other file left beside it in the folder. When the writer
 * throws, or a FileSizeLimit makes the disk refuse writes, the older file must stay as it was, and
 * the Failure text must name the file and the cause. A name that cannot be created must fail
 * before the writer is ever called. A FIFO must be written through rather than replaced by a
 * regular file.
 */
#include "analysis/atomicfile.h"
#include "shared/failure.h"
#include "support/filesizelimit.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>

namespace {

// An empty array stands for a file that cannot be opened, so a missing file never equals the
// non-empty contents expected.
QByteArray fileBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Known contents that a failed write must leave in place; a failing QVERIFY returns from this
// helper only.
void writeOlderFile(const QString &fileName)
{
    QFile older(fileName);
    QVERIFY(older.open(QIODevice::WriteOnly));
    older.write("older file");
}

} // namespace

// A file written whole or not at all.
class TestAtomicFile : public QObject
{
    Q_OBJECT

private slots:
    void writtenWholeUnderItsName_data();
    void writtenWholeUnderItsName();
    void failedWriterKeepsTheOlderFile_data();
    void failedWriterKeepsTheOlderFile();
    void fileThatCannotBeMadeIsNamed_data();
    void fileThatCannotBeMadeIsNamed();
    void pipeIsWrittenAsItIs();
};

void TestAtomicFile::writtenWholeUnderItsName_data()
{
    QTest::addColumn<bool>("older");
    QTest::newRow("a new file") << false;
    QTest::newRow("over an older file") << true;
}

void TestAtomicFile::writtenWholeUnderItsName()
{
    QFETCH(bool, older);
    QTemporaryDir dir;
    const QString fileName = dir.filePath("export.csv");
    if (older)
        writeOlderFile(fileName);
    writeFileAtomically(fileName, [](QIODevice &device) { device.write("a;b\r\n"); });
    QCOMPARE(fileBytes(fileName), QByteArray("a;b\r\n"));
    // Listing files only shows that nothing temporary was left beside the target after a
    // successful write.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {"export.csv"});
}

void TestAtomicFile::failedWriterKeepsTheOlderFile_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("error");
    QTest::newRow("the writer's own failure") << "writer"
                                              << "the writer gave up";
    // The writer gives up with words of its own after a write the disk
    // refused: the file names the cause.
    QTest::newRow("a full disk, the writer giving up")
        << "full disk"
        << "Cannot write the file %1: " + FileSizeLimit::cause();
    QTest::newRow("a full disk unnoticed by the writer")
        << "full disk, unnoticed"
        << "Cannot write the file %1: " + FileSizeLimit::cause();
    QTest::newRow("any other exception") << "exception"
                                         << "";
}

void TestAtomicFile::failedWriterKeepsTheOlderFile()
{
    QFETCH(QString, failure);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString fileName = dir.filePath("report.htm");
    writeOlderFile(fileName);

    QString caught;
    {
        // Room for the first of three writes, each too large to be buffered.
        std::optional<FileSizeLimit> full;
        if (failure.startsWith("full disk"))
            full.emplace(30000);
        try {
            writeFileAtomically(fileName, [&](QIODevice &device) {
                const QByteArray part(20000, 'x');
                bool written = true;
                for (int count = 0; count < 3; ++count)
                    written = device.write(part) == part.size() && written;
                // In the unnoticed row the writer returns normally, so writeFileAtomically itself
                // must see the refused writes and throw with the size-limit cause.
                if (failure == "writer" || (failure == "full disk" && !written))
                    throw Failure("the writer gave up");
                if (failure == "exception")
                    throw std::runtime_error("out of memory");
            });
            QFAIL("reported written");
        } catch (const Failure &thrown) {
            caught = thrown.text();
        } catch (const std::runtime_error &) {
            // Any exception that is not a Failure reaches the caller as it is; the empty text
            // marks that row.
            caught = "";
        }
    }
    // The limit ended with the inner block, and %1 becomes the native form of the path, as the
    // message is expected to show it.
    QCOMPARE(caught, error.replace("%1", QDir::toNativeSeparators(fileName)));
    QCOMPARE(fileBytes(fileName), QByteArray("older file"));
    // Only the older file remains, so nothing made for the failed write was left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {"report.htm"});
}

void TestAtomicFile::fileThatCannotBeMadeIsNamed_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("in a missing folder") << "missing/report.pdf";
    QTest::newRow("a folder's name") << "folder";
}

void TestAtomicFile::fileThatCannotBeMadeIsNamed()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    // The folder exists in every row so that the second row can name it, and the checks below show
    // nothing was made inside it or beside it.
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    const QString fileName = dir.filePath(name);
    bool written = false;
    try {
        // The flag shows the writer is never called when the file cannot be created.
        writeFileAtomically(fileName, [&](QIODevice &) { written = true; });
        QFAIL("reported written");
    } catch (const Failure &failure) {
        QVERIFY2(
            failure.text().startsWith(QStringLiteral("Cannot create the file %1: ").arg(fileName)),
            qPrintable(failure.text()));
    }
    QVERIFY(!written);
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList {"folder"});
    QVERIFY(QDir(dir.filePath("folder")).isEmpty());
}

void TestAtomicFile::pipeIsWrittenAsItIs()
{
    // A FIFO that a reader empties: written in place, never replaced by a
    // file, as /dev/stdout or /dev/null would be.
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe");
    // mkfifo returns 0 on success; 0600 lets only the owner read and write.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QProcess reader;
    // cat opens the FIFO for reading, which an open for writing on a FIFO waits for.
    reader.start("cat", {fifo});
    QVERIFY(reader.waitForStarted());
    writeFileAtomically(fifo, [](QIODevice &device) { device.write("through the pipe\n"); });
    // cat ends only when the writing side closes, so its end within 20 seconds shows the device
    // was closed.
    QVERIFY(reader.waitForFinished(20000));
    QCOMPARE(reader.readAllStandardOutput(), QByteArray("through the pipe\n"));
    struct stat status
    {
    };
    QCOMPARE(::stat(QFile::encodeName(fifo).constData(), &status), 0);
    QVERIFY(S_ISFIFO(status.st_mode));
    // QDir::System is needed for a FIFO to be listed; the pipe stays the only entry.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System), QStringList {"pipe"});
}

std::unique_ptr<QObject> newTestAtomicFile()
{
    return std::make_unique<TestAtomicFile>();
}

#include "tst_atomicfile.moc"
