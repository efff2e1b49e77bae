/*
 * Tests the by-extension table and the answer-rate chart of a CallLog run. A made-up month of
 * calls in every direction is run under several filters, and each desk's figures are counted again
 * from the details table of the same run. The two must match row for row, ordered by the UTF-8
 * bytes of the extension. A small log with known ring times pins exact values, including the
 * rounded average and the nearest-rank ninetieth percentile of rings.
 */
#include "analysis/resultwords.h"
#include "analysis/textforms.h"
#include "analysisfixture.h"
#include "shared/calltexts.h"

#include <QtTest>

#include <algorithm>
#include <map>

namespace {

// Set as the answering machine in the settings, so that the calls it picks up count as missed for
// the desk that was dialed.
const QString machine = QStringLiteral("Messagerie (299)");

// A month of calls of every kind over four desks and the answering machine.
QList<Call> mixedCalls()
{
    const QStringList desks {"Accueil (200)", "Hélène (201)", "Paul (202)", "Zoé (203)"};
    QList<Call> calls;
    // 120 calls cycle through 28 days and ten hours, so every filtered range still holds calls.
    for (int i = 0; i < 120; ++i) {
        Call call;
        call.id = QString::number(1000 + i);
        call.date = QStringLiteral("2026/03/%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        call.time = QStringLiteral("%1:%2:00")
                        .arg(8 + i % 10, 2, 10, QLatin1Char('0'))
                        .arg(i % 60, 2, 10, QLatin1Char('0'));
        // Now and then a long ring, beyond the few seconds counted in place.
        call.rings = QString::number((i * 7) % 23 + (i % 11 == 0 ? 70 : 0));
        const QString desk = desks[i % 4];
        // i % 6 picks the kind: two in six answered, one missed, two outgoing, one internal; i % 4
        // picks the desk.
        switch (i % 6) {
        case 0: // answered incoming
        case 1:
            call.caller = QStringLiteral("01450000%1").arg(i % 13, 2, 10, QLatin1Char('0'));
            call.pickUp = desk;
            call.duration = QStringLiteral("00:0%1:1%2").arg(i % 9).arg(i % 10);
            break;
        case 2: // missed, rung at a desk, or taken by the machine
            call.caller = QStringLiteral("0612000%1").arg(i % 7, 3, 10, QLatin1Char('0'));
            call.dialed = desk;
            // Only calls with i % 12 == 2, such as 2 and 14, go to the machine and last 40
            // seconds; the other missed calls, such as 8, last zero.
            call.pickUp = i % 12 == 2 ? machine : QString();
            call.duration = i % 12 == 2 ? QStringLiteral("00:00:40") : QStringLiteral("00:00:00");
            break;
        case 3:
        case 4: // outgoing
            call.direction = QStringLiteral("1");
            call.caller = desk;
            call.dialed = QStringLiteral("0033145%1").arg(i, 6, 10, QLatin1Char('0'));
            call.duration = QStringLiteral("00:1%1:0%2").arg(i % 10).arg(i % 7);
            break;
        default: // internal
            call.direction = QStringLiteral("2");
            call.caller = desk;
            // The receiving desk is the next one, so each internal call counts for two desks.
            call.pickUp = desks[(i + 1) % 4];
            call.duration = QStringLiteral("00:00:30");
            break;
        }
        calls.append(call);
    }
    return calls;
}

// The figures of one desk recounted from the details list.
struct Recount
{
    qint64 answered = 0;
    qint64 missed = 0;
    QList<qint64> rings;
    qint64 outgoing = 0;
    qint64 secondsIn = 0;
    qint64 secondsOut = 0;
    qint64 internal = 0;
};

// Columns are read by position: 3 rings, 4 direction, 5 caller, 6 dialed, 7 pick-up, 8 duration.
std::map<QString, Recount> recountFromDetails(const GridTable &details)
{
    std::map<QString, Recount> desks;
    for (const QStringList &row : rowsOf(details)) {
        const QString &direction = row[4];
        const QString &pickUp = row[7];
        const qint64 seconds = *readDurationText(row[8].toUtf8());
        if (direction == QStringLiteral("Incoming")) {
            const bool byMachine = pickUp == machine;
            // A call that lasted zero seconds or was taken by the machine counts as missed.
            const bool answered = seconds > 0 && !byMachine;
            // Credited to the desk that picked up when that is a person, otherwise to the desk
            // dialed.
            Recount &desk = desks[!pickUp.isEmpty() && !byMachine ? pickUp : row[6]];
            if (answered) {
                ++desk.answered;
                desk.rings.append(row[3].toLongLong());
                desk.secondsIn += seconds;
            } else {
                ++desk.missed;
            }
        } else if (direction == QStringLiteral("Outgoing")) {
            ++desks[row[5]].outgoing;
            desks[row[5]].secondsOut += seconds;
        } else if (direction == QStringLiteral("Internal")) {
            ++desks[row[5]].internal;
            // Counted once for the calling desk and once for the desk that picked up.
            ++desks[pickUp].internal;
        }
    }
    return desks;
}

QStringList recountRow(const QString &extension, Recount desk)
{
    const qint64 incoming = desk.answered + desk.missed;
    std::sort(desk.rings.begin(), desk.rings.end());
    qint64 ringSum = 0;
    for (const qint64 rings : desk.rings)
        ringSum += rings;
    // The nearest rank: the smallest value at least nine in ten do not exceed.
    const qsizetype rank = (desk.rings.size() * 9 + 9) / 10;
    // A desk without incoming calls shows - as its rate and 0 for both ring figures.
    return {extension,
            QString::number(desk.answered),
            QString::number(desk.missed),
            incoming > 0 ? percentText(desk.answered, incoming) : QStringLiteral("-"),
            QString::number(desk.answered > 0 ? roundedAverage(ringSum, desk.answered) : 0),
            QString::number(rank > 0 ? desk.rings[rank - 1] : 0),
            QString::number(desk.outgoing),
            durationText(desk.secondsIn),
            durationText(desk.secondsOut),
            QString::number(desk.internal)};
}

} // namespace

// The calls desk by desk: checked against the details list of the same run.
class TestByExtension : public QObject
{
    Q_OBJECT

private slots:
    // A fixed locale, so that locale-formatted texts compare the same on every machine.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void agreesWithTheDetailsList_data();
    void agreesWithTheDetailsList();
    void knownFiguresOfOneDesk();
};

void TestByExtension::agreesWithTheDetailsList_data()
{
    QTest::addColumn<ReportFilter>("filter");
    QTest::newRow("every call") << marchFilter();
    ReportFilter incoming = marchFilter();
    incoming.outgoing = incoming.internal = false;
    QTest::newRow("incoming only") << incoming;
    ReportFilter firstWeek = marchFilter();
    firstWeek.dateTo = QDate(2026, 3, 7);
    QTest::newRow("first week") << firstWeek;
}

void TestByExtension::agreesWithTheDetailsList()
{
    QFETCH(ReportFilter, filter);
    CallLog log;
    log.add(mixedCalls());
    AnalysisSettings settings = defaultSettings();
    // The machine's name must match the one the recount treats as missed.
    settings.Answering_Machine = machine;
    const AnalysisResults results = log.run(filter, settings);
    QVERIFY2(results.succeeded(), qPrintable(results.error));

    QList<QStringList> expected;
    for (const auto &[extension, desk] : recountFromDetails(results.HG_Details))
        expected.append(recountRow(extension, desk));
    // Ordered by raw UTF-8 bytes, the order the table is expected to keep.
    std::sort(expected.begin(), expected.end(), [](const QStringList &a, const QStringList &b) {
        return a[0].toUtf8() < b[0].toUtf8();
    });
    QCOMPARE(results.HG_By_Extension.captions(), ResultWords::byExtensionHeader());
    QCOMPARE(rowsOf(results.HG_By_Extension), expected);

    // One bar per desk that took incoming calls, its height the rounded rate.
    const QList<BarPoint> &bars = results.Chart_Answer_Rate.series.constFirst().points;
    // Bars follow the table order and leave out desks with no incoming calls.
    qsizetype bar = 0;
    for (const QStringList &row : std::as_const(expected)) {
        const qint64 incoming = row[1].toLongLong() + row[2].toLongLong();
        if (incoming == 0)
            continue;
        QVERIFY(bar < bars.size());
        QCOMPARE(bars[bar].label, row[0]);
        // Rounded half up in integers: 10 answered out of 11 give (1000 + 5) / 11 = 91.
        QCOMPARE(bars[bar].y, (row[1].toLongLong() * 100 + incoming / 2) / incoming);
        ++bar;
    }
    // No bars beyond the desks that had incoming calls.
    QCOMPARE(bar, bars.size());
}

void TestByExtension::knownFiguresOfOneDesk()
{
    QList<Call> calls;
    // Ten answered calls ringing 1 to 10 seconds, a missed one, two outgoing.
    for (int rings = 1; rings <= 10; ++rings) {
        Call call {QString::number(rings), QStringLiteral("0145000001")};
        call.rings = QString::number(rings);
        call.pickUp = QStringLiteral("Paul (202)");
        calls.append(call);
    }
    Call missed {QStringLiteral("11"), QStringLiteral("0145000002")};
    missed.duration = QStringLiteral("00:00:00");
    missed.dialed = QStringLiteral("Paul (202)");
    calls.append(missed);
    for (const char *id : {"12", "13"}) {
        // Direction 1 marks an outgoing call, with the desk as the caller.
        Call out {QLatin1String(id), QStringLiteral("Paul (202)"), QStringLiteral("1")};
        out.dialed = QStringLiteral("0145000003");
        out.duration = QStringLiteral("00:30:00");
        calls.append(out);
    }
    CallLog log;
    log.add(calls);
    const AnalysisResults results = log.run();
    // 10 of 11 gives 90.91 %; rings 1 to 10 average 5.5, shown as 6; rank (90 + 9) / 10 = 9 gives
    // 9; two half-hour outgoing calls make 01:00:00.
    QCOMPARE(rowsOf(results.HG_By_Extension),
             QList<QStringList>({{"Paul (202)", "10", "1", "90.91 %", "6", "9", "2", "00:10:00",
                                  "01:00:00", "0"}}));
}

std::unique_ptr<QObject> newTestByExtension()
{
    return std::make_unique<TestByExtension>();
}

#include "tst_byextension.moc"
