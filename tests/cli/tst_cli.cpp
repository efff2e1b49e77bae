/*
 * Runs the built pbxtallyctl as a separate process and checks its exit codes, its output and what
 * it leaves on disk, for the init, import, report and migrate commands. Imports go to a
 * CollectorStandIn listening on this machine, served by this thread's event loop while runProgram
 * waits. Report and dry-run tests prepare a TestDataDir, copy its databases into a folder no one
 * may write, run the tool as a user without write rights, and compare every byte of the folder
 * with what it held before. Write rights on the copy are given back after each such run, so the
 * temporary directories can be removed.
 */
#include "clirun.h"
#include "shared/database.h"
#include "support/collectorstandin.h"
#include "support/testdatadir.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs pbxtallyctl as a user who may write nothing of the test's; when the
// test runs as root, which no permission holds back, as the user nobody,
// from a copy in a folder that user can reach (the build tree may lie below
// a private home).
Run pbxtallyctlWithoutWriting(const QStringList &arguments, const QTemporaryDir &reachable)
{
    // An ordinary user already cannot write the read-only copies, so the built program runs as it
    // is.
    if (::geteuid() != 0)
        return pbxtallyctl(arguments);
    // The copy is made once per scratch folder and reused by later runs that pass the same folder.
    const QString copy = reachable.filePath(QStringLiteral("pbxtallyctl"));
    // A failed copy gives the default Run, whose exit code -1 fails the caller's checks.
    if (!QFile::exists(copy) && !QFile::copy(QStringLiteral(PBXTALLYCTL_PATH), copy))
        return {};
    // setpriv sets the real and effective user and group to 65534 and clears the supplementary
    // groups, so none of root's group rights remain.
    return runProgram(QStringLiteral("setpriv"),
                      QStringList {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                   QStringLiteral("--clear-groups"), copy}
                          + arguments);
}

// Returns the file's full path, the form in which the tool is given it on its command line.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return file.fileName();
}

// Copies the named files of original into the folder "copy" of scratch,
// where no one may write them nor add a file; every user reaches scratch.
// Returns the folder, or nothing when a step failed.
QString readOnlyCopy(const TestDataDir &original, const QTemporaryDir &scratch,
                     const QStringList &names)
{
    const QString copy = scratch.filePath(QStringLiteral("copy"));
    // scratch is opened to others for reading and entering, so user 65534 can reach both the copy
    // and the pbxtallyctl placed beside it.
    if (!QFile::setPermissions(scratch.path(),
                               QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                   | QFile::ReadOther | QFile::ExeOther)
        || !QDir().mkdir(copy))
        return {};
    for (const QString &name : names) {
        // Each file becomes readable by owner and others only; any failure stops the copy and
        // returns an empty path, which the caller's QVERIFY catches.
        if (!QFile::copy(original.file(name), copy + u'/' + name)
            || !QFile::setPermissions(copy + u'/' + name, QFile::ReadOwner | QFile::ReadOther)) {
            qWarning("Cannot copy %s", qPrintable(name));
            return {};
        }
    }
    // The folder loses its write rights last, after its files are in place; without them no -wal
    // or -shm file can be created in it.
    if (!QFile::setPermissions(
            copy, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther))
        return {};
    return copy;
}

// Inserts one call with the given Call_ID into the call log; its date lies within the range of
// marchReport, so each stored call counts in the report.
void storeCall(const TestDataDir &dir, const QString &id)
{
    execStatement(dir.callLog(),
                  QStringLiteral("insert into Calls (Call_ID, Call_Date, Call_Time, Call_Rings, "
                                 "Call_Direction, Call_Caller, Call_Dialed, Call_Pick_Up, "
                                 "Call_Duration) values (?, '2026/03/02', '10:00:00', '2', '0', "
                                 "'0145678901', '101', '101', '00:01:00')"),
                  {id});
}

