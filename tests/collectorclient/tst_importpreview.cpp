/*
 * Tests the import preview, which reads chosen exchange log files and says what the collector
 * would do with each line, comparing the calls with a SQLite call log in a TestDataDir without
 * writing to it. The helpers fit together in a fixed order: storeIncoming or execStatement seed
 * the Calls table, Call builds exchange lines whose defaults match the seeded row, writeFile puts
 * them in a temporary folder, and preview runs ImportPreview against SqliteStoredCalls. Each test
 * then checks the result's counts, rejection reasons and named lines, that the data folder's bytes
 * are unchanged, that a missing file fails before any progress, and that a stop request makes run
 * return no result.
 */
#include "collectorclient/importpreview.h"
#include "collectorclient/storedcalls.h"
#include "shared/collectorprotocol.h"
#include "support/testdatadir.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Registering LineRejection as a metatype lets rejections_data use it as a column type for QFETCH.
Q_DECLARE_METATYPE(LineRejection)

namespace {

// Each default equals what storeIncoming stores, so a Call given only an identifier is read as the
// stored call; a test changes just the field it is about.
struct Call
{
    QByteArray id;
    QByteArray start = "2026/03/02 10:00:00";
    QByteArray duration = "00:01:00";
    QByteArray rings = "2";
    QByteArray caller = "0612345678";
    QByteArray letter = "I";
    QByteArray called = "201";
    QByteArray dialed;
    QByteArray internal = "0";
    QByteArray name = "Reception";
    QByteArray secondName;

    // The line as the exchange sends it.
    QByteArray line() const
    {
        // The line has 15 comma-separated fields, with empty ones after the dialed number, after
        // the identifier (two) and after the first name; the "too few fields" row has only 5.
        return start + ',' + duration + ',' + rings + ',' + caller + ',' + letter + ',' + called
            + ',' + dialed + ",," + internal + ',' + id + ",,," + name + ",," + secondName;
    }
};

// An incoming call of 2026/03/02 10:00:00, as it is stored: answered by
// Reception (201) after 2 seconds, connected 00:01:00.
void storeIncoming(const TestDataDir &dir, const QString &id, const QString &pickUp = {})
{
    // Direction 0 with the caller and no dialed number is the incoming call that Call's defaults
    // describe; an empty pickUp falls back to "Reception (201)", Call's name and called extension.
    execStatement(dir.callLog(),
                  QStringLiteral("insert into Calls (Call_ID, Call_Date, Call_Time, Call_Rings, "
                                 "Call_Direction, Call_Caller, Call_Dialed, Call_Pick_Up, "
                                 "Call_Duration) values (?, '2026/03/02', '10:00:00', 2, 0, "
                                 "'0612345678', '', ?, '00:01:00')"),
                  {id, pickUp.isEmpty() ? QStringLiteral("Reception (201)") : pickUp});
}

// qFatal ends the whole run if the bytes are not all written, so no test reads a file cut short.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("Cannot write %s", qPrintable(file.fileName()));
    return file.fileName();
}

// The files of a directory that hold data, with their bytes. A -shm file is
// left out: it is the shared memory of the connections, where any reader
// marks what it reads.
QMap<QString, QByteArray> contents(const QString &dir)
{
    QMap<QString, QByteArray> files;
    // QDir::Hidden also takes in files whose names start with a dot, so nothing written beside the
    // log escapes the comparison.
    for (const QFileInfo &info : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (info.fileName().endsWith(QLatin1String("-shm")))
            continue;
        QFile file(info.filePath());
        // A file that cannot be opened is left out of the map rather than failing the test.
        if (file.open(QIODevice::ReadOnly))
            files.insert(info.fileName(), file.readAll());
    }
    return files;
}

ImportPreviewResult preview(const TestDataDir &dir, const QStringList &files)
{
    SqliteStoredCalls stored(dir.file(QStringLiteral("Pbxtally.mdb")));
    // No stop hook is set, so an empty result here can only be a fault; every preview in this file
    // passes the same two strings "0" and "00".
    const std::optional<ImportPreviewResult> result = ImportPreview(files, "0", "00").run(stored);
    if (!result)
        qFatal("The preview stopped unasked");
    return *result;
}

} // namespace

// The dry run of an import: what the collector would do with each line, the
// calls compared with the call log, and nothing written.
class TestImportPreview : public QObject
{
    Q_OBJECT

private slots:
    void classifiesCallsAsTheCollectorStoresThem();
    void comparesTheCallsOfTheCollectorsSite_data();
    void comparesTheCallsOfTheCollectorsSite();
    void rejections_data();
    void rejections();
    void namesTheFirstLinesOfAReason();
    void writesNothing();
    void missingFileIsNamedBeforeAnythingIsRead();
    void stopsWhenAsked();
};

