/*
 * Runs the built pbxtallyctl program's report command as a child process against a temporary data
 * directory, then checks its exit code, its error output and the files it leaves. reportCommand
 * strips the display variables, fixes the period to March 2026 and appends each test's own
 * arguments. Tests that need content insert rows into Calls first. The tests cover the content of
 * each printed format, refusals of bad arguments with exit code 2, an unwritable output path with
 * exit code 1, and writes to the full and null devices.
 */
#include "shared/database.h"
#include "support/reportsamples.h"
#include "support/richtextreader.h"
#include "support/testdatadir.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <cerrno>

namespace {

// Outcome of one run. exitCode stays -1 when the process times out or does not exit normally, so
// such a run never passes as a success.
struct Run
{
    int exitCode = -1;
    QString err;
};

// pbxtallyctl report as cron would run it: no display, no platform chosen.
Run reportCommand(const QString &dataDir, const QStringList &arguments)
{
    QProcess process;
    // Removing these variables means the child has no display to use, so any report path that
    // depends on one fails here instead of only under cron.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(name);
    process.setProcessEnvironment(environment);
    process.start(
        PBXTALLYCTL_PATH,
        QStringList {"report", "--data-dir", dataDir, "--from", "2026-03-01", "--to", "2026-03-31"}
            + arguments);
    Run run;
    // Waits at most 60 seconds. On a timeout the default Run is returned, with exitCode -1 and an
    // empty err, so the caller's checks fail instead of hanging.
    if (!process.waitForFinished(60000))
        return run;
    // A crash maps to -1 rather than to whatever exitCode() holds, so a crashed run cannot compare
    // equal to 0, 1 or 2.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

} // namespace

// pbxtallyctl report writing the printed report, tested by running the
// built program.
class TestReportCommand : public QObject
{
    Q_OBJECT

private slots:
    void commandWritesEachFormat_data();
    void commandWritesEachFormat();
    void commandRefusesBadArguments_data();
    void commandRefusesBadArguments();
    void commandThatCannotWriteLeavesNoFile();
    void commandOnAFullDeviceNamesTheCause_data();
    void commandOnAFullDeviceNamesTheCause();
};

void TestReportCommand::commandWritesEachFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("PDF") << "pdf";
    QTest::newRow("HTML") << "html";
    QTest::newRow("Rich Text") << "rtf";
}

