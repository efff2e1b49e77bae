/*
 * Checks the follow-up of missed callers by feeding hand-built call records into a CallLog
 * fixture, running the analysis and comparing its unreturned and returned tables with expected
 * rows, each flattened to a pipe-joined string. Three helpers build the records the cases need: a
 * call with zero duration that is left missed, a call from an extension to a number, and a later
 * call of the caller that someone picked up. The data-driven case also checks that the summary
 * counts match the row counts of both tables. Further cases pin the median wait, and show that a
 * phone filter narrows which missed calls are followed up but not which calls count as returns.
 */
#include "analysis/resultwords.h"
#include "analysisfixture.h"

#include <QtTest>

#include <map>

namespace {

// Builds the missed calls of these cases: a call from the caller to an extension with a zero
// duration and no pick-up. The dialed extension defaults to "201", and the phone-filter case
// overrides it to tell two extensions apart.
Call missedCall(const char *id, const char *caller, const char *date, const char *time,
                const char *dialed = "201")
{
    Call call {QLatin1String(id), QLatin1String(caller)};
    // The zero duration is what leaves this call unanswered. A call-back given the same duration
    // likewise counts as no return.
    call.duration = QStringLiteral("00:00:00");
    call.date = QLatin1String(date);
    call.time = QLatin1String(time);
    call.dialed = QLatin1String(dialed);
    return call;
}

// Builds a call from an extension to a number, with "1" as the third constructor field and a
// default duration of two minutes. Passing "00:00:00" as the duration gives the case of a
// call-back that nobody answered.
Call callBack(const char *id, const char *extension, const char *number, const char *date,
              const char *time, const char *duration = "00:02:00")
{
    // The extension goes through fromUtf8 because extension texts carry accented letters, which
    // QLatin1String would read byte by byte.
    Call call {QLatin1String(id), QString::fromUtf8(extension), QStringLiteral("1")};
    call.dialed = QLatin1String(number);
    call.date = QLatin1String(date);
    call.time = QLatin1String(time);
    call.duration = QLatin1String(duration);
    return call;
}

// Builds a later call from the caller to "201" that pickUp answered. In the expected returned
// rows, the pick-up shows as the one who returned the call. With the identifier of a missed leg,
// this call withdraws that leg instead.
Call answeredFrom(const char *id, const char *caller, const char *date, const char *time,
                  const char *pickUp)
{
    Call call {QLatin1String(id), QLatin1String(caller)};
    call.date = QLatin1String(date);
    call.time = QLatin1String(time);
    call.dialed = QStringLiteral("201");
    call.pickUp = QString::fromUtf8(pickUp);
    return call;
}

// The unreturned rows as "number|missed|first|last|age".
QStringList unreturnedRows(const FollowUpResults &followUp)
{
    QStringList rows;
    // Any columns after the fifth are left out of the comparison.
    for (const QStringList &row : rowsOf(followUp.unreturned))
        rows.append(row.mid(0, 5).join(u'|'));
    return rows;
}

// The returned rows as "number|missed|first|returned|by|wait".
QStringList returnedRows(const FollowUpResults &followUp)
{
    QStringList rows;
    for (const QStringList &row : rowsOf(followUp.returned))
        rows.append(QStringList {row[0], row[1], row[2], row[5], row[6], row[7]}.join(u'|'));
    return rows;
}

} // namespace

// The follow-up of missed callers, on hand-made call logs with known answers.
class TestFollowUp : public QObject
{
    Q_OBJECT

private slots:
    void followUps_data();
    void followUps();
    void summaryCountsAndMedianWait();
    void limitedAccountSeesItsOwnPhonesOnly();
};

