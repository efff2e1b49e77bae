/*
 * Runs the report command as a child process on data directories and checks what it prints or
 * writes. The golden-file path goes through three helpers in order: loadFixture fills a fresh
 * TestDataDir from a JSON fixture, reportOutput runs the tool under the C locale, and
 * compareWithGolden checks the output line by line against a kept file, or rewrites that file on
 * request. The other tests check the golden files against figures computed by a separate Python
 * script, build small call logs to check specific JSON, CSV and HTML details and site selection,
 * and write a large table straight to JSON to check row order.
 */
#include "analysis/detailscolumns.h"
#include "analysis/resultsjson.h"
#include "analysis/resultwords.h"
#include "analysisfixture.h"
#include "shared/database.h"
#include "support/testdatadir.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include <memory>

namespace {

QString goldenFile(const QString &name)
{
    // GOLDEN_DIR is a string literal joined to "/" at compile time. Fixtures, golden outputs and
    // the figure script are all named relative to it.
    return QStringLiteral(GOLDEN_DIR "/") + name;
}

// Fills a data directory from a fixture file: parameters, the country and
// mobile prefix lists, and the calls in their stored order.
void loadFixture(TestDataDir &dir, const QString &path)
{
    QFile file(path);
    // QVERIFY2 returns only from this helper, so on failure the calling test goes on with an
    // unfilled directory but is already marked failed.
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    // Unreadable JSON gives an empty object, so every list below is empty and nothing is inserted.
    const QJsonObject fixture = QJsonDocument::fromJson(file.readAll()).object();
    dir.setParams(fixture.value(QStringLiteral("params")).toObject().toVariantHash());
    const QSqlDatabase db = dir.callLog();
    TransactionGuard transaction(db);
    // Country and Mobile are emptied so that only the fixture's lists remain. Calls is not
    // emptied, so the fixture's calls are added to whatever the directory already holds.
    execStatement(db, QStringLiteral("delete from Country"));
    execStatement(db, QStringLiteral("delete from Mobile"));
    // Each country is an array bound in order to Country and Country_Code, each mobile entry to
    // Country and Prefix, and each call to the nine Calls columns listed.
    for (const QJsonValue &country : fixture.value(QStringLiteral("countries")).toArray())
        execStatement(db,
                      QStringLiteral("insert into Country (Country, Country_Code) values (?, ?)"),
                      country.toArray().toVariantList());
    for (const QJsonValue &mobile : fixture.value(QStringLiteral("mobile")).toArray())
        execStatement(db, QStringLiteral("insert into Mobile (Country, Prefix) values (?, ?)"),
                      mobile.toArray().toVariantList());
    for (const QJsonValue &call : fixture.value(QStringLiteral("calls")).toArray())
        execStatement(
            db,
            QStringLiteral("insert into Calls (Call_ID, Call_Date, Call_Time, Call_Rings, "
                           "Call_Direction, Call_Caller, Call_Dialed, Call_Pick_Up, "
                           "Call_Duration) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            call.toArray().toVariantList());
    // Every delete and insert above is committed here, in a single commit.
    transaction.commit();
}

// The report command's standard output under the C locale.
QByteArray reportOutput(const QString &dataDir, const QStringList &arguments)
{
    QProcess report;
    // The locale is forced to C and LANGUAGE is removed so that wording, dates and numbers do not
    // depend on the machine running the test. The golden files are compared byte for byte.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    environment.remove(QStringLiteral("LANGUAGE"));
    report.setProcessEnvironment(environment);
    report.start(QStringLiteral(PBXTALLYCTL_PATH),
                 QStringList({QStringLiteral("report"), QStringLiteral("--data-dir"), dataDir})
                     + arguments);
    // Waits up to 60 seconds. On a timeout or a non-zero exit the error output is logged and an
    // empty array is returned, which compareWithGolden then rejects.
    if (!report.waitForFinished(60000) || report.exitCode() != 0) {
        qWarning() << report.readAllStandardError();
        return {};
    }
    return report.readAllStandardOutput();
}

// Compares with the kept file, or with PBXTALLY_WRITE_GOLDEN=1 in the
// environment writes it: that is how the kept files were made.
void compareWithGolden(const QByteArray &actual, const QString &name)
{
    // An empty output means the run failed or printed nothing, and it must never be written as a
    // golden file.
    QVERIFY(!actual.isEmpty());
    QFile file(goldenFile(name));
    // With the variable set to 1, the kept file is overwritten and nothing is compared, so every
    // row of that run passes.
    if (qEnvironmentVariableIntValue("PBXTALLY_WRITE_GOLDEN") == 1) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(actual), actual.size());
        return;
    }
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray expected = file.readAll();
    if (actual == expected)
        return;
    // On a mismatch the output is compared line by line, so the first differing line is reported
    // rather than two whole files. A '\r' before each '\n' stays in the lines.
    const QList<QByteArray> actualLines = actual.split('\n');
    const QList<QByteArray> expectedLines = expected.split('\n');
    for (qsizetype line = 0; line < std::min(actualLines.size(), expectedLines.size()); ++line)
        QCOMPARE(actualLines[line], expectedLines[line]);
    // The count is checked only after all shared lines match, so extra or absent lines at the end
    // are still caught.
    QCOMPARE(actualLines.size(), expectedLines.size());
}

} // namespace

