/*
 * Runs the analysis end to end on call logs built through the fixture's CallLog, and checks the
 * resulting grids, charts, texts and panel heights. Most tests add Call records, run the log with
 * a ReportFilter and AnalysisSettings (or the fixture's defaults), then compare grid cells as
 * formatted strings. Because those strings depend on the locale, init sets the default locale
 * before each test. The failure tests check how a bad record, a failing query, a bad count setting
 * or a cancel ends the run, and which grids it then hides.
 */
#include "analysis/analysisrun.h"
#include "analysis/detailscolumns.h"
#include "analysis/resulttexts.h"
#include "analysis/sectionheights.h"
#include "analysisfixture.h"
#include "shared/database.h"

#include <QtTest>

#include <memory>

namespace {

// Callers in the order of their first call, each with the given number of calls.
QStringList callerList(const QStringList &callers, const QList<int> &calls)
{
    // Repeats each caller back to back as many times as its count says: for example callers
    // {"x","y","z"} with counts {1,2,1} give x, y, y, z. The counts list must hold at least one
    // entry per caller, because it is indexed by the caller's position.
    QStringList order;
    for (qsizetype i = 0; i < callers.size(); ++i) {
        // A count of zero or less adds nothing for that caller.
        for (int n = 0; n < calls[i]; ++n)
            order.append(callers[i]);
    }
    return order;
}

} // namespace

// Report runs on real call log files: every table, series and failure.
class TestAnalysisRun : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and restores UK English, so percentages such as "33.33 %" and short
    // dates such as "02/03/2026" come out as expected. It also undoes the German locale that
    // hourAndDayCharts sets at its end.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void emptyPeriod();
    void statistics_data();
    void statistics();
    void recordsCountInStoredOrder();
    void filterSelectsRecords_data();
    void filterSelectsRecords();
    void topCallers_data();
    void topCallers();
    void countries_data();
    void countries();
    void missedCalls_data();
    void missedCalls();
    void hourAndDayCharts();
    void siteSelectsItsCalls_data();
    void siteSelectsItsCalls();
    void daySeriesSpanTheDaysHoldingCalls_data();
    void daySeriesSpanTheDaysHoldingCalls();
    void longestCalls_data();
    void longestCalls();
    void badRecordStopsTheRun_data();
    void badRecordStopsTheRun();
    void failingQueryReportsTheDatabaseMessage();
    void cancelledRunStopsBetweenBatches();
    void badCountSettingStopsTheRunAtItsStep_data();
    void badCountSettingStopsTheRunAtItsStep();
};

void TestAnalysisRun::emptyPeriod()
{
    // A single call outside the one-day April period must leave every total at zero, without an
    // error.
    CallLog log;
    log.add({{QStringLiteral("1"), QStringLiteral("101")}});
    ReportFilter filter = marchFilter();
    // Narrowing the period to 1 April selects nothing, because the added call does not carry that
    // date.
    filter.dateFrom = filter.dateTo = QDate(2026, 4, 1);
    const AnalysisResults results = log.run(filter);
    QVERIFY(results.succeeded());
    QCOMPARE(ResultTexts::records(*results.records),
             QStringLiteral("0 calls  (0 Incoming / 0 Outgoing / 0 Internal)  -  Total duration: "
                            "00:00:00  -  Average seconds of rings: 0 seconds"));
    QCOMPARE(ResultTexts::details(results.detailsListed), QStringLiteral("Calls details: (0)"));
    QCOMPARE(ResultTexts::missed(results.missedListed), QStringLiteral("Missed incoming calls:"));
    // An empty result still gives each of these grids one row whose first cell is empty, rather
    // than no rows at all.
    for (const ResultGrid which : {ResultGrid::Details, ResultGrid::IntlOutgoingCountries,
                                   ResultGrid::IntlIncomingCountries, ResultGrid::Missed}) {
        const GridTable &grid = results.grid(which);
        QVERIFY2(grid.rowCount() == 1 && grid.isTextEmpty(0, 0), qPrintable(resultGridName(which)));
    }
    // The statistics grid keeps its four rows when nothing matched: count 0, share "-", duration
    // 00:00:00 and rings 0.
    QCOMPARE(column(results.HG_Stats, 1), QStringList(4, QStringLiteral("0")));
    QCOMPARE(column(results.HG_Stats, 2), QStringList(4, QStringLiteral("-")));
    QCOMPARE(column(results.HG_Stats, 3), QStringList(4, QStringLiteral("00:00:00")));
    QCOMPARE(column(results.HG_Stats, 4), QStringList(4, QStringLiteral("0")));
    QCOMPARE(column(results.HG_Intl_Calls, 2), QStringList(3, QStringLiteral("-")));
    QCOMPARE(results.Chart_Stats.slices.size(), 3);
    for (const PieSlice &slice : results.Chart_Stats.slices)
        QCOMPARE(slice.value, 0);
    // With no outgoing calls, the top-callers grid holds only the "Others..." row, and its share
    // cell is empty rather than "0.00 %".
    QCOMPARE(rowsOf(results.HG_Top_Outgoing_Callers),
             QList<QStringList>({{QStringLiteral("Others..."), QStringLiteral("0"), QString(),
                                  QStringLiteral("00:00:00")}}));
    QCOMPARE(results.Chart_Top_Outgoing_Callers.slices.size(), 1);
    QVERIFY(results.Chart_Intl_Outgoing_Countries.slices.isEmpty());
    // One row gives (1 + 1) * 21 + 42 = 84, which is the same rule that missedCalls checks for
    // larger grids.
    QCOMPARE(SectionHeights::missedPanel(results.HG_Missed.rowCount()), 2 * 21 + 42);
    // Nothing failed, so no grid is hidden.
    QVERIFY(!results.hiddenGrids);
}