// Each row gives the calls, the return window in hours, and the expected rows in the helpers'
// forms. In an unreturned row, first and last are the first and last missed call, and the age runs
// from the last missed call to the latest record in the log. In a returned row, the wait runs from
// the first missed call to the return.
void TestFollowUp::followUps_data()
{
    QTest::addColumn<QList<Call>>("calls");
    QTest::addColumn<int>("windowHours");
    QTest::addColumn<QStringList>("unreturned");
    QTest::addColumn<QStringList>("returned");

    // The misses at 09:00 and 09:30 are both returned at 10:00, so the returned row counts 2 with
    // a one-hour wait from 09:00. The miss at 14:00 opens a new follow-up, unreturned, with age
    // zero because no record comes after it.
    QTest::newRow("three calls, called back after the second")
        << QList<Call> {missedCall("1", "0612345678", "2026/03/02", "09:00:00"),
                        missedCall("2", "0612345678", "2026/03/02", "09:30:00"),
                        callBack("3", "Hélène (201)", "0612345678", "2026/03/02", "10:00:00"),
                        missedCall("4", "0612345678", "2026/03/02", "14:00:00")}
        << 24 << QStringList {"0612345678|1|2026/03/02 14:00:00|2026/03/02 14:00:00|00:00:00"}
        << QStringList {"0612345678|2|2026/03/02 09:00:00|2026/03/02 10:00:00|Hélène (201)|"
                        "01:00:00"};
    // The return need not come from the extension that was dialed. A call-back to the number from
    // any extension counts.
    QTest::newRow("called back from another extension")
        << QList<Call> {missedCall("1", "0145678901", "2026/03/02", "09:00:00", "201"),
                        callBack("2", "Paul (202)", "0145678901", "2026/03/02", "09:05:00")}
        << 24 << QStringList()
        << QStringList {"0145678901|1|2026/03/02 09:00:00|2026/03/02 09:05:00|Paul (202)|"
                        "00:05:00"};
    // A later incoming call of the caller that was picked up returns the miss, and its pick-up is
    // named as the one who returned it.
    QTest::newRow("a later answered call of the caller returns")
        << QList<Call> {missedCall("1", "0145678901", "2026/03/02", "09:00:00"),
                        answeredFrom("2", "0145678901", "2026/03/02", "11:00:00", "Accueil (200)")}
        << 24 << QStringList()
        << QStringList {"0145678901|1|2026/03/02 09:00:00|2026/03/02 11:00:00|Accueil (200)|"
                        "02:00:00"};
    // The window bound is inclusive: a return exactly 24 hours after the miss still counts, and
    // its wait reads "1 day 00:00:00".
    QTest::newRow("return at the end of the window")
        << QList<Call> {missedCall("1", "0145678901", "2026/03/02", "10:00:00"),
                        callBack("2", "Paul (202)", "0145678901", "2026/03/03", "10:00:00")}
        << 24 << QStringList()
        << QStringList {"0145678901|1|2026/03/02 10:00:00|2026/03/03 10:00:00|Paul (202)|"
                        "1 day 00:00:00"};
    // One second later the miss stays unreturned. Its age of 1 day 00:00:01 runs to the late
    // call-back, because that is the last record in the log.
    QTest::newRow("return just outside the window")
        << QList<Call> {missedCall("1", "0145678901", "2026/03/02", "10:00:00"),
                        callBack("2", "Paul (202)", "0145678901", "2026/03/03", "10:00:01")}
        << 24 << QStringList {"0145678901|1|2026/03/02 10:00:00|2026/03/02 10:00:00|1 day 00:00:01"}
        << QStringList();
    // With a window of one hour, a call-back at 11:00:01 comes one second too late for the 10:00
    // miss.
    QTest::newRow("the window is the parameter's")
        << QList<Call> {missedCall("1", "0145678901", "2026/03/02", "10:00:00"),
                        callBack("2", "Paul (202)", "0145678901", "2026/03/02", "11:00:01")}
        << 1 << QStringList {"0145678901|1|2026/03/02 10:00:00|2026/03/02 10:00:00|01:00:01"}
        << QStringList();
    // The window is two hours. The call-back at 11:00 comes three hours after the first miss but
    // only 1.5 hours after the one at 09:30, so both misses are returned together. The wait still
    // counts from 08:00 and reads 03:00:00.
    QTest::newRow("the window runs from the last missed call")
        << QList<Call> {missedCall("1", "0145678901", "2026/03/02", "08:00:00"),
                        missedCall("2", "0145678901", "2026/03/02", "09:30:00"),
                        callBack("3", "Paul (202)", "0145678901", "2026/03/02", "11:00:00")}
        << 2 << QStringList()
        << QStringList {"0145678901|2|2026/03/02 08:00:00|2026/03/02 11:00:00|Paul (202)|"
                        "03:00:00"};
    // The international and national forms are matched as one caller, and the returned row keeps
    // the number in the form it was missed in.
    QTest::newRow("missed in international form, called back in national form")
        << QList<Call> {missedCall("1", "0033612345678", "2026/03/02", "09:00:00"),
                        callBack("2", "Paul (202)", "0612345678", "2026/03/02", "09:10:00")}
        << 24 << QStringList()
        << QStringList {"0033612345678|1|2026/03/02 09:00:00|2026/03/02 09:10:00|Paul (202)|"
                        "00:10:00"};
    QTest::newRow("missed in national form, answered in international form")
        << QList<Call> {missedCall("1", "0612345678", "2026/03/02", "09:00:00"),
                        answeredFrom("2", "0033612345678", "2026/03/02", "09:20:00",
                                     "Hélène (201)")}
        << 24 << QStringList()
        << QStringList {"0612345678|1|2026/03/02 09:00:00|2026/03/02 09:20:00|Hélène (201)|"
                        "00:20:00"};
    // A different country prefix is no match, so the miss stays unreturned, aged ten minutes up to
    // the unrelated call-back.
    QTest::newRow("another country's number is another caller")
        << QList<Call> {missedCall("1", "00352612345678", "2026/03/02", "09:00:00"),
                        callBack("2", "Paul (202)", "0612345678", "2026/03/02", "09:10:00")}
        << 24 << QStringList {"00352612345678|1|2026/03/02 09:00:00|2026/03/02 09:00:00|00:10:00"}
        << QStringList();
    // A call-back with zero duration is no return, so the miss stays open with an age of ten
    // minutes.
    QTest::newRow("a call-back nobody answered is no return")
        << QList<Call> {missedCall("1", "0145678901", "2026/03/02", "09:00:00"),
                        callBack("2", "Paul (202)", "0145678901", "2026/03/02", "09:10:00",
                                 "00:00:00")}
        << 24 << QStringList {"0145678901|1|2026/03/02 09:00:00|2026/03/02 09:00:00|00:10:00"}
        << QStringList();
    // Only a call after the miss can return it. The earlier call-back is ignored, and the age is
    // zero because the miss is the last record.
    QTest::newRow("a call before the missed one is no return")
        << QList<Call> {callBack("1", "Paul (202)", "0145678901", "2026/03/02", "08:00:00"),
                        missedCall("2", "0145678901", "2026/03/02", "09:00:00")}
        << 24 << QStringList {"0145678901|1|2026/03/02 09:00:00|2026/03/02 09:00:00|00:00:00"}
        << QStringList();
    // The second miss, two days later, falls outside the first miss's window and starts its own
    // follow-up. The first miss is unreturned and aged to the last record. The second is returned
    // half an hour later.
    QTest::newRow("missed again after the window: two follow-ups")
        << QList<Call> {missedCall("1", "0145678901", "2026/03/02", "09:00:00"),
                        missedCall("2", "0145678901", "2026/03/04", "09:00:00"),
                        callBack("3", "Paul (202)", "0145678901", "2026/03/04", "09:30:00")}
        << 24
        << QStringList {"0145678901|1|2026/03/02 09:00:00|2026/03/02 09:00:00|2 days 00:30:00"}
        << QStringList {"0145678901|1|2026/03/04 09:00:00|2026/03/04 09:30:00|Paul (202)|"
                        "00:30:00"};
    // A call in legs: a later record of the same call withdraws its missed
    // leg from the missed calls, and so from the follow-up.
    Call transferred {QStringLiteral("17"), QStringLiteral("Accueil (200)"), QStringLiteral("2")};
    // This record shares identifier 17 with the missed leg and comes 15 seconds after it, so it
    // stands for the next leg of the same call.
    transferred.date = QStringLiteral("2026/03/02");
    transferred.time = QStringLiteral("09:00:15");
    transferred.pickUp = QStringLiteral("Paul (202)");
    // Both records carry identifier 17, so the answered leg withdraws the missed one. Neither
    // table gets a row, and no return is recorded either.
    QTest::newRow("a missed leg answered by the next leg is no missed caller")
        << QList<Call> {missedCall("17", "0145678901", "2026/03/02", "09:00:00"),
                        answeredFrom("17", "0145678901", "2026/03/02", "09:00:20", "Paul (202)")}
        << 24 << QStringList() << QStringList();
    QTest::newRow("a missed leg followed by an internal leg is no missed caller")
        << QList<Call> {missedCall("17", "0145678901", "2026/03/02", "09:00:00"), transferred} << 24
        << QStringList() << QStringList();
    // Withdrawing leg 17 leaves the miss at 08:00, and the answered leg at 09:00:20 still returns
    // it, with a wait of 01:00:20.
    QTest::newRow("a withdrawn leg leaves the caller's earlier missed call")
        << QList<Call> {missedCall("1", "0145678901", "2026/03/02", "08:00:00"),
                        missedCall("17", "0145678901", "2026/03/02", "09:00:00"),
                        answeredFrom("17", "0145678901", "2026/03/02", "09:00:20", "Paul (202)")}
        << 24 << QStringList()
        << QStringList {"0145678901|1|2026/03/02 08:00:00|2026/03/02 09:00:20|Paul (202)|"
                        "01:00:20"};
    // The withdrawn leg at 09:00 cannot return the miss at 09:30, because the internal leg at
    // 09:00:15 comes earlier. The 09:30 miss stays unreturned with a count of 1.
    QTest::newRow("a withdrawn leg leaves the caller's later missed call")
        << QList<Call> {missedCall("17", "0145678901", "2026/03/02", "09:00:00"),
                        missedCall("2", "0145678901", "2026/03/02", "09:30:00"), transferred}
        << 24 << QStringList {"0145678901|1|2026/03/02 09:30:00|2026/03/02 09:30:00|00:00:00"}
        << QStringList();
    // A missed call with an empty caller number gives no row in either table.
    QTest::newRow("a caller without a number is not followed up")
        << QList<Call> {missedCall("1", "", "2026/03/02", "09:00:00")} << 24 << QStringList()
        << QStringList();
}