// Report arguments for one month's range in JSON, appended to each report command.
const QStringList marchReport
    = {QStringLiteral("--from"),     QStringLiteral("2026-03-01"), QStringLiteral("--to"),
       QStringLiteral("2026-03-31"), QStringLiteral("--format"),   QStringLiteral("json")};

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void initCreatesAndNeverOverwrites();
    void initWithUnknownCountry();
    void importReplaysLines();
    void importSingleFile();
    void importWithoutCollector();
    void initRefusesAShortPassword();
    void importMissingFile();
    void importFifoAndOverLongLine();
    void reportOnAReadOnlyCopy_data();
    void reportOnAReadOnlyCopy();
    void reportOnAnEmptyCallLog();
    void importDryRunOnAReadOnlyCopy();
    void importDryRunRefusals_data();
    void importDryRunRefusals();
    void migrateUsageNamesWhatIsWrong_data();
    void migrateUsageNamesWhatIsWrong();
};

void TestCli::initCreatesAndNeverOverwrites()
{
    QTemporaryDir dir;
    // A path two levels below a folder that does not exist yet, so init must create the missing
    // folders.
    const QString data = dir.filePath(QStringLiteral("new/data"));
    const Run first = pbxtallyctl(
        {QStringLiteral("init"), data, QStringLiteral("--country"), QStringLiteral("fr")});
    QCOMPARE(first.exitCode, 0);
    QVERIFY(first.out.contains(QLatin1String("Local country: France")));
    QVERIFY2(first.out.contains(QLatin1String("Administrator: ADMIN, password: ")),
             qPrintable(first.out));
    // Both database files must be readable and writable by owner and group only.
    for (const char *name : {"/Pbxtally.dat", "/Pbxtally.mdb"}) {
        struct stat status = {};
        QCOMPARE(::stat(qPrintable(data + QLatin1String(name)), &status), 0);
        QCOMPARE(status.st_mode & 0777, mode_t(0660));
    }

    // The tool hashes at the production cost, whatever the tests use.
    {
        // The block closes this connection before the tool runs again.
        const DatabaseConnection callLog(data + QStringLiteral("/Pbxtally.mdb"),
                                         DatabaseAccess::ReadOnly);
        QSqlQuery admin
            = execStatement(callLog.database(), QStringLiteral("select Password from Users"));
        QVERIFY(admin.next());
        // The stored hash splits on $ into its scheme and its iteration count, which must be at
        // least 600000.
        const QStringList hash = admin.value(0).toString().split(u'$');
        QCOMPARE(hash.value(0), QStringLiteral("pbkdf2-sha256"));
        QVERIFY2(hash.value(1).toInt() >= 600000, qPrintable(hash.value(1)));
    }

    // A second init on the same folder must fail with exit code 1 even with a valid password.
    const Run second
        = pbxtallyctl({QStringLiteral("init"), data, QStringLiteral("--admin-password"),
                       QStringLiteral("long enough")});
    QCOMPARE(second.exitCode, 1);
    QVERIFY2(
        second.err.contains(QLatin1String("Pbxtally.dat already exists; nothing was changed.")),
        qPrintable(second.err));
}

void TestCli::initWithUnknownCountry()
{
    QTemporaryDir dir;
    // An unknown country name fails with exit code 1 before any database file is written.
    const Run run = pbxtallyctl({QStringLiteral("init"), dir.path(), QStringLiteral("--country"),
                                 QStringLiteral("Atlantis")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QLatin1String("Unknown country \"Atlantis\"")), qPrintable(run.err));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Pbxtally.dat"))));
}

void TestCli::importReplaysLines()
{
    QTemporaryDir dir;
    // a.log has LF endings, a blank line and no final newline; the receiver still gets four lines,
    // each ended by CRLF.
    const QString lf = writeFile(dir, QStringLiteral("a.log"), "one\ntwo\n\nthree");
    const QString empty = writeFile(dir, QStringLiteral("empty.txt"), QByteArray());
    // c.log mixes CRLF with a bare CR, which is dropped and joins y and z; the byte \x1a ends the
    // file, so "after" is never sent.
    const QString stop = writeFile(dir, QStringLiteral("c.log"),
                                   "x\r\ny\rz\r\n\x1a"
                                   "after\r\n");
    CollectorStandIn receiver;
    const Run run = pbxtallyctl({QStringLiteral("import"), QStringLiteral("--host"),
                                 QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                                 QString::number(receiver.port()), lf, empty, stop});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out,
             QStringLiteral("Importing 3 files ...\n"
                            "4 lines imported from a.log.\n"
                            "0 lines imported from empty.txt.\n"
                            "2 lines imported from c.log.\n"
                            "Importation of 3 files finished.\n"));
    // QTRY_COMPARE waits, since the receiver may get the last bytes after the tool has exited; all
    // three files go over one connection.
    QTRY_COMPARE(receiver.received(), QByteArray("one\r\ntwo\r\n\r\nthree\r\nx\r\nyz\r\n"));
    QCOMPARE(receiver.connectionCount(), qsizetype(1));
}

