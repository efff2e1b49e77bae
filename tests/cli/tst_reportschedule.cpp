#include "clirun.h"
#include "support/smtpserver.h"
#include "support/testdatadir.h"

#include <QFileInfo>
#include <QtTest>

namespace {

void writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

const QByteArray goodConfig = "Period=yesterday\nMailTo=desk@example.com\nSchedule=daily\n";

} // namespace

// Scheduled reports: the configuration files that pbxtallyctl report
// --config reads, and the generator that gives each one its timer.
class TestReportSchedule : public QObject
{
    Q_OBJECT

private slots:
    void generatorWritesTheTimers();
    void exampleConfigurationMailsItsReport();
    void configurationErrors_data();
    void configurationErrors();
    void configOptionWithEqualsSign();
};

void TestReportSchedule::generatorWritesTheTimers()
{
    QTemporaryDir reports;
    QTemporaryDir output;
    writeFile(reports.filePath("morning.conf"),
              "# comment\nPeriod=yesterday\nSchedule=*-*-* 07:00:00\nMailTo=a@example.com\n");
    writeFile(reports.filePath("weekly.conf"),
              "Period=last-week\n  Schedule =  Mon *-*-* 06:30  \nMailTo=a@example.com\n");
    writeFile(reports.filePath("unscheduled.conf"), "Period=yesterday\n");
    writeFile(reports.filePath("bad name.conf"), "Schedule=daily\n");
    writeFile(reports.filePath("notes.txt"), "Schedule=daily\n");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PBXTALLY_REPORTS_DIR", reports.path());

    // As systemd calls it: the normal, early and late output directories.
    const Run run = runProgram(
        "/bin/sh",
        {REPORT_GENERATOR_PATH, output.path(), output.filePath("early"), output.filePath("late")},
        environment);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(readFile(output.filePath("pbxtally-report@morning.timer.d/schedule.conf")),
             "# Made by pbxtally-report-generator from " + reports.filePath("morning.conf").toUtf8()
                 + "\n[Timer]\nOnCalendar=*-*-* 07:00:00\n");
    QVERIFY(readFile(output.filePath("pbxtally-report@weekly.timer.d/schedule.conf"))
                .endsWith("\n[Timer]\nOnCalendar=Mon *-*-* 06:30\n"));
    const QStringList wanted = QDir(output.filePath("timers.target.wants")).entryList(QDir::System);
    QCOMPARE(wanted,
             QStringList({"pbxtally-report@morning.timer", "pbxtally-report@weekly.timer"}));
    for (const QString &link : wanted)
        QCOMPARE(QFileInfo(output.filePath("timers.target.wants/" + link)).symLinkTarget(),
                 REPORT_UNIT_DIR "/pbxtally-report@.timer");
    // A file without a schedule or with a name no unit may take gets no
    // timer, and the generator says why.
    QVERIFY(!QFileInfo::exists(output.filePath("pbxtally-report@unscheduled.timer.d")));
    QVERIFY(run.err.contains("unscheduled.conf has no Schedule=; no timer"));
    QVERIFY(run.err.contains("bad name.conf: the name \"bad name\" may hold only"));
    QVERIFY(!QFileInfo::exists(output.filePath("early")));

    // Run again after a change, as at daemon-reload: the drop-in follows.
    writeFile(reports.filePath("morning.conf"), "Schedule=*-*-* 08:15:00\n");
    QCOMPARE(runProgram("/bin/sh", {REPORT_GENERATOR_PATH, output.path()}, environment).exitCode,
             0);
    QVERIFY(readFile(output.filePath("pbxtally-report@morning.timer.d/schedule.conf"))
                .endsWith("OnCalendar=*-*-* 08:15:00\n"));
}

void TestReportSchedule::exampleConfigurationMailsItsReport()
{
    TestSmtpServer server(QStringLiteral("plain"));
    QVERIFY(server.isListening());
    TestDataDir dir;
    useMailServer(dir, server.port());
    const Run run
        = pbxtallyctl({"report", "--config", EXAMPLE_REPORT_CONFIG, "--data-dir", dir.path()});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QTRY_COMPARE(server.messages().size(), 1);
    const QVariantMap message = server.messages().constFirst();
    QCOMPARE(message["rcpt_tos"].toStringList(), QStringList {"reception@example.org"});
    const QString yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
    QCOMPARE(message["subject"].toString(), "Call report " + yesterday);
    const QVariantMap attachment = message["attachments"].toList().value(0).toMap();
    QCOMPARE(attachment["content_type"].toString(), "application/pdf");
}