// Twenty lines give 4 new calls (N1, N2, D1 and S1 at 11:00), 2 updated (S2, S5), 6 identical, 4
// ignored and 1 rejected; when an identifier repeats, its last line decides, so S4 ends identical
// and S5 updated.
void TestImportPreview::classifiesCallsAsTheCollectorStoresThem()
{
    TestDataDir dir;
    for (const char *id : {"S1", "S2", "S3", "S4", "S5"})
        storeIncoming(dir, QString::fromLatin1(id));
    // S7's pick-up is stored with an accented é in UTF-8, while the line below carries the same
    // name as one Latin-1 byte.
    storeIncoming(dir, QStringLiteral("S7"), QStringLiteral("R\u00e9ception (201)"));
    execStatement(
        dir.callLog(),
        QStringLiteral("insert into Calls (Call_ID, Call_Date, Call_Time, Call_Rings, "
                       "Call_Direction, Call_Caller, Call_Dialed, Call_Pick_Up, Call_Duration) "
                       "values ('S6', '2026/03/02', '10:00:00', 0, 1, "
                       "'Sales (205)', '145678901', '', '00:02:00')"));

    // The Call is taken by value, so changing the duration leaves the caller's Call unchanged.
    const auto changed = [](Call call, QByteArray duration) {
        call.duration = duration;
        return call.line();
    };
    Call outgoing {"S6"};
    outgoing.letter = "O";
    outgoing.caller = "205";
    outgoing.dialed = "0145678901"; // stored without the prefix
    outgoing.duration = "00:02:00";
    outgoing.rings = "0";
    outgoing.name = "Sales";
    Call latin1 {"S7"};
    // The literal is split because "\xe9c" would be read as one hex escape, c being a hex digit;
    // the same holds for "\xe9b".
    latin1.name = "R\xe9"
                  "ception";
    // Between two extensions whose names both hold accents.
    execStatement(
        dir.callLog(),
        QStringLiteral("insert into Calls (Call_ID, Call_Date, Call_Time, Call_Rings, "
                       "Call_Direction, Call_Caller, Call_Dialed, Call_Pick_Up, Call_Duration) "
                       "values ('S8', '2026/03/02', '10:00:00', 2, 2, "
                       "'S\u00e9bastien (205)', '', 'H\u00e9l\u00e8ne (206)', "
                       "'00:01:00')"));
    Call internal {"S8"};
    internal.letter = "O";
    internal.internal = "1";
    internal.caller = "205";
    internal.called = "206";
    internal.name = "S\xe9"
                    "bastien";
    internal.secondName = "H\xe9l\xe8"
                          "ne";
    Call laterStart {"S1"};
    laterStart.start = "2026/03/02 11:00:00";
    // With no identifier, this line is one of the four ignored lines rather than a rejection.
    Call noIdentifier {};

    const QList<QByteArray> lines = {
        Call {"S1"}.line(), // identical
        changed(Call {"S2"}, "00:05:00"), // updated
        Call {"s3"}.line(), // identical: the key ignores the case of the identifier
        changed(Call {"S4"}, "00:09:00"), // changed, then back as stored: identical
        Call {"S4"}.line(),
        Call {"S5"}.line(), // as stored, then changed: updated
        changed(Call {"S5"}, "00:07:00"),
        outgoing.line(), // identical once the prefix is stripped
        latin1.line(), // identical: Latin-1 on the line, UTF-8 in the log
        internal.line(), // identical, both names converted
        Call {"N1"}.line(), // new
        "7," + Call {"N2"}.line(), // new, after the leading-field rule
        Call {"D1"}.line(), // new, twice in the file: one call
        changed(Call {"D1"}, "00:03:00"),
        laterStart.line(), // new: another start of a stored identifier
        "",
        "HX-PARAMS",
        "no call here",
        noIdentifier.line(),
        changed(Call {"R1"}, "1:00"), // rejected
    };
    QTemporaryDir files;
    // Lines are joined with CR LF, so the last one, R1, has no line end and is still read.
    const ImportPreviewResult result
        = preview(dir, {writeFile(files, QStringLiteral("calls.log"), lines.join("\r\n"))});

    QCOMPARE(result.lines, qint64(lines.size()));
    QCOMPARE(result.newCalls, qint64(4));
    QCOMPARE(result.updatedCalls, qint64(2));
    QCOMPARE(result.identicalCalls, qint64(6));
    QCOMPARE(result.ignoredLines, qint64(4));
    QCOMPARE(result.rejectedLines(), qint64(1));
    QCOMPARE(result.rejections.constFirst().reason, LineRejection::ConnectedTime);
    // Line numbers count from 1: R1 is the 20th and last line.
    QCOMPARE(result.rejections.constFirst().first.constFirst().line, qint64(lines.size()));
}