void TestCli::importSingleFile()
{
    QTemporaryDir dir;
    const QString file = writeFile(dir, QStringLiteral("one.log"), "a\n");
    CollectorStandIn receiver;
    // Without --host the tool connects to this machine; one file gives the singular "file" while
    // the line count keeps "lines".
    const Run run = pbxtallyctl({QStringLiteral("import"), QStringLiteral("--port"),
                                 QString::number(receiver.port()), file});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out,
             QStringLiteral("Importing 1 file ...\n1 lines imported from one.log.\n"
                            "Importation of 1 file finished.\n"));
}

void TestCli::importWithoutCollector()
{
    QTemporaryDir dir;
    const QString file = writeFile(dir, QStringLiteral("one.log"), "a\n");
    // freeTcpPort gives a port nobody listens on, so the connection is refused and the tool exits
    // with 1.
    const Run run = pbxtallyctl(
        {QStringLiteral("import"), QStringLiteral("--port"), QString::number(freeTcpPort()), file});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QLatin1String("Cannot connect to localhost port")),
             qPrintable(run.err));
    QVERIFY2(run.err.contains(QLatin1String("refused")), qPrintable(run.err));
}

void TestCli::initRefusesAShortPassword()
{
    QTemporaryDir dir;
    // Seven characters, one short of the eight required: a usage error with exit code 2, and
    // neither database file is created.
    const Run run = pbxtallyctl({QStringLiteral("init"), dir.path(),
                                 QStringLiteral("--admin-password"), QStringLiteral("1234567")});
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err,
             QStringLiteral("pbxtallyctl init: the administrator's password needs at "
                            "least 8 characters; nothing was created.\n"));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Pbxtally.dat"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Pbxtally.mdb"))));
}

void TestCli::importMissingFile()
{
    QTemporaryDir dir;
    const QString good = writeFile(dir, QStringLiteral("good.log"), "a\nb\n");
    const QString gone = dir.filePath(QStringLiteral("gone.log"));
    CollectorStandIn receiver;
    // The missing file sits between two good ones, so every path is checked before anything is
    // sent.
    const Run run = pbxtallyctl({QStringLiteral("import"), QStringLiteral("--port"),
                                 QString::number(receiver.port()), good, gone, good});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QStringLiteral("pbxtallyctl import: %1 does not exist.\n").arg(gone));
    // The choice is refused whole: nothing was sent, not even the files before.
    QCOMPARE(run.out, QString());
    QCOMPARE(receiver.connectionCount(), qsizetype(0));
    QCOMPARE(receiver.received(), QByteArray());
}

void TestCli::importFifoAndOverLongLine()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.log"));
    // A named pipe exists but is no regular file; the tool must refuse it rather than read from
    // it.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    CollectorStandIn receiver;
    const Run refused = pbxtallyctl({QStringLiteral("import"), QStringLiteral("--port"),
                                     QString::number(receiver.port()), fifo});
    QCOMPARE(refused.exitCode, 1);
    QCOMPARE(refused.err,
             QStringLiteral("pbxtallyctl import: %1 is not a regular file: only log files can be "
                            "imported.\n")
                 .arg(fifo));

    const QByteArray kept(1024 * 1024, 'k');
    const QString log = writeFile(dir, QStringLiteral("long.log"),
                                  "a\n" + kept + QByteArray(4096, 's') + "\nb\n");
    const Run run = pbxtallyctl({QStringLiteral("import"), QStringLiteral("--port"),
                                 QString::number(receiver.port()), log});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err,
             QStringLiteral("pbxtallyctl import: line 2 of long.log is longer than "
                            "1048576 bytes: its first 1048576 bytes were sent, the rest "
                            "was skipped.\n"));
    QVERIFY2(run.out.contains(QLatin1String("3 lines imported from long.log.")),
             qPrintable(run.out));
    // Eight bytes more than kept: "a", "b" and three CRLF endings.
    QTRY_COMPARE(receiver.received().size(), kept.size() + 8);
    QCOMPARE(receiver.received(), "a\r\n" + kept + "\r\nb\r\n");
}