void TestAnalysisRun::statistics_data()
{
    QTest::addColumn<QList<Call>>("calls");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("expected");
    // One incoming call (default direction), one with direction "1" and one with direction "2",
    // each lasting the default one minute.
    const QList<Call> oneEach
        = {{QStringLiteral("1"), QStringLiteral("0145")},
           {QStringLiteral("2"), QStringLiteral("Sales (205)"), QStringLiteral("1")},
           {QStringLiteral("3"), QStringLiteral("205"), QStringLiteral("2")}};
    // One call out of three gives 33.33 %. Its rings column shows the default 3.
    QTest::newRow("a third each") << oneEach << 0
                                  << QStringList({QStringLiteral("Incoming"), QStringLiteral("1"),
                                                  QStringLiteral("33.33 %"),
                                                  QStringLiteral("00:01:00"), QStringLiteral("3")});
    // The Total row prints its share as "100 %", without the decimals that the direction rows use.
    QTest::newRow("total") << oneEach << 3
                           << QStringList({QStringLiteral("Total"), QStringLiteral("3"),
                                           QStringLiteral("100 %"), QStringLiteral("00:03:00"),
                                           QStringLiteral("3")});
    Call two {QStringLiteral("1"), QStringLiteral("0145")};
    two.rings = QStringLiteral("2");
    Call three {QStringLiteral("2"), QStringLiteral("0146")};
    three.rings = QStringLiteral("3");
    Call four {QStringLiteral("3"), QStringLiteral("0147")};
    four.rings = QStringLiteral("4");
    // Rings 2 and 3 average to 2.5, which is shown as 2. Together with the next row, whose 3.5 is
    // shown as 4, this shows that halves round to the even neighbour.
    QTest::newRow("2.5 rings give 2")
        << QList<Call> {two, three} << 0
        << QStringList({QStringLiteral("Incoming"), QStringLiteral("2"), QStringLiteral("100.00 %"),
                        QStringLiteral("00:02:00"), QStringLiteral("2")});
    QTest::newRow("3.5 rings give 4")
        << QList<Call> {three, four} << 0
        << QStringList({QStringLiteral("Incoming"), QStringLiteral("2"), QStringLiteral("100.00 %"),
                        QStringLiteral("00:02:00"), QStringLiteral("4")});
    Call longer {QStringLiteral("1"), QStringLiteral("0145")};
    longer.duration = QStringLiteral("20:00:00");
    Call shorter {QStringLiteral("2"), QStringLiteral("0145")};
    shorter.duration = QStringLiteral("05:00:00");
    // 20:00:00 plus 05:00:00 is 25 hours, which the duration column shows as "1 day 01:00:00"
    // rather than "25:00:00".
    QTest::newRow("25 hours") << QList<Call> {longer, shorter} << 0
                              << QStringList({QStringLiteral("Incoming"), QStringLiteral("2"),
                                              QStringLiteral("100.00 %"),
                                              QStringLiteral("1 day 01:00:00"),
                                              QStringLiteral("3")});
}

// Runs the default filter on the rows' calls. It checks the chosen statistics row, the details
// header count and the details row count, which must match the number of calls added.
void TestAnalysisRun::statistics()
{
    QFETCH(QList<Call>, calls);
    QFETCH(int, row);
    QFETCH(QStringList, expected);
    CallLog log;
    log.add(calls);
    const AnalysisResults results = log.run();
    QVERIFY2(results.succeeded(), qPrintable(results.error));
    QCOMPARE(results.HG_Stats.rowTexts(row), expected);
    QCOMPARE(ResultTexts::details(results.detailsListed),
             QStringLiteral("Calls details: (%1)").arg(calls.size()));
    QCOMPARE(results.HG_Details.rowCount(), calls.size());
}