void TestReportSchedule::configurationErrors_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QStringList>("arguments");
    // The error after "FILE: ".
    QTest::addColumn<QString>("error");

    QTest::newRow("missing Period") << QByteArray("MailTo=a@example.com\nSchedule=daily\n")
                                    << QStringList() << "the key Period is missing or empty.";
    QTest::newRow("missing MailTo") << QByteArray("Period=yesterday\nSchedule=daily\n")
                                    << QStringList() << "the key MailTo is missing or empty.";
    QTest::newRow("missing Schedule") << QByteArray("Period=yesterday\nMailTo=a@example.com\n")
                                      << QStringList() << "the key Schedule is missing or empty.";
    QTest::newRow("unknown key") << goodConfig + "Recipients=b@example.com\n"
                                 << QStringList()
                                 << "unknown key \"Recipients\" on line 4; the keys are: Period, "
                                    "MailTo, Schedule, Format, Sections, Site.";
    QTest::newRow("key twice") << goodConfig + "Period=last-week\n"
                               << QStringList() << "the key Period is given twice (line 4).";
    QTest::newRow("no Key=Value line")
        << goodConfig + "yesterday\n"
        << QStringList() << "line 4 is no Key=Value line: \"yesterday\".";
    QTest::newRow("unknown Period")
        << QByteArray("Period=fortnight\nMailTo=a@example.com\nSchedule=daily\n") << QStringList()
        << "unknown Period \"fortnight\"; the periods are: yesterday, last-week, last-month, "
           "this-month.";
    QTest::newRow("MailTo not an address")
        << QByteArray("Period=yesterday\nMailTo=a@example.com,reception\nSchedule=daily\n")
        << QStringList() << "MailTo: \"reception\" is not a mail address.";
    QTest::newRow("unknown Format")
        << goodConfig + "Format=docx\n"
        << QStringList() << "unknown Format \"docx\"; the formats are: json, csv, pdf, html, rtf.";
    QTest::newRow("unknown section") << goodConfig + "Sections=CB_Stats,CB_Nope\n"
                                     << QStringList() << "Unknown section \"CB_Nope\"";
    QTest::newRow("an option of the file given again")
        << goodConfig << QStringList {"--period", "last-month"}
        << "--period comes from the configuration file";
    QTest::newRow("a second configuration file")
        << goodConfig << QStringList {"--config=other.conf"}
        << "--config takes one configuration file";
}

void TestReportSchedule::configurationErrors()
{
    QFETCH(QByteArray, config);
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    TestSmtpServer server(QStringLiteral("plain"));
    QVERIFY(server.isListening());
    TestDataDir dir;
    useMailServer(dir, server.port());
    const QString file = dir.file("report.conf");
    writeFile(file, config);

    const Run run = pbxtallyctl(QStringList {"report", "--config", file, "--data-dir", dir.path()}
                                + arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(error), qPrintable(run.err));
    QVERIFY2(run.err.contains(file), qPrintable(run.err));
    QTest::qWait(200);
    QCOMPARE(server.messages().size(), 0);
}

void TestReportSchedule::configOptionWithEqualsSign()
{
    TestSmtpServer server(QStringLiteral("plain"));
    QVERIFY(server.isListening());
    TestDataDir dir;
    useMailServer(dir, server.port());
    const QString file = dir.file("report.conf");
    writeFile(file, goodConfig);

    // Taken as "--config FILE" is, not passed over for dates of its own.
    const Run run = pbxtallyctl({"report", "--config=" + file, "--data-dir", dir.path()});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QTRY_COMPARE(server.messages().size(), 1);
    QCOMPARE(server.messages().constFirst()["rcpt_tos"].toStringList(),
             QStringList {"desk@example.com"});
}

QTEST_GUILESS_MAIN(TestReportSchedule)
#include "tst_reportschedule.moc"
