#include "collector/nocallwatch.h"
#include "collectorfixture.h"

#include <QtTest>

namespace {

// Minutes of the no-call alert, shortened for the collector under test.
constexpr int testMinuteMs = 250;
constexpr int alertMinutes = 2;

const QDate monday(2026, 12, 7);

QDateTime at(int dayOffset, const QString &time)
{
    return QDateTime(monday.addDays(dayOffset), QTime::fromString(time, u"hh:mm"));
}

BusinessHours hours(const QString &from, const QString &to, const QString &days)
{
    QStringList problems;
    const std::optional<BusinessHours> parsed = BusinessHours::parse(from, to, days, problems);
    if (!parsed)
        qFatal("unusable hours: %s", qPrintable(problems.join(u' ')));
    return *parsed;
}

QStringList subjects(SmtpSink &sink)
{
    QStringList found;
    for (const QVariantMap &message : sink.messages())
        found.append(message.value(QStringLiteral("subject")).toString());
    return found;
}

// The environment of a collector whose minute lasts testMinuteMs, for as
// long as the object lives.
struct ShortMinutes
{
    ShortMinutes() { qputenv("PBXTALLY_NO_CALL_MINUTE_MS", QByteArray::number(testMinuteMs)); }
    ~ShortMinutes() { qunsetenv("PBXTALLY_NO_CALL_MINUTE_MS"); }
};

// A collector that mails the no-call alert to the sink within the given days.
std::unique_ptr<Collector> watchingCollector(SmtpSink &sink, const QString &days)
{
    const ShortMinutes minutes;
    return std::make_unique<Collector>([&](TestDataDir &dir) {
        dir.setParams({{QStringLiteral("Mail_Server"), QStringLiteral("127.0.0.1")},
                       {QStringLiteral("Mail_Port"), QString::number(sink.port())},
                       {QStringLiteral("Mail_From"), QStringLiteral("pbx@example.com")},
                       {QStringLiteral("Mail_To"), QStringLiteral("admin@example.com")},
                       {QStringLiteral("No_Call_Alert_Minutes"), alertMinutes},
                       {QStringLiteral("Business_Hours_From"), QStringLiteral("00:00")},
                       {QStringLiteral("Business_Hours_To"), QStringLiteral("24:00")},
                       {QStringLiteral("Business_Days"), days}});
    });
}

// Long enough for several alerts, had the first not been the only one.
void waitSeveralAlertTimes()
{
    QTest::qWait(4 * alertMinutes * testMinuteMs + 500);
}

const QString silenceSubject = QStringLiteral("No call record for %1 minutes").arg(alertMinutes);

} // namespace

class TestNoCallAlert : public QObject
{
    Q_OBJECT

private slots:
    void businessTime_data();
    void businessTime();
    void unusableHours_data();
    void unusableHours();
    void watchTellsEachChangeOnce();
    void silenceMailsOnceAndRecordsAgainOnce();
    void restartKeepsTheAlert();
    void nothingOutsideBusinessHours();
};

void TestNoCallAlert::businessTime_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<int>("minutes");

    QTest::newRow("within one day") << "08:00"
                                    << "18:00"
                                    << "12345" << at(0, "09:00") << at(0, "09:30") << 30;
    QTest::newRow("from before opening") << "08:00"
                                         << "18:00"
                                         << "12345" << at(0, "06:00") << at(0, "08:20") << 20;
    QTest::newRow("over the night") << "08:00"
                                    << "18:00"
                                    << "12345" << at(0, "17:50") << at(1, "08:10") << 20;
    // Friday evening to Monday morning: the weekend does not count.
    QTest::newRow("over the weekend") << "08:00"
                                      << "18:00"
                                      << "12345" << at(4, "17:30") << at(7, "08:15") << 45;
    QTest::newRow("a day off") << "08:00"
                               << "18:00"
                               << "1235" << at(3, "07:00") << at(3, "20:00") << 0;
    QTest::newRow("to midnight, every day") << "00:00"
                                            << "24:00"
                                            << "1234567" << at(5, "23:00") << at(6, "01:00") << 120;
    QTest::newRow("end before start") << "08:00"
                                      << "18:00"
                                      << "12345" << at(0, "10:00") << at(0, "09:00") << 0;
}

void TestNoCallAlert::businessTime()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, days);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(int, minutes);
    QCOMPARE(hours(from, to, days).msecsBetween(start, end), qint64(minutes) * 60000);
}

void TestNoCallAlert::unusableHours_data()
{
    QTest::addColumn<QVariantHash>("values");
    QTest::addColumn<QString>("named");
    QTest::newRow("hour 25") << QVariantHash {{"from", "25:00"}} << "Business hours from";
    QTest::newRow("not a time") << QVariantHash {{"from", "8h"}} << "Business hours from";
    QTest::newRow("24:00 only ends a day")
        << QVariantHash {{"from", "24:00"}} << "Business hours from";
    QTest::newRow("minute 60") << QVariantHash {{"to", "17:60"}} << "Business hours to";
    QTest::newRow("ends before it begins") << QVariantHash {{"from", "18:00"}, {"to", "08:00"}}
                                           << "Business hours to: 08:00 is not later than 18:00";
    QTest::newRow("day 8") << QVariantHash {{"days", "128"}} << "Business days";
    QTest::newRow("names, not digits") << QVariantHash {{"days", "Mon-Fri"}} << "Business days";
    QTest::newRow("no day") << QVariantHash {{"days", ""}} << "Business days";
    QTest::newRow("alert without a recipient")
        << QVariantHash {{"minutes", 30}, {"mailTo", ""}} << "No-call alert";
    QTest::newRow("minutes below 0") << QVariantHash {{"minutes", -1}} << "No-call alert";
    QTest::newRow("more than a week") << QVariantHash {{"minutes", 10081}} << "No-call alert";
}