void TestAnalysisRun::recordsCountInStoredOrder()
{
    // The dates are added out of order (20, 2 and 10 March) to show that the details follow
    // storage order, not date order.
    CallLog log;
    Call late {QStringLiteral("1"), QStringLiteral("0145")};
    late.date = QStringLiteral("2026/03/20");
    Call early {QStringLiteral("2"), QStringLiteral("0145")};
    early.date = QStringLiteral("2026/03/02");
    Call out {QStringLiteral("3"), QStringLiteral("Sales (205)"), QStringLiteral("1")};
    out.date = QStringLiteral("2026/03/10");
    log.add({late, early, out});
    const AnalysisResults results = log.run();
    // The identifiers come back as 1, 2, 3, the order in which the calls were added.
    QCOMPARE(column(results.HG_Details, 0),
             QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    QCOMPARE(results.HG_Details.text(2, 4), QStringLiteral("Outgoing"));
    // The summary adds up to two incoming calls and one outgoing call, three default minutes, and
    // an average of 3 rings.
    QCOMPARE(ResultTexts::records(*results.records),
             QStringLiteral("3 calls  (2 Incoming / 1 Outgoing / 0 Internal)  -  Total duration: "
                            "00:03:00  -  Average seconds of rings: 3 seconds"));
}

void TestAnalysisRun::filterSelectsRecords_data()
{
    QTest::addColumn<ReportFilter>("filter");
    QTest::addColumn<bool>("showZeroRings");
    QTest::addColumn<QStringList>("ids");
    ReportFilter filter = marchFilter();
    // With zero-ring calls shown, all six calls fall inside March and every direction is on.
    QTest::newRow("all") << filter << true << QStringList({"1", "2", "3", "4", "5", "6"});
    // Only call 4 drops out: it has 0 rings and a zero duration. Call 5 also has 0 rings but keeps
    // its default duration, so it stays.
    QTest::newRow("without unanswered calls of 0 rings")
        << filter << false << QStringList({"1", "2", "3", "5", "6"});
    ReportFilter oneDay = filter;
    oneDay.dateFrom = oneDay.dateTo = QDate(2026, 3, 2);
    // Only call 2 is dated 2 March, so a one-day period on that date lists only it.
    QTest::newRow("one day") << oneDay << true << QStringList({"2"});
    ReportFilter noDirection = filter;
    // With all three directions switched off, nothing is listed, and the run still succeeds.
    noDirection.incoming = noDirection.outgoing = noDirection.internal = false;
    QTest::newRow("no direction") << noDirection << true << QStringList();
    ReportFilter outgoing = filter;
    outgoing.incoming = outgoing.internal = false;
    QTest::newRow("outgoing only") << outgoing << true << QStringList({"2", "6"});
    ReportFilter single = filter;
    // Here the star acts as a wildcard: "*(205)" matches the caller "Sales (205)" of call 2.
    // longestCalls expects the opposite for its phone list.
    single.phones = PhoneSelection::Single;
    single.phonePatterns = QStringLiteral("*(205)");
    QTest::newRow("single, caller") << single << true << QStringList({"2"});
    // The items are comma separated. "201" matches call 3's caller. "0612*" matches call 4's
    // caller and call 6's dialed number, so both caller and dialed are tried.
    single.phonePatterns = QStringLiteral("201,0612*");
    QTest::newRow("single, caller or dialed") << single << true << QStringList({"3", "4", "6"});
    // An empty pattern with the Single selection lists no call at all, rather than every call.
    single.phonePatterns = QString();
    QTest::newRow("single, empty") << single << true << QStringList();
    ReportFilter range = filter;
    // Only the lower bound is set. The expected identifiers are what the range selection is
    // asserted to produce for these calls.
    range.phones = PhoneSelection::Range;
    range.phoneFrom = QStringLiteral("200");
    QTest::newRow("range from 200") << range << true << QStringList({"2", "3", "5", "6"});
}

void TestAnalysisRun::filterSelectsRecords()
{
    QFETCH(ReportFilter, filter);
    QFETCH(bool, showZeroRings);
    QFETCH(QStringList, ids);
    // Six calls cover the three directions, a zero-ring unanswered call, a zero-ring answered call
    // and an outgoing call to a dialed number starting with 0612.
    CallLog log;
    Call in {QStringLiteral("1"), QStringLiteral("0145")};
    Call out {QStringLiteral("2"), QStringLiteral("Sales (205)"), QStringLiteral("1")};
    out.date = QStringLiteral("2026/03/02");
    out.dialed = QStringLiteral("0145");
    Call internal {QStringLiteral("3"), QStringLiteral("201"), QStringLiteral("2")};
    internal.dialed = QStringLiteral("202");
    Call zeroRings {QStringLiteral("4"), QStringLiteral("0612345678")};
    zeroRings.rings = QStringLiteral("0");
    zeroRings.duration = QStringLiteral("00:00:00");
    Call zeroRingsAnswered {QStringLiteral("5"), QStringLiteral("3")};
    zeroRingsAnswered.rings = QStringLiteral("0");
    Call outToMobile {QStringLiteral("6"), QStringLiteral("Sales (101)"), QStringLiteral("1")};
    outToMobile.dialed = QStringLiteral("0612000000");
    log.add({in, out, internal, zeroRings, zeroRingsAnswered, outToMobile});
    AnalysisSettings settings = defaultSettings();
    settings.Show_0_Rings = showZeroRings;
    const AnalysisResults results = log.run(filter, settings);
    QVERIFY2(results.succeeded(), qPrintable(results.error));
    // An empty grid keeps one blank row (see emptyPeriod). Removing the empty texts lets the "list
    // nothing" rows compare against an empty list.
    QStringList listed = column(results.HG_Details, 0);
    listed.removeAll(QString());
    QCOMPARE(listed, ids);
}

void TestAnalysisRun::topCallers_data()
{
    QTest::addColumn<QStringList>("callers");
    QTest::addColumn<QString>("topCallers");
    QTest::addColumn<QList<QStringList>>("expected");
    // Builds a grid row from its caller, count, share and duration cells.
    const auto row
        = [](const char *caller, const char *calls, const char *percent, const char *duration) {
              return QStringList({QLatin1String(caller), QLatin1String(calls),
                                  QLatin1String(percent), QLatin1String(duration)});
          };
    // A and C have three calls each, B and D five each, for 16 in all: 5 / 16 = 31.25 % and 3 / 16
    // = 18.75 %.
    const QStringList abcd = callerList({"A", "B", "C", "D"}, {3, 5, 3, 5});
    // The expected order among tied callers is exactly as this row gives it: B before D, then C
    // before A.
    QTest::newRow("ties: B, D, C, A")
        << abcd << "5"
        << QList<QStringList>(
               {row("B", "5", "31.25 %", "00:05:00"), row("D", "5", "31.25 %", "00:05:00"),
                row("C", "3", "18.75 %", "00:03:00"), row("A", "3", "18.75 %", "00:03:00"),
                row("Others...", "0", "0.00 %", "00:00:00")});
    // 36 calls in all, so a1's 8 calls are 22.22 %.
    const QStringList eight
        = callerList({"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8"}, {8, 7, 6, 5, 4, 3, 2, 1});
    // Past the top five, the callers a6 to a8 (3 + 2 + 1 = 6 calls, 6 minutes) fold into
    // "Others...", which is 6 / 36 = 16.67 %.
    QTest::newRow("cut to five") << eight << "5"
                                 << QList<QStringList>(
                                        {row("a1", "8", "22.22 %", "00:08:00"),
                                         row("a2", "7", "19.44 %", "00:07:00"),
                                         row("a3", "6", "16.67 %", "00:06:00"),
                                         row("a4", "5", "13.89 %", "00:05:00"),
                                         row("a5", "4", "11.11 %", "00:04:00"),
                                         row("Others...", "6", "16.67 %", "00:06:00")});
    // Fewer callers than the limit still end with an "Others..." row holding zero.
    QTest::newRow("fewer than five")
        << callerList({"x", "y", "z"}, {1, 2, 1}) << "5"
        << QList<QStringList>(
               {row("y", "2", "50.00 %", "00:02:00"), row("x", "1", "25.00 %", "00:01:00"),
                row("z", "1", "25.00 %", "00:01:00"), row("Others...", "0", "0.00 %", "00:00:00")});
    // A limit of "0" is read as no limit, so all eight callers are listed, followed by an empty
    // "Others..." row.
    QTest::newRow("zero keeps every caller")
        << eight << "0"
        << QList<QStringList>(
               {row("a1", "8", "22.22 %", "00:08:00"), row("a2", "7", "19.44 %", "00:07:00"),
                row("a3", "6", "16.67 %", "00:06:00"), row("a4", "5", "13.89 %", "00:05:00"),
                row("a5", "4", "11.11 %", "00:04:00"), row("a6", "3", "8.33 %", "00:03:00"),
                row("a7", "2", "5.56 %", "00:02:00"), row("a8", "1", "2.78 %", "00:01:00"),
                row("Others...", "0", "0.00 %", "00:00:00")});
    // Callers differing only in letter case count as one, listed under the first spelling,
    // "Sales".
    QTest::newRow("letter case joins callers")
        << QStringList({"Sales", "SALES", "sales"}) << "5"
        << QList<QStringList>({row("Sales", "3", "100.00 %", "00:03:00"),
                               row("Others...", "0", "0.00 %", "00:00:00")});
    // Two calls with an empty caller each get a row of their own instead of being merged.
    QTest::newRow("empty callers stay apart")
        << QStringList({"", ""}) << "5"
        << QList<QStringList>({row("", "1", "50.00 %", "00:01:00"),
                               row("", "1", "50.00 %", "00:01:00"),
                               row("Others...", "0", "0.00 %", "00:00:00")});
}

// Each caller becomes an incoming call numbered from 1 by list position. The test checks the grid,
// the pie chart and the panel height against the same expected rows.
void TestAnalysisRun::topCallers()
{
    QFETCH(QStringList, callers);
    QFETCH(QString, topCallers);
    QFETCH(QList<QStringList>, expected);
    CallLog log;
    QList<Call> calls;
    // The identifier is taken before the append, so the calls are numbered 1, 2, 3 and so on.
    for (const QString &caller : callers)
        calls.append({QString::number(calls.size() + 1), caller});
    log.add(calls);
    AnalysisSettings settings = defaultSettings();
    settings.Top_Callers = topCallers;
    const AnalysisResults results = log.run(marchFilter(), settings);
    QVERIFY2(results.succeeded(), qPrintable(results.error));
    QCOMPARE(rowsOf(results.HG_Top_Incoming_Callers), expected);
    QCOMPARE(results.Chart_Top_Incoming_Callers.slices.size(), expected.size());
    // "Others..." is always the chart's last slice, even when it holds zero.
    QCOMPARE(results.Chart_Top_Incoming_Callers.slices.last().label, QStringLiteral("Others..."));
    // The panel grows by 21 per grid row, plus one extra 21 and a fixed 160. For the five-row
    // "fewer than five" grid that is 6 * 21 + 160 = 286.
    QCOMPARE(SectionHeights::topCallersPanel(results.HG_Top_Incoming_Callers.rowCount()),
             int(expected.size() + 1) * 21 + 160);
}

void TestAnalysisRun::countries_data()
{
    QTest::addColumn<bool>("showLocal");
    QTest::addColumn<QList<QStringList>>("outgoing");
    QTest::addColumn<QList<QStringList>>("incoming");
    // Five outgoing calls in all. The 29:59:00 call and one 00:01:00 call share a row: 2 / 5 =
    // 40.00 % and 1 day 06:00:00.
    QTest::newRow("local country shown")
        << true
        << QList<QStringList>({{"France", "2", "40.00 %", "1 day 06:00:00"},
                               {"United States", "2", "40.00 %", "00:02:00"}})
        << QList<QStringList>({{"France", "1", "50.00 %", "00:01:00"},
                               {"Luxembourg", "1", "50.00 %", "00:01:00"}});
    // With the local country off, that row keeps only the 29:59:00 call, and the shares are taken
    // over 4 calls (1 / 4 = 25.00 %, 2 / 4 = 50.00 %). On the incoming side one call remains, at
    // 100.00 %.
    QTest::newRow("international only")
        << false
        << QList<QStringList>({{"France", "1", "25.00 %", "1 day 05:59:00"},
                               {"United States", "2", "50.00 %", "00:02:00"}})
        << QList<QStringList>({{"Luxembourg", "1", "100.00 %", "00:01:00"}});
}

void TestAnalysisRun::countries()
{
    QFETCH(bool, showLocal);
    QFETCH(QList<QStringList>, outgoing);
    QFETCH(QList<QStringList>, incoming);
    CallLog log;
    // Builds an outgoing call from the extension "Sales (205)" with the given identifier, dialed
    // number and duration.
    const auto out = [](const char *id, const char *dialed, const char *duration) {
        Call call {QLatin1String(id), QStringLiteral("Sales (205)"), QStringLiteral("1"),
                   QLatin1String(duration)};
        call.dialed = QLatin1String(dialed);
        return call;
    };
    // Calls 6 and 7 are incoming: call 6 has an empty caller and call 7 a number starting with 00.
    log.add({out("1", "0033123", "29:59:00"),
             out("2", "0612345", "00:01:00"),
             out("3", "001242123", "00:01:00"),
             out("4", "001555", "00:01:00"),
             out("5", "00999", "00:01:00"),
             {QStringLiteral("6"), QString()},
             {QStringLiteral("7"), QStringLiteral("00352661")}});
    AnalysisSettings settings = defaultSettings();
    settings.Show_Local_Country = showLocal;
    const AnalysisResults results = log.run(marchFilter(), settings);
    QVERIFY2(results.succeeded(), qPrintable(results.error));
    QCOMPARE(rowsOf(results.HG_Intl_Outgoing_Countries), outgoing);
    QCOMPARE(rowsOf(results.HG_Intl_Incoming_Countries), incoming);
    // The countries grid is 21 per row, plus one more 21, plus 8. For example, two rows give 3 *
    // 21 + 8 = 71.
    QCOMPARE(SectionHeights::countriesGrid(results.HG_Intl_Outgoing_Countries.rowCount()),
             int(outgoing.size() + 1) * 21 + 8);
    QCOMPARE(results.Chart_Intl_Outgoing_Countries.slices.size(), outgoing.size());
    // The international/mobile split ignores Show_Local_Country, so it is the same in both rows.
    // The 80.00 % share is 4 of the 5 outgoing calls. The country rows name only three of the four
    // international calls, so one of them falls in no country row.
    QCOMPARE(rowsOf(results.HG_Intl_Calls),
             QList<QStringList>({{"Local", "0", "0.00 %", "00:00:00"},
                                 {"International", "4", "80.00 %", "1 day 06:02:00"},
                                 {"Mobile", "1", "20.00 %", "00:01:00"}}));
}

void TestAnalysisRun::missedCalls_data()
{
    QTest::addColumn<QList<Call>>("calls");
    QTest::addColumn<QString>("answeringMachine");
    QTest::addColumn<QStringList>("listed");
    // A missed call here is an incoming call with a zero duration.
    const auto missed = [](const char *id, const char *time) {
        Call call {QLatin1String(id), QStringLiteral("0145")};
        call.duration = QStringLiteral("00:00:00");
        call.time = QLatin1String(time);
        return call;
    };
    // An answered call has the default duration and the given direction.
    const auto answered = [](const char *id, const char *direction, const char *time) {
        Call call {QLatin1String(id), QStringLiteral("0145"), QLatin1String(direction)};
        call.time = QLatin1String(time);
        return call;
    };
    QTest::newRow("listed") << QList<Call> {missed("17", "10:00:00")} << QString()
                            << QStringList({"17"});
    // A later record with the same identifier withdraws the missed call, whatever its direction.
    for (const char *direction : {"0", "1", "2"}) {
        QTest::addRow("withdrawn by a later record of direction %s", direction)
            << QList<Call> {missed("17", "10:00:00"), answered("17", direction, "10:01:00")}
            << QString() << QStringList();
    }
    // The withdrawing record has to come after the missed one; an answer before it leaves the call
    // listed.
    QTest::newRow("an earlier record withdraws nothing")
        << QList<Call> {answered("17", "0", "10:00:00"), missed("17", "10:01:00")} << QString()
        << QStringList({"17"});
    // Each later record withdraws one missed call only, so of two misses one stays listed.
    QTest::newRow("one withdrawal per record")
        << QList<Call> {missed("17", "10:00:00"), missed("17", "10:01:00"),
                        answered("17", "0", "10:02:00")}
        << QString() << QStringList({"17"});
    // Identifiers are matched without regard to case: "AB" withdraws "ab", and "cd" stays.
    QTest::newRow("identifier without regard to case")
        << QList<Call> {missed("ab", "10:00:00"), missed("cd", "10:01:00"),
                        answered("AB", "1", "10:02:00")}
        << QString() << QStringList({"cd"});
    // An answered call picked up by the answering-machine extension is counted as missed, even
    // though it lasts 00:01:10.
    Call machine = answered("20", "0", "11:00:00");
    machine.pickUp = QStringLiteral("Voicemail (299)");
    machine.duration = QStringLiteral("00:01:10");
    Call otherCase = machine;
    otherCase.id = QStringLiteral("21");
    otherCase.pickUp = QStringLiteral("VOICEMAIL (299)");
    // The pick-up text must equal the setting exactly: the upper-case copy, call 21, is not taken
    // as missed.
    QTest::newRow("answering machine, exact text")
        << QList<Call> {machine, otherCase} << QStringLiteral("Voicemail (299)")
        << QStringList({"20"});
    // With no answering machine set, the same call is an ordinary answered call.
    QTest::newRow("no answering machine") << QList<Call> {machine} << QString() << QStringList();
}

void TestAnalysisRun::missedCalls()
{
    QFETCH(QList<Call>, calls);
    QFETCH(QString, answeringMachine);
    QFETCH(QStringList, listed);
    CallLog log;
    log.add(calls);
    AnalysisSettings settings = defaultSettings();
    settings.Answering_Machine = answeringMachine;
    const AnalysisResults results = log.run(marchFilter(), settings);
    QVERIFY2(results.succeeded(), qPrintable(results.error));
    QStringList ids = column(results.HG_Missed, 0);
    // An empty list still leaves one blank row, and the header then has no count in brackets.
    if (listed.isEmpty()) {
        QCOMPARE(ids, QStringList({QString()}));
        QCOMPARE(ResultTexts::missed(results.missedListed),
                 QStringLiteral("Missed incoming calls:"));
    } else {
        QCOMPARE(ids, listed);
        QCOMPARE(ResultTexts::missed(results.missedListed),
                 QStringLiteral("Missed incoming calls (%1):").arg(listed.size()));
    }
    // The same height rule as in emptyPeriod: 21 per row, plus 21, plus 42.
    QCOMPARE(SectionHeights::missedPanel(results.HG_Missed.rowCount()),
             int(results.HG_Missed.rowCount() + 1) * 21 + 42);
}

void TestAnalysisRun::hourAndDayCharts()
{
    CallLog log;
    Call in {QStringLiteral("1"), QStringLiteral("0145")};
    in.time = QStringLiteral("09:15:00");
    in.date = QStringLiteral("2026/03/03");
    Call out {QStringLiteral("2"), QStringLiteral("Sales (205)"), QStringLiteral("1")};
    out.date = QStringLiteral("2026/03/02");
    out.time = QStringLiteral("14:05:00");
    Call internal {QStringLiteral("3"), QStringLiteral("101"), QStringLiteral("2")};
    // The internal call comes first and keeps the default date, so the day axis starts before 2
    // March. Day point 0 then exists with no outgoing call on it.
    log.add({internal, in, out});
    ReportFilter filter = marchFilter();
    // Ending the period on 3 March gives three day points.
    filter.dateTo = QDate(2026, 3, 3);

    const AnalysisResults cumulative = log.run(filter);
    QCOMPARE(cumulative.Chart_Hours.series.size(), 3);
    // The cumulative hour chart has 24 points per series. The 09:15 incoming call lands on the
    // point for hour 9, labelled "9:00".
    QCOMPARE(cumulative.Chart_Hours.series[0].points.size(), 24);
    QCOMPARE(cumulative.Chart_Hours.series[0].points[9], (BarPoint {9, 1, QStringLiteral("9:00")}));
    QCOMPARE(cumulative.Chart_Days.series[1].points.size(), 3);
    // Day point 1 is 2 March, labelled in the default locale's short date format, and it holds the
    // one outgoing call.
    QCOMPARE(cumulative.Chart_Days.series[1].points[1],
             (BarPoint {1, 1, QLocale().toString(QDate(2026, 3, 2), QLocale::ShortFormat)}));
    QCOMPARE(cumulative.Chart_Days.series[1].points[0].y, 0);
    QCOMPARE(cumulative.Chart_Days.series[0].name, QStringLiteral("Series1"));
    QVERIFY(!cumulative.Chart_Days.stacked);

    // Non-cumulative hours give 24 points per day. The 14:05 call on 2 March, the second day,
    // falls on point 24 + 14 = 38.
    filter.cumulativeHours = false;
    filter.stackChart = true;
    const AnalysisResults byDay = log.run(filter);
    const QList<BarPoint> &outgoing = byDay.Chart_Hours.series[1].points;
    QCOMPARE(outgoing.size(), 72);
    QCOMPARE(outgoing[38], (BarPoint {38, 1, QStringLiteral("14:00")}));
    // The first hour of each day is labelled with the date instead of "0:00".
    QCOMPARE(outgoing[24].label, QStringLiteral("02/03/2026"));
    QCOMPARE(outgoing[25].label, QStringLiteral("1:00"));
    // The series names differ between the two runs: "Series1" for the cumulative days chart,
    // "BarSeries2" for the stacked hours.
    QCOMPARE(byDay.Chart_Hours.series[1].name, QStringLiteral("BarSeries2"));
    QVERIFY(byDay.Chart_Hours.stacked);

    // The day label follows the default locale at run time. init restores UK English before the
    // next test.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(log.run(filter).Chart_Hours.series[1].points[24].label, QStringLiteral("02.03.2026"));
}

// Two exchanges number their calls alike: the same call identifier, day and
// time at Lyon and at Paris are two calls, each counted in its site's report
// and both in the report of every site.
void TestAnalysisRun::siteSelectsItsCalls_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QStringList>("callers");
    QTest::addColumn<QString>("records");
    QTest::addColumn<QStringList>("longestCallers");
    QTest::addColumn<QList<int>>("callsByDay");

    // Builds the expected summary text. The average rings are 3 when any call is selected (every
    // call keeps the default rings) and 0 otherwise.
    const auto records = [](int calls, int incoming, int outgoing, const char *duration) {
        return QStringLiteral("%1 calls  (%2 Incoming / %3 Outgoing / 0 Internal)  -  Total "
                              "duration: %4  -  Average seconds of rings: %5 seconds")
            .arg(calls)
            .arg(incoming)
            .arg(outgoing)
            .arg(QLatin1StringView(duration))
            .arg(calls > 0 ? 3 : 0);
    };
    // All four calls together: 1 + 4 + 2 + 6 = 13 minutes. Two calls fall on each of the two days.
    QTest::newRow("every site") << QString() << QStringList {"0145", "0299", "Sales (205)", "0388"}
                                << records(4, 3, 1, "00:13:00")
                                << QStringList {"0388", "0299", "Sales (205)", "0145"}
                                << QList<int> {2, 2};
    // Lyon's incoming call lasts 1 minute and its outgoing call 2 minutes, giving 00:03:00.
    QTest::newRow("Lyon") << QStringLiteral("Lyon") << QStringList {"0145", "Sales (205)"}
                          << records(2, 1, 1, "00:03:00") << QStringList {"Sales (205)", "0145"}
                          << QList<int> {1, 1};
    // "pARIS" still selects the Paris calls, so the site is matched without regard to case: 4 + 6
    // = 10 minutes.
    QTest::newRow("Paris, its letters in another case")
        << QStringLiteral("pARIS") << QStringList {"0299", "0388"} << records(2, 2, 0, "00:10:00")
        << QStringList {"0388", "0299"} << QList<int> {1, 1};
    // A site with no calls gives zero totals and an empty day chart.
    QTest::newRow("a site without calls")
        << QStringLiteral("Nantes") << QStringList() << records(0, 0, 0, "00:00:00")
        << QStringList() << QList<int>();
}