// The report command's JSON and CSV output on fixed call logs, byte for byte
// against files kept beside this test.
class TestReportOutput : public QObject
{
    Q_OBJECT

private slots:
    void matchesGoldenFile_data();
    void matchesGoldenFile();
    void goldenFileHoldsIndependentFigures_data();
    void goldenFileHoldsIndependentFigures();
    void writesJsonAndCsv();
    void reportsOneSiteOrEvery_data();
    void reportsOneSiteOrEvery();
    void largeTableKeepsItsRowsInOrder();
};

void TestReportOutput::matchesGoldenFile_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QVariantHash>("params");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("golden");
    // The period shared by most rows; each row appends its own options after it.
    const QStringList week = {"--from", "2026-03-01", "--to", "2026-03-05"};
    QTest::newRow("whole period") << "calls.json" << QVariantHash()
                                  << week + QStringList({"--format", "json"}) << "all.json";
    QTest::newRow("phones, hours of each day, stacked, every caller, no 0-ring calls")
        << "calls.json"
        << QVariantHash({{"Top_Callers", "0"}, {"Show_Local_Country", 0}, {"Show_0_Rings", 0}})
        << week
            + QStringList({"--phones", "*(201), 0145678901,hélène*", "--no-cumulative-hours",
                           "--stack", "--format", "json"})
        << "selection.json";
    QTest::newRow("range, no internal calls, one top caller, no longest calls")
        << "calls.json"
        << QVariantHash({{"Top_Callers", "1"}, {"Top_Duration", "0"}, {"Answering_Machine", ""}})
        << week + QStringList({"--range", "0145", "0299", "--no-internal", "--format", "json"})
        << "range.json";
    // Even a period without calls must produce non-empty output, since an empty output fails the
    // comparison.
    QTest::newRow("period without calls")
        << "calls.json" << QVariantHash()
        << QStringList({"--from", "2026-04-10", "--to", "2026-04-10", "--format", "json"})
        << "empty.json";
    QTest::newRow("details export") << "calls.json" << QVariantHash()
                                    << week + QStringList({"--format", "csv"}) << "details.csv";
    QTest::newRow("details export, outgoing")
        << "calls.json" << QVariantHash()
        << week + QStringList({"--no-incoming", "--no-internal", "--format", "csv"})
        << "outgoing.csv";
    QTest::newRow("follow-up export")
        << "calls.json" << QVariantHash()
        << week + QStringList({"--format", "csv", "--list", "follow-up"}) << "follow-up.csv";
    QTest::newRow("by-extension export")
        << "calls.json" << QVariantHash()
        << week + QStringList({"--format", "csv", "--list", "by-extension"}) << "by-extension.csv";

    // A month of the benchmark's call generator, stored by the collector:
    // thousands of callers, ties at the cut of the top callers, transfers.
    const QStringList month = {"--from", "2026-03-01", "--to", "2026-03-31", "--format", "json"};
    QTest::newRow("generated month")
        << "generated-calls.json" << QVariantHash() << month << "generated-month.json";
    QTest::newRow("generated month, every caller, 50 longest calls, no internal calls")
        << "generated-calls.json"
        << QVariantHash({{"Top_Callers", "0"}, {"Top_Duration", "50"}, {"Show_0_Rings", 1}})
        << month + QStringList({"--no-internal", "--no-cumulative-hours"})
        << "generated-every-caller.json";
}