void TestCli::reportOnAReadOnlyCopy_data()
{
    QTest::addColumn<QStringList>("copied");
    QTest::addColumn<int>("calls");
    QTest::addColumn<QString>("error");
    // Each row names the files copied, the calls the report must count, and the expected error,
    // empty when the run must succeed.
    const QStringList databases = {"Pbxtally.dat", "Pbxtally.mdb"};
    QTest::newRow("databases alone") << databases << 1 << QString();
    // With the -wal and -shm files copied too, the second call, held only in the log, is counted
    // as well.
    QTest::newRow("with their write-ahead logs and -shm files") << databases
            + QStringList {"Pbxtally.dat-wal", "Pbxtally.dat-shm", "Pbxtally.mdb-wal",
                           "Pbxtally.mdb-shm"} << 2 << QString();
    // The calls in the log cannot be read without writing a -shm file.
    QTest::newRow("a write-ahead log without its -shm file")
        << databases + QStringList {"Pbxtally.mdb-wal"} << 0
        << "pbxtallyctl report: Cannot open the database %1/Pbxtally.mdb: unable to open "
           "database file\n";
}

void TestCli::reportOnAReadOnlyCopy()
{
    QFETCH(QStringList, copied);
    QFETCH(int, calls);
    QFETCH(QString, error);
    TestDataDir original;
    // After the TRUNCATE checkpoint the logs are empty, so the call stored next exists only in the
    // -wal files.
    storeCall(original, QStringLiteral("1"));
    // The first call in the database files, the second in the logs only.
    for (const QSqlDatabase &db : {original.params(), original.callLog()})
        execStatement(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    storeCall(original, QStringLiteral("2"));

    QTemporaryDir scratch;
    const QString copy = readOnlyCopy(original, scratch, copied);
    QVERIFY(!copy.isEmpty());
    // Snapshot taken before the run; the report must change no byte or name in the copy and add no
    // file.
    const QMap<QString, QByteArray> before = contents(copy);

    const Run run = pbxtallyctlWithoutWriting(
        QStringList {QStringLiteral("report"), QStringLiteral("--data-dir"), copy} + marchReport,
        scratch);
    QCOMPARE(contents(copy), before);
    // Gives the owner write rights back on the folder so the temporary directory can be deleted;
    // done before the early return below.
    QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    if (!error.isEmpty()) {
        QCOMPARE(run.exitCode, 1);
        // %1 becomes the copy's path.
        QCOMPARE(run.err, error.arg(copy));
        return;
    }
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    const QJsonObject report = QJsonDocument::fromJson(run.out.toUtf8()).object();
    // The count in the details caption tells how many calls the report read.
    QCOMPARE(report.value(QStringLiteral("L_Details")).toString(),
             QStringLiteral("Calls details: (%1)").arg(calls));
}

void TestCli::reportOnAnEmptyCallLog()
{
    TestDataDir original;
    // Checkpoints Pbxtally.dat so its main file alone holds all its data when copied without a
    // -wal file.
    execStatement(original.params(), QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    QTemporaryDir copy;
    QVERIFY(QFile::copy(original.file(QStringLiteral("Pbxtally.dat")),
                        copy.filePath(QStringLiteral("Pbxtally.dat"))));
    // An empty file stands in the place of the call log database.
    const QString callLog = writeFile(copy, QStringLiteral("Pbxtally.mdb"), QByteArray());

    const Run run = pbxtallyctl(
        QStringList {QStringLiteral("report"), QStringLiteral("--data-dir"), copy.path()}
        + marchReport);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err,
             QStringLiteral("pbxtallyctl report: Cannot open the database %1: the file "
                            "is empty, not a database\n")
                 .arg(callLog));
    // Left as it was, not made a database in passing.
    QCOMPARE(QFileInfo(callLog).size(), 0);
    // Nor was a -wal file created beside it.
    QVERIFY(!QFile::exists(callLog + QStringLiteral("-wal")));
}

// Builds main for this test class alone, with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestCli)
// The dry run reads the collector's own parameters (here the prefix "0" that
// makes the outgoing line's dialed number the stored one) and its call log,
// from a copy that nobody may write, and changes no byte of it.
void TestCli::importDryRunOnAReadOnlyCopy()
{
    TestDataDir original;
    original.setParams({{QStringLiteral("Prefix"), QStringLiteral("0")},
                        {QStringLiteral("IntlCode"), QStringLiteral("00")}});
    execStatement(
        original.callLog(),
        QStringLiteral("insert into Calls (Call_ID, Call_Date, Call_Time, Call_Rings, "
                       "Call_Direction, Call_Caller, Call_Dialed, Call_Pick_Up, Call_Duration) "
                       "values ('7', '2026/03/02', '10:00:00', 0, 1, "
                       "'Sales (205)', '145678901', '', '00:02:00')"));
    // Checkpoints both databases so the two copied main files hold everything, since no -wal files
    // are copied.
    for (const QSqlDatabase &db : {original.params(), original.callLog()})
        execStatement(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));

    QTemporaryDir scratch;
    const QString copy = readOnlyCopy(
        original, scratch, {QStringLiteral("Pbxtally.dat"), QStringLiteral("Pbxtally.mdb")});
    QVERIFY(!copy.isEmpty());
    const QString log
        = writeFile(scratch, QStringLiteral("calls.log"),
                    "2026/03/02 10:00:00,00:02:00,0,205,O,,0145678901,,0,7,,,Sales,,\r\n"
                    "2026/03/02 10:05:00,00:02:00,0,205,O,,0145678901,,0,8,,,Sales,,\r\n"
                    "2026/03/02 10:05:00,00:02:00,zero,205,O,,0145678901,,0,9,,,Sales,,\r\n");
    // The log is made read-only too; it lies in scratch, outside the compared copy.
    QVERIFY(QFile::setPermissions(log, QFile::ReadOwner | QFile::ReadOther));
    const QMap<QString, QByteArray> before = contents(copy);

    const QStringList dryRun = {QStringLiteral("import"), QStringLiteral("--dry-run"),
                                QStringLiteral("--data-dir"), copy, log};
    // One run with --json and one with text output, both on the same copy; the comparison after
    // them covers both runs.
    const Run json
        = pbxtallyctlWithoutWriting(dryRun + QStringList {QStringLiteral("--json")}, scratch);
    const Run text = pbxtallyctlWithoutWriting(dryRun, scratch);
    QCOMPARE(contents(copy), before);
    QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QCOMPARE(json.err, QString());
    QCOMPARE(json.exitCode, 0);
    const QJsonObject counts = QJsonDocument::fromJson(json.out.toUtf8()).object();
    QCOMPARE(counts.value(QStringLiteral("new")).toInt(), 1);
    QCOMPARE(counts.value(QStringLiteral("updated")).toInt(), 0);
    QCOMPARE(counts.value(QStringLiteral("identical")).toInt(), 1);
    const QJsonObject rejected = counts.value(QStringLiteral("rejected")).toObject();
    QCOMPARE(rejected.value(QStringLiteral("lines")).toInt(), 1);
    const QJsonObject reason
        = rejected.value(QStringLiteral("reasons")).toArray().first().toObject();
    QCOMPARE(reason.value(QStringLiteral("reason")).toString(), QStringLiteral("ring-time"));
    QCOMPARE(reason.value(QStringLiteral("lines")).toInt(), 1);
    const QJsonObject line = reason.value(QStringLiteral("first")).toArray().first().toObject();
    // The file is reported by the path given on the command line, and its lines count from 1.
    QCOMPARE(line.value(QStringLiteral("file")).toString(), log);
    QCOMPARE(line.value(QStringLiteral("line")).toInt(), 3);

    QCOMPARE(text.exitCode, 0);
    // The text output gives the same counts, naming the rejected line by file name only.
    QCOMPARE(text.out,
             QStringLiteral("3 lines read; nothing was sent or written.\n"
                            "New calls: 1\n"
                            "Calls updated: 0\n"
                            "Calls identical: 1\n"
                            "Lines rejected: 1\n"
                            "  the ring time is no whole number of seconds: 1 (calls.log line 3)\n"
                            "Lines that hold no call: 0\n"));
}