// Runs the analysis on the row's calls with marchFilter and the row's window. It then checks the
// caption row of the unreturned table, both tables, and that missedCallers equals returned plus
// unreturned.
void TestFollowUp::followUps()
{
    QFETCH(QList<Call>, calls);
    QFETCH(int, windowHours);
    CallLog log;
    log.add(calls);
    AnalysisSettings settings = defaultSettings();
    // Return_Window is in hours, as the rows with windows of 1, 2 and 24 show.
    settings.Return_Window = windowHours;
    const AnalysisResults results = log.run(marchFilter(), settings);
    // If the run fails, its error text is shown before any table is compared.
    QVERIFY2(results.succeeded(), qPrintable(results.error));
    QCOMPARE(results.followUp.unreturned.captions(), ResultWords::followUpHeader());
    QTEST(unreturnedRows(results.followUp), "unreturned");
    QTEST(returnedRows(results.followUp), "returned");
    const FollowUpSummary &summary = results.followUp.summary;
    QCOMPARE(summary.unreturned, results.followUp.unreturned.rowCount());
    QCOMPARE(summary.returned, results.followUp.returned.rowCount());
    QCOMPARE(summary.missedCallers, summary.returned + summary.unreturned);
}

// Three callers are missed at 09:00, and two of them are called back at 10:00 and 12:00. That
// gives waits of one and three hours, whose median is two hours. The second log has only an
// unreturned miss, so there are no waits and the median is absent rather than zero.
void TestFollowUp::summaryCountsAndMedianWait()
{
    CallLog log;
    log.add({missedCall("1", "0145000001", "2026/03/02", "09:00:00"),
             missedCall("2", "0145000002", "2026/03/02", "09:00:00"),
             missedCall("3", "0145000003", "2026/03/02", "09:00:00"),
             callBack("4", "Paul (202)", "0145000001", "2026/03/02", "10:00:00"),
             callBack("5", "Paul (202)", "0145000002", "2026/03/02", "12:00:00")});
    const AnalysisResults results = log.run();
    const FollowUpSummary &summary = results.followUp.summary;
    QCOMPARE(summary.missedCallers, 3);
    QCOMPARE(summary.returned, 2);
    QCOMPARE(summary.unreturned, 1);
    // Waits of one and three hours.
    QCOMPARE(summary.medianWaitSeconds, std::optional<qint64>(2 * 3600));

    CallLog none;
    none.add({missedCall("1", "0145000001", "2026/03/02", "09:00:00")});
    QCOMPARE(none.run().followUp.summary.medianWaitSeconds, std::nullopt);
}