void TestAnalysisRun::siteSelectsItsCalls()
{
    QFETCH(QString, site);
    QFETCH(QStringList, callers);
    QFETCH(QString, records);
    QFETCH(QStringList, longestCallers);
    QFETCH(QList<int>, callsByDay);

    Call lyonIn {QStringLiteral("7"), QStringLiteral("0145")};
    lyonIn.site = QStringLiteral("Lyon");
    // The Paris call copies the Lyon call's identifier, date and time, so only the site tells the
    // two apart.
    Call parisIn = lyonIn; // the same key but for the site
    parisIn.caller = QStringLiteral("0299");
    parisIn.duration = QStringLiteral("00:04:00");
    parisIn.site = QStringLiteral("Paris");
    Call lyonOut {QStringLiteral("8"), QStringLiteral("Sales (205)"), QStringLiteral("1"),
                  QStringLiteral("00:02:00")};
    lyonOut.date = QStringLiteral("2026/03/02");
    lyonOut.site = QStringLiteral("Lyon");
    // Paris reuses identifier 8 from Lyon's outgoing call on the same day.
    Call parisLater {QStringLiteral("8"), QStringLiteral("0388")};
    parisLater.date = QStringLiteral("2026/03/02");
    parisLater.duration = QStringLiteral("00:06:00");
    parisLater.site = QStringLiteral("Paris");
    CallLog log;
    log.add({lyonIn, parisIn, lyonOut, parisLater});

    ReportFilter filter = marchFilter();
    filter.site = site;
    RunControl control;
    qint64 total = -1;
    // Records the total that the run reports through progress. The test then expects it to equal
    // the number of calls the site selects.
    control.progress = [&total](qint64, qint64 all) { total = all; };
    const AnalysisResults results = log.run(filter, defaultSettings(), &control);
    QVERIFY2(results.succeeded(), qPrintable(results.error));

    QCOMPARE(results.detailsListed, callers.size());
    // Only the leading rows are compared, because the grid may hold more than the listed calls.
    QCOMPARE(column(results.HG_Details, DetailsColumn::Caller).mid(0, callers.size()), callers);
    QCOMPARE(ResultTexts::records(*results.records), records);
    QCOMPARE(column(results.HG_Top_Duration, DetailsColumn::Caller).mid(0, longestCallers.size()),
             longestCallers);
    // The total is checked only when calls were selected.
    if (!callers.isEmpty())
        QCOMPARE(total, callers.size());
    QList<int> days;
    // No series means no days.
    const qsizetype dayCount
        = results.Chart_Days.series.isEmpty() ? 0 : results.Chart_Days.series[0].points.size();
    // Adds up each day's points across all the series, to get the number of calls on that day.
    for (qsizetype day = 0; day < dayCount; ++day) {
        int calls = 0;
        for (const BarSeries &series : results.Chart_Days.series)
            calls += int(series.points[day].y);
        days.append(calls);
    }
    QCOMPARE(days, callsByDay);
}