void TestCli::importDryRunRefusals_data()
{
    // Every %1 in the arguments and the error is replaced by the test with a real folder.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing file") << QStringList {"--dry-run", "--data-dir", "%1", "%1/gone.log"}
                                  << 1 << "pbxtallyctl import: %1/gone.log does not exist.\n";
    QTest::newRow("no data directory")
        << QStringList {"--dry-run", "--data-dir", "%1/none", "%1/good.log"} << 1
        << "pbxtallyctl import: Cannot open the database %1/none/Pbxtally.dat: unable to open "
           "database file\n";
    // --data-dir without --dry-run is a usage error, exit code 2.
    QTest::newRow("data directory without a dry run")
        << QStringList {"--data-dir", "%1", "%1/good.log"} << 2
        << "--data-dir and --json go with --dry-run.\n";
}

void TestCli::importDryRunRefusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    TestDataDir dir;
    QTemporaryDir files;
    writeFile(files, QStringLiteral("good.log"), "a,b\n");
    // Arguments starting with "%1/g", good.log or gone.log, point into the log folder; every other
    // %1 becomes the data directory.
    for (QString &argument : arguments)
        argument.replace(QLatin1String("%1"),
                         argument.startsWith(QLatin1String("%1/g")) ? files.path() : dir.path());
    const Run run = pbxtallyctl(QStringList {QStringLiteral("import")} + arguments);
    QCOMPARE(run.exitCode, exitCode);
    // Errors naming gone.log take the log folder's path; the others take the data directory's.
    if (error.contains(QLatin1String("%1")))
        error = error.arg(error.contains(QLatin1String("gone")) ? files.path() : dir.path());
    QCOMPARE(run.err, error);
    QCOMPARE(run.out, QString());
    // Whatever the refusal, no call reaches the Calls table of the data directory.
    QCOMPARE(dir.count(QStringLiteral("Calls")), 0);
}