void TestReportCommand::commandWritesEachFormat()
{
    QFETCH(QString, format);
    TestDataDir data;
    // Only row 3 has direction 0 and an empty pick-up, which matches the single missed incoming
    // call checked below. All three rows count toward "Calls details (3)".
    const QList<QStringList> calls
        = {{"1", "2026/03/02", "09:00:00", "3", "0", "0612345678", "201", "201", "00:02:00"},
           {"2", "2026/03/02", "09:10:00", "5", "1", "201", "0033123456", "", "00:04:00"},
           {"3", "2026/03/03", "11:00:00", "9", "0", "0698765432", "202", "", "00:00:00"}};
    for (const QStringList &call : calls)
        execStatement(data.callLog(),
                      "insert into Calls (Call_ID, Call_Date, Call_Time, Call_Rings, "
                      "Call_Direction, Call_Caller, Call_Dialed, Call_Pick_Up, Call_Duration) "
                      "values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      QVariantList(call.cbegin(), call.cend()));
    QTemporaryDir dir;
    const QString fileName = dir.filePath("report." + format);
    // The section list leaves out CB_Stats, which is why "Calls statistics" must be absent from
    // the output.
    const Run run = reportCommand(data.path(),
                                  {"--format", format, "--output", fileName, "--sections",
                                   "CB_Missed,CB_Details,CB_Follow_Up,CB_By_Extension"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    const QString text = format == "pdf" ? pdfText(fileName) : fileText(fileName);
    // The exit code is checked before this skip, so even without pdftotext the test still proves
    // the PDF was written without error.
    if (format == "pdf" && QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QVERIFY2(text.contains("Calls Log Report"), qPrintable(text));
    QVERIFY(text.contains("Missed incoming calls (1)"));
    QVERIFY(text.contains("Calls details (3)"));
    QVERIFY(text.contains("0698765432"));
    QVERIFY(text.contains("Missed callers followed up (1)"));
    QVERIFY(text.contains("Calls by extension (2)"));
    QVERIFY(!text.contains("Calls statistics"));
    // Only Rich Text goes on to the checks of its header and of how another program reads it.
    if (format != "rtf")
        return;
    QVERIFY(text.startsWith("{\\rtf1"));
    // Read by another program, under the name the analyzer gives it.
    if (!richTextReaderFound())
        QSKIP("unrtf is not installed: the Rich Text is not read by another program");
    // The rename must succeed, otherwise the reader would be given a file that does not exist.
    QVERIFY(QFile::rename(fileName, dir.filePath("report.doc")));
    const QString read = richTextAsRead(dir.filePath("report.doc"));
    QVERIFY2(read.contains("Calls Log Report"), qPrintable(read));
    QVERIFY(read.contains("Missed incoming calls (1)"));
    QVERIFY(read.contains("0698765432"));
}

void TestReportCommand::commandRefusesBadArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    // The expected message lists every section name in order, so adding or reordering a section
    // means updating this row.
    QTest::newRow("an unknown section")
        << QStringList {"--format",   "pdf",        "--output",
                        "report.pdf", "--sections", "CB_Stats,CB_Totals"}
        << "Unknown section \"CB_Totals\" in --sections; the sections are: CB_Stats, "
           "CB_Intl_Calls, CB_Intl_Outgoing_Countries, CB_Intl_Incoming_Countries, "
           "CB_Top_Callers, CB_Missed, CB_Top_Duration, CB_Details, CB_Chart_Days, CB_Chart_Hours, "
           "CB_Follow_Up, CB_By_Extension.";
    QTest::newRow("no output file")
        << QStringList {"--format", "html"}
        << "--format html writes a file: give it with --output, or mail it with --mail-to.";
    // json is a data format, so choosing sections of the printed report is refused.
    QTest::newRow("sections of data")
        << QStringList {"--format", "json", "--sections", "CB_Stats"}
        << "--sections chooses the sections of the printed report (pdf, html, rtf).";
    QTest::newRow("a list of no csv file")
        << QStringList {"--format", "json", "--list", "follow-up"}
        << "--list chooses the list of a csv file.";
    QTest::newRow("an unknown list") << QStringList {"--format", "csv", "--list", "callers"}
                                     << "--list must be details, follow-up or by-extension.";
    QTest::newRow("an unknown format") << QStringList {"--format", "doc", "--output", "r.doc"}
                                       << "--format must be json, csv, pdf, html or rtf.";
}

void TestReportCommand::commandRefusesBadArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    TestDataDir data;
    QTemporaryDir dir;
    // Arguments that contain a dot are output file names. Placing them in the temporary directory
    // lets the last check prove that a refused command created no file.
    for (QString &argument : arguments)
        if (argument.contains('.'))
            argument = dir.filePath(argument);
    const Run run = reportCommand(data.path(), arguments);
    QCOMPARE(run.exitCode, 2);
    // Only the last line of error output is compared, so the program may print other lines before
    // it.
    QCOMPARE(run.err.trimmed().split('\n').last(), error);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void TestReportCommand::commandThatCannotWriteLeavesNoFile()
{
    TestDataDir data;
    QTemporaryDir dir;
    // A directory in place of the output file makes the write fail. The test expects exit code 1,
    // the path named in the message, the directory untouched and no stray file left beside it.
    QVERIFY(QDir(dir.path()).mkdir("report.pdf"));
    const QString fileName = dir.filePath("report.pdf");
    const Run run = reportCommand(data.path(), {"--format", "pdf", "--output", fileName});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(fileName), qPrintable(run.err));
    QVERIFY(QFileInfo(fileName).isDir());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void TestReportCommand::commandOnAFullDeviceNamesTheCause_data()
{
    QTest::addColumn<QString>("format");
    // All five formats are covered, the data formats json and csv as well as the printed ones.
    for (const char *format : {"json", "csv", "pdf", "html", "rtf"})
        QTest::newRow(format) << QString::fromLatin1(format);
}

void TestReportCommand::commandOnAFullDeviceNamesTheCause()
{
    QFETCH(QString, format);
    TestDataDir data;
    // One call is enough to give every format something to write to the device.
    execStatement(data.callLog(),
                  "insert into Calls (Call_ID, Call_Date, Call_Time, Call_Rings, Call_Direction, "
                  "Call_Caller, "
                  "Call_Dialed, Call_Pick_Up, Call_Duration) values ('1', '2026/03/02', "
                  "'09:00:00', '2', '0', "
                  "'0612345678', '101', '101', '00:01:00')");
    // A device is written as it is: a full one says so, and /dev/null stays
    // a device (a file renamed over it would break the system).
    const Run full = reportCommand(data.path(), {"--format", format, "--output", "/dev/full"});
    QCOMPARE(full.exitCode, 1);
    // qt_error_string(ENOSPC) is the system's text for a device with no space left, so the message
    // must name that cause rather than a generic failure.
    QVERIFY2(full.err.contains(qt_error_string(ENOSPC)), qPrintable(full.err));
    const Run discarded = reportCommand(data.path(), {"--format", format, "--output", "/dev/null"});
    QVERIFY2(discarded.exitCode == 0, qPrintable(discarded.err));
    // After a successful write, /dev/null must still exist and must not have become a regular
    // file.
    QVERIFY(!QFileInfo("/dev/null").isFile());
    QVERIFY(QFileInfo::exists("/dev/null"));
}

// Factory handed to runTestClasses in main.
std::unique_ptr<QObject> newTestReportCommand()
{
    return std::make_unique<TestReportCommand>();
}

#include "tst_reportcommand.moc"