// The collector and the parameters dialog refuse the same values.
void TestNoCallAlert::unusableHours()
{
    QFETCH(QVariantHash, values);
    QFETCH(QString, named);
    Params params;
    params.Mail_Server = QStringLiteral("127.0.0.1");
    params.Mail_To = values.value(QStringLiteral("mailTo"), "admin@example.com").toString();
    params.No_Call_Alert_Minutes = values.value(QStringLiteral("minutes"), 30).toInt();
    params.Business_Hours_From = values.value(QStringLiteral("from"), "08:00").toString();
    params.Business_Hours_To = values.value(QStringLiteral("to"), "18:00").toString();
    params.Business_Days = values.value(QStringLiteral("days"), "12345").toString();
    const QStringList problems = params.noCallAlertProblems();
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems.constFirst().startsWith(named), qPrintable(problems.constFirst()));
}

void TestNoCallAlert::watchTellsEachChangeOnce()
{
    using Event = NoCallWatch::Event;
    NoCallWatch watch;
    watch.useSettings(30, hours("08:00", "18:00", "12345"));
    watch.resume({}, {}, at(0, "07:00"));
    QCOMPARE(watch.check(at(0, "08:29")), Event::None);
    QCOMPARE(watch.check(at(0, "08:30")), Event::Silence);
    QCOMPARE(watch.check(at(0, "12:00")), Event::None);
    QCOMPARE(watch.recordsStored(at(0, "12:01")), Event::RecordsAgain);
    QCOMPARE(watch.recordsStored(at(0, "17:32")), Event::None);
    // Silence again from the last record: 28 minutes before the close, 2 after.
    QCOMPARE(watch.check(at(0, "17:59")), Event::None);
    QCOMPARE(watch.check(at(1, "08:01")), Event::None);
    QCOMPARE(watch.check(at(1, "08:02")), Event::Silence);

    // A restart during the silence sends nothing more, and the records that
    // end it are told.
    NoCallWatch restarted;
    restarted.useSettings(30, hours("08:00", "18:00", "12345"));
    restarted.resume(watch.lastRecord(), watch.alerted(), at(1, "10:00"));
    QCOMPARE(restarted.check(at(1, "17:00")), Event::None);
    QCOMPARE(restarted.recordsStored(at(1, "17:30")), Event::RecordsAgain);

    // A restart counts the silence from the start, not from the last record.
    NoCallWatch started;
    started.useSettings(30, hours("08:00", "18:00", "12345"));
    started.resume(at(0, "09:00"), {}, at(1, "09:00"));
    QCOMPARE(started.check(at(1, "09:29")), Event::None);
    QCOMPARE(started.check(at(1, "09:30")), Event::Silence);
    // Switched off, the alert is forgotten: nothing when records come back.
    started.useSettings(0, hours("08:00", "18:00", "12345"));
    QCOMPARE(started.recordsStored(at(1, "10:00")), Event::None);
    QCOMPARE(started.check(at(2, "17:00")), Event::None);
}

void TestNoCallAlert::silenceMailsOnceAndRecordsAgainOnce()
{
    SmtpSink sink;
    const std::unique_ptr<Collector> collector = watchingCollector(sink, "1234567");
    QTRY_COMPARE(subjects(sink), QStringList {silenceSubject});
    waitSeveralAlertTimes();
    QCOMPARE(subjects(sink), QStringList {silenceSubject});
    const QList<QVariantMap> messages = sink.messages();
    QCOMPARE(messages.constFirst().value(QStringLiteral("rcpt_tos")).toStringList(),
             QStringList {"admin@example.com"});

    collector->send(incomingLine("1") + "\r\n");
    // A second silence is told again, after the records that ended the first.
    QTRY_VERIFY(subjects(sink).size() >= 3);
    QVERIFY2(subjects(sink).at(1).startsWith(QLatin1String("Call records arrive again after ")),
             qPrintable(subjects(sink).at(1)));
    QCOMPARE(subjects(sink).at(2), silenceSubject);
}

void TestNoCallAlert::restartKeepsTheAlert()
{
    SmtpSink sink;
    std::unique_ptr<Collector> collector = watchingCollector(sink, "1234567");
    QTRY_COMPARE(subjects(sink), QStringList {silenceSubject});
    collector->service->ServiceStop();
    {
        const ShortMinutes minutes;
        collector->service = std::make_unique<TPbxtally>(
            DataLocation(ProgramRole::Collector, collector->dir.path()));
    }
    collector->service->open();
    collector->service->ServiceStart();
    waitSeveralAlertTimes();
    QCOMPARE(subjects(sink), QStringList {silenceSubject});
    collector->send(incomingLine("1") + "\r\n");
    // Then a new silence may follow at once.
    QTRY_VERIFY(subjects(sink).size() >= 2);
    QVERIFY2(subjects(sink).at(1).startsWith(QLatin1String("Call records arrive again after ")),
             qPrintable(subjects(sink).at(1)));
}

void TestNoCallAlert::nothingOutsideBusinessHours()
{
    SmtpSink sink;
    // Business only two days from now: the test is over long before.
    const QString day = QString::number(QDate::currentDate().addDays(2).dayOfWeek());
    const std::unique_ptr<Collector> collector = watchingCollector(sink, day);
    waitSeveralAlertTimes();
    collector->send(incomingLine("1") + "\r\n");
    QTRY_COMPARE(collector->calls(), 1);
    waitSeveralAlertTimes();
    QCOMPARE(subjects(sink), QStringList());
}

std::unique_ptr<QObject> newTestNoCallAlert()
{
    return std::make_unique<TestNoCallAlert>();
}

#include "tst_nocallalert.moc"