void TestCli::migrateUsageNamesWhatIsWrong_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("no source") << QStringList {"--to", "service=pbxtally"}
                               << "pbxtallyctl migrate: --from DIR is missing.\n";
    QTest::newRow("no target")
        << QStringList {"--from", "/var/lib/pbxtally"}
        << "pbxtallyctl migrate: --to URL (or PBXTALLY_DATABASE) is missing.\n";
    QTest::newRow("stray argument")
        << QStringList {"--from", "/var/lib/pbxtally", "--to", "service=pbxtally", "extra"}
        << "pbxtallyctl migrate: unexpected argument \"extra\".\n";
}

// A command line that cannot run says what is wrong before how the command
// is used, and touches nothing.
void TestCli::migrateUsageNamesWhatIsWrong()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed so the "no target" case cannot take its URL from the environment.
    environment.remove(QStringLiteral("PBXTALLY_DATABASE"));
    const Run run = pbxtallyctl(QStringList {QStringLiteral("migrate")} + arguments, environment);
    QCOMPARE(run.exitCode, 2);
    // Only the start is compared, since the usage text follows the error; --from appearing shows
    // that it does.
    QVERIFY2(run.err.startsWith(error), qPrintable(run.err));
    QVERIFY(run.err.contains(QLatin1String("--from")));
    QCOMPARE(run.out, QString());
}

#include "tst_cli.moc"