// A stored call matches only when its site equals the collector's site, or when the log has no
// Site column at all.
void TestImportPreview::comparesTheCallsOfTheCollectorsSite_data()
{
    QTest::addColumn<QString>("storedSite");
    QTest::addColumn<QString>("collectorSite");
    QTest::addColumn<bool>("logWithoutSites");
    QTest::addColumn<bool>("identical");
    QTest::newRow("one site") << ""
                              << "" << false << true;
    QTest::newRow("the collector's site") << "Lyon"
                                          << "Lyon" << false << true;
    QTest::newRow("another site's call") << "Lyon"
                                         << "" << false << false;
    QTest::newRow("another site's call, named") << ""
                                                << "Lyon" << false << false;
    // A log of an older version, not yet opened by a writer.
    QTest::newRow("log without sites") << ""
                                       << "Lyon" << true << true;
}

void TestImportPreview::comparesTheCallsOfTheCollectorsSite()
{
    QFETCH(QString, storedSite);
    QFETCH(QString, collectorSite);
    QFETCH(bool, logWithoutSites);
    QFETCH(bool, identical);
    TestDataDir dir;
    storeIncoming(dir, QStringLiteral("S1"));
    // Every row gets the site, which is a single row here.
    execStatement(dir.callLog(), QStringLiteral("update Calls set Site = ?"), {storedSite});
    if (logWithoutSites) {
        // The index goes first because SQLite refuses to drop a column an index still uses.
        execStatement(dir.callLog(), QStringLiteral("drop index Calls_Key"));
        execStatement(dir.callLog(), QStringLiteral("alter table Calls drop column Site"));
    }
    QTemporaryDir files;
    const QString log = writeFile(files, QStringLiteral("calls.log"), Call {"S1"}.line());
    // The second argument is the collector's site; preview() leaves it out.
    SqliteStoredCalls stored(dir.file(QStringLiteral("Pbxtally.mdb")), collectorSite);
    const std::optional<ImportPreviewResult> result = ImportPreview({log}, "0", "00").run(stored);
    QVERIFY(result);
    QCOMPARE(result->identicalCalls, qint64(identical ? 1 : 0));
    QCOMPARE(result->newCalls, qint64(identical ? 0 : 1));
}

void TestImportPreview::rejections_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<LineRejection>("reason");

    // A pointer to a member lets each row change one field of an otherwise valid B1 call.
    const auto with = [](QByteArray Call::*field, QByteArray value) {
        Call call {"B1"};
        call.*field = value;
        return call.line();
    };
    // Adding collectorLineLimit bytes to a full line puts it over the limit whatever the line's
    // own length.
    QTest::newRow("longer than the collector takes")
        << Call {"B1"}.line() + QByteArray(collectorLineLimit, 'x') << LineRejection::TooLong;
    QTest::newRow("too few fields")
        << QByteArray("2026/03/02 10:00:00,00:01:00,2,0612345678,I") << LineRejection::TooFewFields;
    QTest::newRow("NUL byte") << with(&Call::caller,
                                      QByteArray("06\0"
                                                 "12",
                                                 4))
                              << LineRejection::NulByte;
    QTest::newRow("no direction") << with(&Call::letter, "X") << LineRejection::NoDirection;
    QTest::newRow("ring time not a number") << with(&Call::rings, "2s") << LineRejection::RingTime;
    QTest::newRow("negative ring time") << with(&Call::rings, "-1") << LineRejection::RingTime;
    QTest::newRow("no such month")
        << with(&Call::start, "2026/13/02 10:00:00") << LineRejection::Start;
    QTest::newRow("connected time")
        << with(&Call::duration, "00:61:00") << LineRejection::ConnectedTime;
}

void TestImportPreview::rejections()
{
    QFETCH(QByteArray, line);
    QFETCH(LineRejection, reason);
    TestDataDir dir;
    QTemporaryDir files;
    const ImportPreviewResult result = preview(
        dir, {writeFile(files, QStringLiteral("calls.log"), Call {"G1"}.line() + '\n' + line)});
    QCOMPARE(result.newCalls, qint64(1));
    QCOMPARE(result.rejectedLines(), qint64(1));
    QCOMPARE(result.rejections.size(), qsizetype(1));
    QCOMPARE(result.rejections.constFirst().reason, reason);
    QCOMPARE(result.rejections.constFirst().first.size(), qsizetype(1));
    QCOMPARE(result.rejections.constFirst().first.constFirst().line, qint64(2));
    QVERIFY(!lineRejectionText(reason).isEmpty());
}

