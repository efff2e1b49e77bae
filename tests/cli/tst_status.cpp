/*
 * Runs the command-line status report against a data directory in four situations: a collector
 * program that is running, one that ended by a stop or a kill, a directory where none ever ran,
 * and a path that is not a data directory. The running and ended cases start a real collector
 * process. They feed it call lines over its TCP service port and wait until the stored calls, the
 * rejected-lines file and the spooled mails appear. Then they read the status both as JSON and as
 * text and compare the fields with what was sent. Nothing listens on the mail port given to the
 * collector, so alerts stay in the spool and give the queue figures something to count.
 */
#include "../collector/collectorfixture.h"
#include "clirun.h"
#include "shared/database.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <signal.h>

namespace {

// The keys every JSON report must carry, listed in the sorted order QJsonObject::keys() returns,
// so comparing the whole list catches an extra key as well as a missing one.
const QStringList statusKeys {"calls_today",      "collector_running", "last_call",
                              "mail_queue_depth", "oldest_mail_age_s", "rejected_file",
                              "rejected_today",   "running_since",     "store"};

// A call of today, so that it counts among the calls of the day.
QByteArray todaysLine(const QByteArray &id, const QTime &time)
{
    // The start field is today's date as yyyy/MM/dd, a blank, then the given time, and the
    // duration is zero; e.g. QTime(0, 0, 7) gives "<today> 00:00:07", which the running test later
    // expects back as last_call.
    return incomingLine(id,
                        QDate::currentDate().toString(u"yyyy/MM/dd").toLatin1() + ' '
                            + time.toString(u"hh:mm:ss").toLatin1(),
                        "00:00:00");
}

// A reply that is not a JSON object parses to an empty object, so the key checks fail rather than
// crash. The whole run, with its exit code and streams, is copied out only when the caller passes
// a Run.
QJsonObject statusJson(const TestDataDir &dir, Run *run = nullptr)
{
    const Run result = pbxtallyctl({QStringLiteral("status"), QStringLiteral("--data-dir"),
                                    dir.path(), QStringLiteral("--json")});
    if (run)
        *run = result;
    return QJsonDocument::fromJson(result.out.toUtf8()).object();
}

// The same command without --json gives the human-readable report, which the tests check line by
// line with contains or startsWith.
QString statusText(const QString &dir)
{
    return pbxtallyctl({QStringLiteral("status"), QStringLiteral("--data-dir"), dir}).out;
}

// A collector of the data directory whose mail server never answers, with a
// rule that mails every missed call: its alerts wait in the spool.
quint16 prepareCollector(TestDataDir &dir)
{
    // Two separate calls to freeTcpPort: one port for the service, one for Mail_Port. Nothing
    // listens on the mail port, so every alert stays queued.
    const quint16 port = freeTcpPort();
    // The Missed call rule turns each zero-duration incoming line into one alert; two such calls
    // give a mail queue depth of 2.
    execStatement(dir.callLog(),
                  QStringLiteral("insert into Alerts (Phone, E_Mail) values ('Missed call', "
                                 "'desk@example.com')"));
    dir.setParams({{QStringLiteral("Mail_Server"), QStringLiteral("127.0.0.1")},
                   {QStringLiteral("Mail_Port"), QString::number(freeTcpPort())},
                   {QStringLiteral("Mail_From"), QStringLiteral("pbx@example.com")},
                   {QStringLiteral("Service_Port"), QString::number(port)}});
    return port;
}

} // namespace

// Each slot builds its own data directory and collector, so no test depends on another's files or
// processes.
class TestStatus : public QObject
{
    Q_OBJECT

private slots:
    void runningCollector();
    void collectorThatEnded_data();
    void collectorThatEnded();
    void neverStartedWritesNothing();
    void notADataDirectory_data();
    void notADataDirectory();
};