// Only extension 201 is selected, so the miss on 202 drops out of the follow-up entirely. The miss
// on 201 is still returned by the call-back from 202, because the selection applies to the missed
// calls, not to the returns.
void TestFollowUp::limitedAccountSeesItsOwnPhonesOnly()
{
    CallLog log;
    log.add({missedCall("1", "0145000001", "2026/03/02", "09:00:00", "201"),
             missedCall("2", "0145000002", "2026/03/02", "09:00:00", "202"),
             // Returned from a phone the account does not own: still a return.
             callBack("3", "Paul (202)", "0145000001", "2026/03/02", "09:30:00")});
    ReportFilter filter = marchFilter();
    filter.phones = PhoneSelection::Single;
    filter.phonePatterns = QStringLiteral("201");
    const AnalysisResults results = log.run(filter);
    QCOMPARE(unreturnedRows(results.followUp), QStringList());
    QCOMPARE(returnedRows(results.followUp),
             QStringList {"0145000001|1|2026/03/02 09:00:00|2026/03/02 09:30:00|Paul (202)|"
                          "00:30:00"});
}

// Hands the test object to a runner as a QObject, which the caller then owns.
std::unique_ptr<QObject> newTestFollowUp()
{
    return std::make_unique<TestFollowUp>();
}

#include "tst_followup.moc"