void TestImportPreview::namesTheFirstLinesOfAReason()
{
    TestDataDir dir;
    QTemporaryDir files;
    Call bad {"B1"};
    bad.rings = "many";
    // Four copies of a line whose ring time is not a number, each ending in LF.
    const QByteArray four = QByteArray(bad.line() + "\n").repeated(4);
    const QStringList chosen = {writeFile(files, QStringLiteral("a.log"), four),
                                writeFile(files, QStringLiteral("b.log"), "\n" + four)};
    const ImportPreviewResult result = preview(dir, chosen);
    QCOMPARE(result.rejectedLines(), qint64(8));
    const ImportRejections &rejections = result.rejections.constFirst();
    QCOMPARE(rejections.lines, qint64(8));
    QCOMPARE(rejections.first.size(), qsizetype(ImportPreview::linesNamedPerReason));
    // Pairs are (file index in the chosen order, from 0; line, from 1): all four of a.log, then
    // b.log's first, the list stopping at linesNamedPerReason entries while the count still
    // reaches 8.
    const QList<std::pair<int, qint64>> expected = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2}};
    for (qsizetype index = 0; index < expected.size(); ++index) {
        QCOMPARE(rejections.first[index].file, expected[index].first);
        QCOMPARE(rejections.first[index].line, expected[index].second);
    }
}

void TestImportPreview::writesNothing()
{
    TestDataDir dir;
    storeIncoming(dir, QStringLiteral("S1"));
    QTemporaryDir files;
    const QString log = writeFile(files, QStringLiteral("calls.log"),
                                  Call {"S1"}.line() + '\n' + Call {"N1"}.line() + "\n");
    // The bytes of every file in the data folder, minus the -shm file, are taken before the
    // preview and compared after it.
    const QMap<QString, QByteArray> before = contents(dir.path());
    const ImportPreviewResult result = preview(dir, {log});
    QCOMPARE(result.identicalCalls, qint64(1));
    QCOMPARE(result.newCalls, qint64(1));
    QCOMPARE(contents(dir.path()), before);
    // The log still holds only S1, so N1 was counted as new but never inserted.
    QCOMPARE(dir.count(QStringLiteral("Calls")), 1);
}

void TestImportPreview::missingFileIsNamedBeforeAnythingIsRead()
{
    TestDataDir dir;
    QTemporaryDir files;
    const QString good = writeFile(files, QStringLiteral("good.log"), Call {"N1"}.line());
    // gone.log is named but never created.
    const QString gone = files.filePath(QStringLiteral("gone.log"));
    SqliteStoredCalls stored(dir.file(QStringLiteral("Pbxtally.mdb")));
    bool progressed = false;
    ImportPreview preview({good, gone}, "0", "00");
    // The progress hook records whether any reading began before the failure.
    preview.setProgress([&](qint64, qint64) { progressed = true; });
    try {
        preview.run(stored);
        QFAIL("A missing file was taken");
    } catch (const Failure &failure) {
        // The file after a readable one is still refused with a Failure before reading starts.
        QCOMPARE(failure.text(), QStringLiteral("%1 does not exist.").arg(gone));
    }
    QVERIFY(!progressed);
}

void TestImportPreview::stopsWhenAsked()
{
    TestDataDir dir;
    QTemporaryDir files;
    const QString log = writeFile(files, QStringLiteral("calls.log"),
                                  QByteArray(Call {"N1"}.line() + "\n").repeated(20000));
    SqliteStoredCalls stored(dir.file(QStringLiteral("Pbxtally.mdb")));
    ImportPreview preview({log}, "0", "00");
    qint64 progressSeen = 0;
    preview.setProgress([&](qint64 done, qint64) { progressSeen = done; });
    // Stopping is asked for as soon as any progress is reported, long before 20000 lines are read.
    preview.setStopRequested([&] { return progressSeen > 0; });
    QVERIFY(!preview.run(stored));
    // The last reported progress stays below the file's size, so the run ended before the end of
    // the file.
    QVERIFY(progressSeen < QFileInfo(log).size());
}

// Factory handed to runTestClasses in main.
std::unique_ptr<QObject> newTestImportPreview()
{
    return std::make_unique<TestImportPreview>();
}

#include "tst_importpreview.moc"