void TestStatus::runningCollector()
{
    TestDataDir dir;
    const quint16 port = prepareCollector(dir);
    // Taken one second early because running_since comes back as an ISO string without
    // milliseconds and could otherwise read as earlier than the launch.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    CollectorProcess collector({QStringLiteral("--data-dir"), dir.path()});
    QVERIFY(collector.waitUntilListening());
    // Two of today's calls at 00:00:05 and 00:00:07 and a line with a comma that is no call
    // record. The later time is what last_call must show, and the third line is the one rejected.
    const QByteArray lines = todaysLine("1", QTime(0, 0, 5)) + "\r\n"
        + todaysLine("2", QTime(0, 0, 7)) + "\r\n" + "a line that holds no call, but a comma\r\n";
    QTcpSocket sender;
    sender.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(sender.waitForConnected(5000));
    sender.write(lines);
    QVERIFY(sender.waitForBytesWritten(5000));
    // The collector stores calls, writes the rejected file and spools mails on its own schedule,
    // so each is awaited with QTRY_ before the report is read.
    QTRY_COMPARE(dir.count(QStringLiteral("Calls")), 2);
    QTRY_VERIFY(QFile::exists(dir.file(QStringLiteral("Pbxtally.rejected"))));
    QTRY_COMPARE(QDir(dir.file(QStringLiteral("Pbxtally.spool.d")))
                     .entryList({QStringLiteral("*.mail")}, QDir::Files)
                     .size(),
                 2);

    Run run;
    QJsonObject status;
    // The rejected line is counted once its batch is done.
    QTRY_COMPARE((status = statusJson(dir, &run))[QLatin1String("rejected_today")].toInt(), 1);
    QCOMPARE(run.exitCode, 0);
    // Equal to statusKeys in full: the report has exactly these keys, nothing more.
    QCOMPARE(status.keys(), statusKeys);
    QCOMPARE(status[QLatin1String("collector_running")], QJsonValue(true));
    const QDateTime since
        = QDateTime::fromString(status[QLatin1String("running_since")].toString(), Qt::ISODate);
    // running_since must fall between just before the launch and now; the raw string is shown if
    // it does not.
    QVERIFY2(since >= before && since <= QDateTime::currentDateTime(),
             qPrintable(status[QLatin1String("running_since")].toString()));
    // last_call is the ISO date, a T, then the time of the later call, 00:00:07.
    QCOMPARE(status[QLatin1String("last_call")].toString(),
             QDate::currentDate().toString(Qt::ISODate) + QStringLiteral("T00:00:07"));
    QCOMPARE(status[QLatin1String("calls_today")].toInt(), 2);
    QCOMPARE(status[QLatin1String("rejected_file")].toString(),
             QDir(dir.path()).filePath(QStringLiteral("Pbxtally.rejected")));
    QCOMPARE(status[QLatin1String("mail_queue_depth")].toInt(), 2);
    // Once mails are queued, the age is a number and not null; the never-started test expects null
    // instead.
    QVERIFY(status[QLatin1String("oldest_mail_age_s")].isDouble());
    QVERIFY(status[QLatin1String("oldest_mail_age_s")].toInt() >= 0);
    // The store is SQLite, described by the path of the database file in the data directory, with
    // an empty site.
    QCOMPARE(status[QLatin1String("store")].toObject(),
             (QJsonObject {{"engine", "sqlite"},
                           {"description", QDir(dir.path()).filePath("Pbxtally.mdb")},
                           {"site", ""}}));

    // The text report prints running_since as "yyyy-MM-dd hh:mm:ss" without the T. The mail line
    // is checked only up to "the oldest queued ", since the age varies.
    const QString text = statusText(dir.path());
    for (const QString &line :
         {QStringLiteral("Collector: running since %1").arg(since.toString(u"yyyy-MM-dd hh:mm:ss")),
          QStringLiteral("Last call: %1 00:00:07").arg(QDate::currentDate().toString(Qt::ISODate)),
          QStringLiteral("Calls today: 2"),
          QStringLiteral("Lines rejected today: 1 (kept in %1)")
              .arg(QDir(dir.path()).filePath(QStringLiteral("Pbxtally.rejected"))),
          QStringLiteral("Mail queue: 2 messages, the oldest queued ")})
        QVERIFY2(text.contains(line), qPrintable(text));

    // A second collector on the same data directory would share its spool
    // and its files: it is refused while the first runs.
    CollectorProcess second({QStringLiteral("--data-dir"), dir.path()});
    // finish waits up to ten seconds for the refused program to exit and returns its merged
    // output, which must name the first collector's process id.
    const QString refused = second.finish();
    QCOMPARE(second.process.exitCode(), 1);
    QVERIFY2(refused.contains(QStringLiteral("Another collector (process %1) runs on this data "
                                             "directory")
                                  .arg(collector.process.processId())),
             qPrintable(refused));
    // The refused second start leaves the first collector still reported as running.
    QCOMPARE(statusJson(dir)[QLatin1String("collector_running")], QJsonValue(true));
}

// Each row gives the signal that ends the collector and a phrase the text report must then
// contain.
void TestStatus::collectorThatEnded_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<QString>("collectorLine");
    // SIGTERM lets the collector record its stop, so the report can give the time it stopped.
    QTest::newRow("stopped") << int(SIGTERM) << "Collector: not running; it stopped at ";
    // The kernel lets the lock of a killed process go: the file it left
    // reads as not running.
    QTest::newRow("killed") << int(SIGKILL) << "and ended without a stop: it crashed or was killed";
}