void TestAnalysisRun::daySeriesSpanTheDaysHoldingCalls_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QDate>("firstDay");
    QTest::addColumn<int>("days");
    // Calls on 1, 2, 3 and 5 March; none on 4 March.
    const QDate first(2026, 3, 1);
    QTest::newRow("period of the calls") << first << QDate(2026, 3, 5) << first << 5;
    // Even the widest possible period starts at 1 March and spans five days: the span is cut to
    // the days that hold calls.
    QTest::newRow("period of every possible day")
        << QDate(1, 1, 1) << QDate(9999, 12, 31) << first << 5;
    QTest::newRow("period beginning and ending without calls")
        << QDate(2026, 2, 20) << QDate(2026, 3, 31) << first << 5;
    QTest::newRow("period of one day")
        << QDate(2026, 3, 2) << QDate(2026, 3, 2) << QDate(2026, 3, 2) << 1;
    // The span ends on 3 March, the last day holding a call, not on the 4 March end of the period.
    QTest::newRow("period ending on a day without calls")
        << QDate(2026, 3, 2) << QDate(2026, 3, 4) << QDate(2026, 3, 2) << 2;
    // A period with no calls gives no day points, so the loop below never reads the null first
    // day.
    QTest::newRow("period without calls")
        << QDate(2026, 4, 1) << QDate(2026, 4, 30) << QDate() << 0;
}