// Each row gets a fresh data directory. The row's parameters are set after the fixture's own, so
// they apply on top of them.
void TestReportOutput::matchesGoldenFile()
{
    QFETCH(QString, fixture);
    QFETCH(QVariantHash, params);
    QFETCH(QStringList, arguments);
    QFETCH(QString, golden);
    TestDataDir dir;
    loadFixture(dir, goldenFile(fixture));
    dir.setParams(params);
    compareWithGolden(reportOutput(dir.path(), arguments), golden);
}

// python3 is run from a fixed path with the golden directory as its argument. It must print a JSON
// object keyed by golden file name, each value being an array of figure descriptions, and each key
// becomes one row. An empty or unparsable result fails the data function.
void TestReportOutput::goldenFileHoldsIndependentFigures_data()
{
    QTest::addColumn<QString>("golden");
    QTest::addColumn<QJsonArray>("figures");
    // Worked out from the fixtures by a script of its own, not by the code
    // that wrote the golden files.
    QProcess script;
    script.start(
        QStringLiteral("/usr/bin/python3"),
        {goldenFile(QStringLiteral("independent_figures.py")), QStringLiteral(GOLDEN_DIR)});
    QVERIFY(script.waitForFinished(60000));
    QVERIFY2(script.exitCode() == 0, script.readAllStandardError().constData());
    const QJsonObject figures = QJsonDocument::fromJson(script.readAllStandardOutput()).object();
    QVERIFY(!figures.isEmpty());
    for (auto golden = figures.begin(); golden != figures.end(); ++golden)
        QTest::newRow(qPrintable(golden.key())) << golden.key() << golden.value().toArray();
}

// Each figure takes one of three forms. A "grid" figure names a table in the report, and its
// "columns" map a column index to that column's expected cells. With "first", it also picks the
// row whose first cell equals that value and compares the listed "cells". A "chart" figure names a
// chart and a "series" in it, and checks the number of points or one "point", whose first item is
// its own position in the series. Any other figure checks the text lines of a CSV file.
void TestReportOutput::goldenFileHoldsIndependentFigures()
{
    QFETCH(QString, golden);
    QFETCH(QJsonArray, figures);
    QFile file(goldenFile(golden));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A CSV golden file does not parse as JSON and gives an empty object here, so only the line
    // checks can apply to it.
    const QJsonObject report = QJsonDocument::fromJson(bytes).object();
    // The bytes are read as Latin-1, the encoding the CSV output is expected to use. Lines are
    // split on CRLF and blank ones are dropped.
    const QStringList lines
        = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (const QJsonValue &value : figures) {
        const QJsonObject figure = value.toObject();
        const QByteArray what = figure.value("what").toString().toUtf8();
        if (figure.contains("grid")) {
            const QJsonArray rows = report.value(figure.value("grid").toString()).toArray();
            const QJsonObject columns = figure.value("columns").toObject();
            for (auto column = columns.begin(); column != columns.end(); ++column) {
                QJsonArray cells;
                // Row 0 holds the captions, so columns are gathered from row 1 on.
                for (qsizetype row = 1; row < rows.size(); ++row)
                    cells.append(rows[row].toArray()[column.key().toInt()]);
                QVERIFY2(cells == column.value().toArray(), what.constData());
            }
            if (!figure.contains("first"))
                continue;
            // The search starts after the caption row. If several rows share the first cell, the
            // first one found is compared.
            const auto row = std::find_if(rows.begin() + 1, rows.end(), [&](const QJsonValue &r) {
                return r.toArray()[0] == figure.value("first");
            });
            QVERIFY2(row != rows.end(), what.constData());
            const QJsonObject cells = figure.value("cells").toObject();
            for (auto cell = cells.begin(); cell != cells.end(); ++cell)
                QVERIFY2(row->toArray()[cell.key().toInt()] == cell.value(),
                         qPrintable(what + ": " + cell.value().toString() + " expected, "
                                    + row->toArray()[cell.key().toInt()].toString() + " found"));
        } else if (figure.contains("chart")) {
            const QJsonArray points = report.value(figure.value("chart").toString())
                                          .toObject()
                                          .value(figure.value("series").toString())
                                          .toArray();
            if (figure.contains("points"))
                QVERIFY2(points.size() == figure.value("points").toInt(), what.constData());
            if (figure.contains("point")) {
                const QJsonArray point = figure.value("point").toArray();
                // The index is checked first, so a short series fails with the figure's
                // description rather than comparing against an absent point.
                QVERIFY2(point[0].toInt() < points.size(), what.constData());
                QVERIFY2(points[point[0].toInt()] == point, what.constData());
            }
        } else {
            if (figure.contains("lines"))
                QVERIFY2(lines.size() == figure.value("lines").toInt(), what.constData());
            if (figure.contains("containing")) {
                const QString part = figure.value("containing").toString();
                // Counts the lines that contain the text anywhere, compared with the expected
                // "count".
                QVERIFY2(lines.filter(part).size() == figure.value("count").toInt(),
                         what.constData());
            }
            if (figure.contains("line"))
                QVERIFY2(lines.contains(figure.value("line").toString()), what.constData());
        }
    }
}