void TestStatus::collectorThatEnded()
{
    QFETCH(int, signalNumber);
    QFETCH(QString, collectorLine);
    TestDataDir dir;
    const quint16 port = prepareCollector(dir);
    {
        CollectorProcess collector({QStringLiteral("--data-dir"), dir.path()});
        QVERIFY(collector.waitUntilListening());
        QTcpSocket sender;
        sender.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(sender.waitForConnected(5000));
        sender.write(todaysLine("1", QTime(0, 0, 1))
                     + "\r\na line that holds no call, but a comma\r\n");
        QVERIFY(sender.waitForBytesWritten(5000));
        // Waiting until the rejected line is counted shows the collector has written its counts
        // before the signal arrives.
        QTRY_COMPARE(statusJson(dir)[QLatin1String("rejected_today")].toInt(), 1);
        ::kill(collector.process.processId(), signalNumber);
        // Waits for the process to exit after the signal, so the status below never sees it still
        // running.
        collector.finish();
    }
    const QJsonObject status = statusJson(dir);
    QCOMPARE(status.keys(), statusKeys);
    QCOMPARE(status[QLatin1String("collector_running")], QJsonValue(false));
    // Once the collector is not running, running_since is null rather than a stale time.
    QCOMPARE(status[QLatin1String("running_since")], QJsonValue(QJsonValue::Null));
    // The day's counts outlive the collector: one call and one rejected line, the same as before
    // the end.
    QCOMPARE(status[QLatin1String("calls_today")].toInt(), 1);
    QCOMPARE(status[QLatin1String("rejected_today")].toInt(), 1);
    const QString text = statusText(dir.path());
    QVERIFY2(text.contains(collectorLine), qPrintable(text));

    // The next start takes the file over and goes on counting today's lines.
    CollectorProcess again({QStringLiteral("--data-dir"), dir.path()});
    // A new start on the same directory runs. It keeps today's rejected count at 1 instead of
    // starting again from 0.
    QVERIFY(again.waitUntilListening());
    QCOMPARE(statusJson(dir)[QLatin1String("collector_running")], QJsonValue(true));
    QCOMPARE(statusJson(dir)[QLatin1String("rejected_today")].toInt(), 1);
}

void TestStatus::neverStartedWritesNothing()
{
    TestDataDir dir;
    // A snapshot of every file in the directory with its contents; status must only read, so the
    // same snapshot is expected afterwards.
    const QMap<QString, QByteArray> before = contents(dir.path());
    Run run;
    const QJsonObject status = statusJson(dir, &run);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(status.keys(), statusKeys);
    QCOMPARE(status[QLatin1String("collector_running")], QJsonValue(false));
    // With no collector ever run, last_call and the mail age are null, while the counts are 0.
    QCOMPARE(status[QLatin1String("last_call")], QJsonValue(QJsonValue::Null));
    QCOMPARE(status[QLatin1String("calls_today")].toInt(), 0);
    QCOMPARE(status[QLatin1String("mail_queue_depth")].toInt(), 0);
    QCOMPARE(status[QLatin1String("oldest_mail_age_s")], QJsonValue(QJsonValue::Null));
    const QString text = statusText(dir.path());
    // The report opens with this exact first line, newline included.
    QVERIFY2(text.startsWith(QLatin1String("Collector: never started in this data directory\n")),
             qPrintable(text));
    QCOMPARE(contents(dir.path()), before);
}

// The empty name points at the scratch directory itself, which exists but holds no data file;
// missing names a path that does not exist.
void TestStatus::notADataDirectory_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty directory") << ""
                                     << "is not a data directory: it holds no Pbxtally.dat";
    QTest::newRow("no such directory") << "missing"
                                       << "is not a data directory: no such directory";
}

void TestStatus::notADataDirectory()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    const QTemporaryDir scratch;
    const QString dir = scratch.filePath(name);
    // Both output forms must fail the same way: exit code 1, nothing on standard output, and the
    // reason on standard error.
    for (const bool json : {false, true}) {
        QStringList arguments {QStringLiteral("status"), QStringLiteral("--data-dir"), dir};
        if (json)
            arguments.append(QStringLiteral("--json"));
        const Run run = pbxtallyctl(arguments);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    }
    // The scratch directory is still empty afterwards, so status created neither the missing
    // directory nor any file in it.
    QCOMPARE(QDir(scratch.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());
}

QTEST_MAIN(TestStatus)

#include "tst_status.moc"