void TestAnalysisRun::daySeriesSpanTheDaysHoldingCalls()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QDate, firstDay);
    QFETCH(int, days);
    CallLog log;
    QList<Call> calls;
    for (const char *date : {"2026/03/01", "2026/03/02", "2026/03/03", "2026/03/05"}) {
        // Four outgoing calls, one each on 1, 2, 3 and 5 March.
        Call call {QString::number(calls.size() + 1), QStringLiteral("101"), QStringLiteral("1")};
        call.date = QString::fromLatin1(date);
        calls.append(call);
    }
    // A date that is no day does not stretch the series; left out of the
    // count, it stops nothing.
    Call noDay {QStringLiteral("9"), QStringLiteral("101"), QStringLiteral("0")};
    noDay.date = QStringLiteral("2026/02/30");
    calls.append(noDay);
    log.add(calls);
    ReportFilter filter = marchFilter();
    filter.dateFrom = from;
    filter.dateTo = to;
    // With incoming calls off, only outgoing calls are counted in the charts.
    filter.incoming = false;
    filter.cumulativeHours = false;

    const AnalysisResults results = log.run(filter);
    QVERIFY2(results.succeeded(), qPrintable(results.error));
    const QList<BarPoint> &outgoing = results.Chart_Days.series[1].points;
    QCOMPARE(outgoing.size(), days);
    // Without cumulative hours, the hour chart has 24 points for each day in the span.
    QCOMPARE(results.Chart_Hours.series[1].points.size(), 24 * days);
    qint64 counted = 0;
    for (qsizetype day = 0; day < outgoing.size(); ++day) {
        const QDate date = firstDay.addDays(day);
        QCOMPARE(outgoing[day].x, day);
        QCOMPARE(outgoing[day].label, QLocale().toString(date, QLocale::ShortFormat));
        // Every day of the span has its point, a day without calls at 0.
        QCOMPARE(outgoing[day].y, date == QDate(2026, 3, 4) ? 0 : 1);
        counted += outgoing[day].y;
    }
    // The day points add up to the outgoing count in the summary, so the day without calls loses
    // nothing.
    QCOMPARE(counted, results.records->outgoing);
    // The hour chart's first point carries the first day's date, in the dd/MM/yyyy form that UK
    // English gives.
    if (days > 0)
        QCOMPARE(results.Chart_Hours.series[1].points[0].label,
                 firstDay.toString(QStringLiteral("dd/MM/yyyy")));

    filter.cumulativeHours = true;
    // Cumulative hours fold the days into 24 points, whatever the span.
    QCOMPARE(log.run(filter).Chart_Hours.series[1].points.size(), 24);
}