void TestReportOutput::writesJsonAndCsv()
{
    CallLog log;
    // The caller holds a semicolon, double quotes, accented letters and parentheses, which
    // exercise CSV quoting and encoding below.
    Call accented {QStringLiteral("1"), QStringLiteral("Hélène; \"Dédé\" (205)"),
                   QStringLiteral("1")};
    accented.dialed = QStringLiteral("0033123");
    log.add({accented, {QStringLiteral("2"), QStringLiteral("0145")}});
    const QString dataDir = log.dir().path();

    QProcess json;
    // The report covers a single day and passes the --phones pattern "*(2 05)".
    json.start(QStringLiteral(PBXTALLYCTL_PATH),
               {QStringLiteral("report"), QStringLiteral("--data-dir"), dataDir,
                QStringLiteral("--from"), QStringLiteral("2026-03-01"), QStringLiteral("--to"),
                QStringLiteral("2026-03-01"), QStringLiteral("--phones"), QStringLiteral("*(2 05)"),
                QStringLiteral("--format"), QStringLiteral("json")});
    QVERIFY(json.waitForFinished());
    QCOMPARE(json.exitCode(), 0);
    const QJsonObject object = QJsonDocument::fromJson(json.readAllStandardOutput()).object();
    // The pattern is expected to select one of the two calls. The details table then holds the
    // caption row and one row whose sixth cell is the accented caller.
    QCOMPARE(object.value(QStringLiteral("L_Details")).toString(),
             QStringLiteral("Calls details: (1)"));
    const QJsonArray details = object.value(QStringLiteral("HG_Details")).toArray();
    QCOMPARE(details.size(), 2);
    QCOMPARE(details[1].toArray()[5].toString(), accented.caller);
    QCOMPARE(object.value(QStringLiteral("Chart_Days"))
                 .toObject()
                 .value(QStringLiteral("Series2"))
                 .toArray()[0]
                 .toArray()[1]
                 .toInt(),
             1);
    QCOMPARE(object.value(QStringLiteral("Chart_Stats"))
                 .toObject()
                 .value(QStringLiteral("PieSeries1"))
                 .toArray()
                 .size(),
             3);
    // Even with one call, every listed table, label and chart must be present in the JSON. Only
    // their presence is checked.
    for (const char *name :
         {"HG_Stats", "HG_Top_Outgoing_Callers", "HG_Top_Incoming_Callers", "HG_Top_Duration",
          "HG_Intl_Calls", "HG_Intl_Outgoing_Countries", "HG_Intl_Incoming_Countries", "HG_Missed",
          "L_Records", "L_Missed", "L_Top_Duration", "Chart_Top_Outgoing_Callers",
          "Chart_Top_Incoming_Callers", "Chart_Intl_Calls", "Chart_Intl_Outgoing_Countries",
          "Chart_Intl_Incoming_Countries", "Chart_Hours"})
        QVERIFY2(object.contains(QLatin1String(name)), name);

    const QString csvFile = log.dir().file(QStringLiteral("details.csv"));
    QProcess csv;
    // The CSV run covers the whole month with --no-incoming and writes to a file given by --output
    // instead of standard output.
    csv.start(QStringLiteral(PBXTALLYCTL_PATH),
              {QStringLiteral("report"), QStringLiteral("--data-dir"), dataDir,
               QStringLiteral("--from"), QStringLiteral("2026-03-01"), QStringLiteral("--to"),
               QStringLiteral("2026-03-31"), QStringLiteral("--no-incoming"),
               QStringLiteral("--format"), QStringLiteral("csv"), QStringLiteral("--output"),
               csvFile});
    QVERIFY(csv.waitForFinished());
    QCOMPARE(csv.exitCode(), 0);
    QFile file(csvFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Fields are separated by semicolons and lines end in CRLF. The caller is quoted because it
    // holds a semicolon, and its inner quotes are doubled. The row is compared as Latin-1 bytes,
    // so each accented letter is one byte. Only call 1 remains, and its Pick up field is empty.
    QCOMPARE(file.readAll(),
             QByteArray("Call_ID;Date;Time;Rings;Direction;Caller;Dialed;Pick up;Duration\r\n")
                 + QStringLiteral("1;2026/03/01;10:00:00;3;Outgoing;\"Hélène; \"\"Dédé\"\" (205)\";"
                                  "0033123;;00:01:00\r\n")
                       .toLatin1());

    QProcess bad;
    // --from falls after --to; the expected exit code 2 sets this failure apart from success (0).
    bad.start(QStringLiteral(PBXTALLYCTL_PATH),
              {QStringLiteral("report"), QStringLiteral("--data-dir"), dataDir,
               QStringLiteral("--from"), QStringLiteral("2026-03-02"), QStringLiteral("--to"),
               QStringLiteral("2026-03-01"), QStringLiteral("--format"), QStringLiteral("json")});
    QVERIFY(bad.waitForFinished());
    QCOMPARE(bad.exitCode(), 2);
}

// Lyon and Paris number their calls alike: a report of one site counts its
// own calls, the report of every site both, and a printed report names the
// site it covers.
void TestReportOutput::reportsOneSiteOrEvery_data()
{
    QTest::addColumn<QStringList>("siteOption");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QStringList>("callers");
    QTest::addColumn<QString>("totalDuration");
    QTest::addColumn<QString>("heading");
    // The totals are the sums of the shown calls: 1 + 3 + 5 minutes gives 00:09:00 for every site,
    // and 3 + 5 gives 00:08:00 for Paris. "paris" in lower case selects the calls stored under
    // "Paris", and the printed heading repeats the name as typed.
    QTest::newRow("every site") << QStringList() << "Calls details: (3)"
                                << QStringList {"0145", "0299", "0388"} << "00:09:00"
                                << "From: 1 Mar 2026 To: 31 Mar 2026";
    QTest::newRow("Lyon") << QStringList {"--site", "Lyon"} << "Calls details: (1)"
                          << QStringList {"0145"} << "00:01:00"
                          << "From: 1 Mar 2026 To: 31 Mar 2026 Site: Lyon";
    QTest::newRow("Paris") << QStringList {"--site", "paris"} << "Calls details: (2)"
                           << QStringList {"0299", "0388"} << "00:08:00"
                           << "From: 1 Mar 2026 To: 31 Mar 2026 Site: paris";
}

void TestReportOutput::reportsOneSiteOrEvery()
{
    QFETCH(QStringList, siteOption);
    QFETCH(QString, details);
    QFETCH(QStringList, callers);
    QFETCH(QString, totalDuration);
    QFETCH(QString, heading);

    Call lyon {QStringLiteral("7"), QStringLiteral("0145")};
    lyon.site = QStringLiteral("Lyon");
    // Only caller, duration and site change below, so the two calls share identifier "7", day and
    // time. A report of every site must count both.
    Call paris = lyon; // the same call identifier, day and time
    paris.caller = QStringLiteral("0299");
    paris.duration = QStringLiteral("00:03:00");
    paris.site = QStringLiteral("Paris");
    Call parisLater {QStringLiteral("8"), QStringLiteral("0388")};
    parisLater.duration = QStringLiteral("00:05:00");
    parisLater.site = QStringLiteral("Paris");
    CallLog log;
    log.add({lyon, paris, parisLater});
    const QStringList period {QStringLiteral("--from"), QStringLiteral("2026-03-01"),
                              QStringLiteral("--to"), QStringLiteral("2026-03-31")};

    const QJsonObject report
        = QJsonDocument::fromJson(
              reportOutput(log.dir().path(),
                           period + siteOption
                               + QStringList {QStringLiteral("--format"), QStringLiteral("json")}))
              .object();
    QCOMPARE(report.value(QStringLiteral("L_Details")).toString(), details);
    const QJsonArray rows = report.value(QStringLiteral("HG_Details")).toArray();
    QStringList shownCallers;
    // Row 0 holds the captions; the caller is read from its named details column.
    for (qsizetype row = 1; row < rows.size(); ++row)
        shownCallers.append(rows[row].toArray()[DetailsColumn::Caller].toString());
    QCOMPARE(shownCallers, callers);
    const QJsonArray stats = report.value(QStringLiteral("HG_Stats")).toArray();
    // The fourth cell of the last statistics row is expected to hold the total duration.
    QCOMPARE(stats.last().toArray()[3].toString(), totalDuration);

    const QString html = log.dir().file(QStringLiteral("report.html"));
    // The exit status is ignored here. A failed run leaves no file, and the open below then fails.
    reportOutput(log.dir().path(),
                 period + siteOption
                     + QStringList {QStringLiteral("--format"), QStringLiteral("html"),
                                    QStringLiteral("--output"), html});
    QFile printed(html);
    QVERIFY(printed.open(QIODevice::ReadOnly));
    const QString printedText = QString::fromUtf8(printed.readAll());
    QVERIFY2(printedText.contains(heading), qPrintable(heading));
    // "Site:" appears only when a site option was given.
    QCOMPARE(printedText.contains(QStringLiteral("Site:")), !siteOption.isEmpty());
}

// A year's details are written in slices, some on another thread: the rows
// come out once each and in order, whatever slice they fell in.
void TestReportOutput::largeTableKeepsItsRowsInOrder()
{
    AnalysisResults results;
    results.HG_Details = GridTable(ResultWords::detailsHeader());
    // Each row's first cell holds its own index, so a lost, repeated or moved row shows up at the
    // first wrong position.
    constexpr int rows = 100003;
    for (int row = 0; row < rows; ++row)
        results.HG_Details.appendRow({QString::number(row), QStringLiteral("2026/03/02")});
    QByteArray json;
    QBuffer device(&json);
    QVERIFY(device.open(QIODevice::WriteOnly));
    // The JSON is written into memory, and the whole output must then parse as one document.
    writeResultsJson(results, device);

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray details = document.object().value(QStringLiteral("HG_Details")).toArray();
    QCOMPARE(details.size(), rows + 1); // the captions lead
    for (int row = 0; row < rows; ++row) {
        const QJsonArray cells = details.at(row + 1).toArray();
        // Stops at the first wrong row and names both the expected index and the value found.
        if (cells.at(0).toString() != QString::number(row))
            QFAIL(
                qPrintable(QStringLiteral("row %1 holds %2").arg(row).arg(cells.at(0).toString())));
    }
}

// Returns a new instance of the test object, owned by the caller.
std::unique_ptr<QObject> newTestReportOutput()
{
    return std::make_unique<TestReportOutput>();
}

#include "tst_reportoutput.moc"