void TestAnalysisRun::longestCalls_data()
{
    QTest::addColumn<PhoneSelection>("selection");
    QTest::addColumn<QString>("phones");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QStringList>("ids");
    // From longest to shortest: 2 h (call 6), 1 h (4), 5 min (2), 2 min (3), 1 min (1), 10 s (5).
    // Incoming calls are listed even though the filter turns incoming off.
    QTest::newRow("all, longest first, then by identifier")
        << PhoneSelection::All << QString() << "10" << QStringList({"6", "4", "2", "3", "1", "5"});
    QTest::newRow("top 2") << PhoneSelection::All << QString() << "2" << QStringList({"6", "4"});
    // A limit of "0" lists nothing, and leaves one blank row.
    QTest::newRow("top 0 lists nothing")
        << PhoneSelection::All << QString() << "0" << QStringList({""});
    // Here the star matches only a phone written "10*" (call 5), unlike the wildcard the details
    // filter uses.
    QTest::newRow("star is an ordinary character") << PhoneSelection::Single << "10*"
                                                   << "10" << QStringList({"5"});
    // Items are compared whole: "102" does not match "O'Neil (102)", so only call 2's caller "101"
    // matches.
    QTest::newRow("list of phones") << PhoneSelection::Single << "101,102"
                                    << "10" << QStringList({"2"});
    // The phone text written in full matches call 3.
    QTest::newRow("one phone, caller or dialed") << PhoneSelection::Single << "O'Neil (102)"
                                                 << "10" << QStringList({"3"});
    // The range bound of "9" does not narrow the longest calls.
    QTest::newRow("range plays no part") << PhoneSelection::Range << QString() << "10"
                                         << QStringList({"6", "4", "2", "3", "1", "5"});
    // An empty item is no phone: it does not take the calls without a number.
    QTest::newRow("list with an empty item") << PhoneSelection::Single << "101,,102"
                                             << "10" << QStringList({"2"});
    QTest::newRow("list beginning with an empty item") << PhoneSelection::Single << ",101"
                                                       << "10" << QStringList({"2"});
    // The Single selection with no phones lists nothing, leaving one blank row.
    QTest::newRow("no phones, as a limited account without any")
        << PhoneSelection::Single << QString() << "10" << QStringList({""});
}

void TestAnalysisRun::longestCalls()
{
    QFETCH(PhoneSelection, selection);
    QFETCH(QString, phones);
    QFETCH(QString, top);
    QFETCH(QStringList, ids);
    CallLog log;
    Call one {QStringLiteral("1"), QStringLiteral("0145")};
    Call two {QStringLiteral("2"), QStringLiteral("101"), QStringLiteral("2"),
              QStringLiteral("00:05:00")};
    Call three {QStringLiteral("3"), QStringLiteral("O'Neil (102)"), QStringLiteral("1"),
                QStringLiteral("00:02:00")};
    three.dialed = QStringLiteral("0145");
    Call four {QStringLiteral("4"), QStringLiteral("0146"), QStringLiteral("0"),
               QStringLiteral("01:00:00")};
    Call five {QStringLiteral("5"), QStringLiteral("10*"), QStringLiteral("0"),
               QStringLiteral("00:00:10")};
    // Another extension's call from a withheld number.
    Call six {QStringLiteral("6"), QString(), QStringLiteral("0"), QStringLiteral("02:00:00")};
    six.dialed = QStringLiteral("205");
    log.add({one, two, three, four, five, six});
    ReportFilter filter = marchFilter();
    filter.phones = selection;
    filter.phonePatterns = phones;
    // This only matters to the "range plays no part" row.
    filter.phoneFrom = QStringLiteral("9");
    filter.incoming = false;
    AnalysisSettings settings = defaultSettings();
    settings.Top_Duration = top;
    const AnalysisResults results = log.run(filter, settings);
    QVERIFY2(results.succeeded(), qPrintable(results.error));
    QCOMPARE(column(results.HG_Top_Duration, 0), ids);
    // The title repeats the limit setting as written, "0" included.
    QCOMPARE(ResultTexts::topDuration(results.topDuration),
             QStringLiteral("Top %1 longest duration calls:").arg(top));
    // Call 6 is listed as Incoming despite its empty caller.
    if (ids.first() == QLatin1String("6"))
        QCOMPARE(results.HG_Top_Duration.text(0, 4), QStringLiteral("Incoming"));
}

void TestAnalysisRun::badRecordStopsTheRun_data()
{
    QTest::addColumn<Call>("bad");
    QTest::addColumn<QString>("text");
    Call rings {QStringLiteral("9"), QStringLiteral("0145")};
    // Ring counts must be plain numbers: "3s" fails.
    rings.rings = QStringLiteral("3s");
    QTest::newRow("rings") << rings << "\"3s\"";
    Call duration {QStringLiteral("9"), QStringLiteral("0145"), QStringLiteral("1")};
    // Durations need two-digit hours: "1:00:00" fails.
    duration.duration = QStringLiteral("1:00:00");
    QTest::newRow("duration") << duration << "\"1:00:00\"";
    Call time {QStringLiteral("9"), QStringLiteral("0145"), QStringLiteral("2")};
    // "24:00:00" is past the last time of day.
    time.time = QStringLiteral("24:00:00");
    QTest::newRow("time") << time << "\"24:00:00\"";
    Call date {QStringLiteral("9"), QStringLiteral("0145")};
    // A date with a letter in it fails.
    date.date = QStringLiteral("2026/03/1x");
    QTest::newRow("date") << date << "\"2026/03/1x\"";
}

void TestAnalysisRun::badRecordStopsTheRun()
{
    QFETCH(Call, bad);
    QFETCH(QString, text);
    CallLog log;
    // The bad call sits between two good ones, to show where the run stops.
    log.add({{QStringLiteral("1"), QStringLiteral("0145")},
             bad,
             {QStringLiteral("2"), QStringLiteral("0146")}});
    // The error quotes the text of the bad field.
    const AnalysisResults results = log.run();
    QVERIFY(!results.succeeded());
    QVERIFY2(results.error.contains(text), qPrintable(results.error));
    // The details stop at the record that failed; no later record counts.
    QCOMPARE(column(results.HG_Details, 0),
             QStringList({QStringLiteral("1"), QStringLiteral("9")}));
    // A failed run hides the details and missed grids, leaves records null, and drops the counts
    // from the headers.
    QVERIFY(results.hiddenGrids.testFlag(ResultGrid::Details));
    QVERIFY(results.hiddenGrids.testFlag(ResultGrid::Missed));
    QVERIFY(!results.records);
    QCOMPARE(ResultTexts::details(results.detailsListed), QStringLiteral("Calls details:"));
    // On failure the missed header reads "Missed calls:" rather than "Missed incoming calls:".
    QCOMPARE(ResultTexts::missed(results.missedListed), QStringLiteral("Missed calls:"));
    // Callers counted before the failure stay in the top-callers grid: call 1's "0145", then a
    // blank row.
    QCOMPARE(column(results.HG_Top_Incoming_Callers, 0),
             QStringList({QStringLiteral("0145"), QString()}));
}

void TestAnalysisRun::failingQueryReportsTheDatabaseMessage()
{
    CallLog log;
    // Dropping the table makes the run's query fail.
    execStatement(log.dir().callLog(), QStringLiteral("drop table Calls"));
    const AnalysisResults results = log.run();
    QVERIFY(!results.succeeded());
    // The database's own message is passed on in the error text.
    QVERIFY2(results.error.contains(QLatin1String("no such table: Calls")),
             qPrintable(results.error));
    QVERIFY(results.hiddenGrids.testFlag(ResultGrid::Details));
    // The hidden details grid keeps its single blank row.
    QCOMPARE(results.HG_Details.rowCount(), 1);
}

void TestAnalysisRun::badCountSettingStopsTheRunAtItsStep_data()
{
    QTest::addColumn<QString>("topDuration");
    QTest::addColumn<QString>("topCallers");
    QTest::addColumn<ResultGrids>("hidden");
    // A Top_Duration of "ten" is not a number. It fails at the longest-calls step, which hides
    // that grid and every grid listed after it.
    QTest::newRow("longest calls")
        << "ten"
        << "5"
        << (ResultGrid::TopDuration | ResultGrid::Missed | ResultGrid::TopIncomingCallers
            | ResultGrid::TopOutgoingCallers | ResultGrid::IntlOutgoingCountries
            | ResultGrid::IntlIncomingCountries);
    // An empty Top_Callers fails later, and this row expects no grid to be hidden.
    QTest::newRow("top callers") << "10"
                                 << "" << ResultGrids();
}

void TestAnalysisRun::badCountSettingStopsTheRunAtItsStep()
{
    QFETCH(QString, topDuration);
    QFETCH(QString, topCallers);
    QFETCH(ResultGrids, hidden);
    CallLog log;
    // A zero-duration incoming call, so the missed grid gets one row.
    Call missed {QStringLiteral("1"), QStringLiteral("0145")};
    missed.duration = QStringLiteral("00:00:00");
    log.add({missed});
    AnalysisSettings settings = defaultSettings();
    settings.Top_Duration = topDuration;
    settings.Top_Callers = topCallers;
    const AnalysisResults results = log.run(marchFilter(), settings);
    QVERIFY(!results.succeeded());
    // The error quotes whichever setting failed.
    QVERIFY2(results.error.contains(
                 QLatin1Char('"') + (topDuration == QLatin1String("ten") ? topDuration : topCallers)
                 + QLatin1Char('"')),
             qPrintable(results.error));
    QCOMPARE(results.hiddenGrids, hidden);
    // The lists keep what the call pass put in them.
    QCOMPARE(column(results.HG_Missed, 0).first(), QStringLiteral("1"));
    // The top callers grid keeps call 1's caller in both rows.
    QCOMPARE(column(results.HG_Top_Incoming_Callers, 0).first(), QStringLiteral("0145"));
}

void TestAnalysisRun::cancelledRunStopsBetweenBatches()
{
    CallLog log;
    QList<Call> calls;
    // 10,000 calls are enough to need more than one batch.
    for (int i = 0; i < 10000; ++i)
        calls.append({QString::number(i), QStringLiteral("0145")});
    log.add(calls);
    RunControl control;
    QList<std::pair<qint64, qint64>> progress;
    // Cancelling in the first progress report makes the run stop before the next batch.
    control.progress = [&](qint64 read, qint64 total) {
        progress.append({read, total});
        control.cancel();
    };
    const AnalysisResults results = log.run(marchFilter(), defaultSettings(), &control);
    // A cancelled run still counts as succeeded, and is marked by the cancelled flag.
    QVERIFY(results.cancelled);
    QVERIFY(results.succeeded());
    // One batch was counted and reported; the next was not counted.
    QCOMPARE(progress.size(), 1);
    // The second value of the progress report is the total number of calls, 10,000.
    QCOMPARE(progress.first().second, 10000);
    // The details grid holds one row more than the read count that was reported.
    QCOMPARE(results.HG_Details.rowCount(), progress.first().first + 1);
    // After a cancel the details grid is hidden, and no listed count is given.
    QVERIFY(results.hiddenGrids.testFlag(ResultGrid::Details));
    QVERIFY(!results.detailsListed);
    // Every call has the same caller, so the first top-callers row counts exactly the calls read
    // before the cancel.
    QCOMPARE(rowsOf(results.HG_Top_Incoming_Callers).first().at(1),
             QString::number(progress.first().first));
}

std::unique_ptr<QObject> newTestAnalysisRun()
{
    // Returns a new test object, which the caller owns through the unique_ptr.
    return std::make_unique<TestAnalysisRun>();
}

#include "tst_analysisrun.moc"
