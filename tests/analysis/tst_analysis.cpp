/*
 * Tests of the analysis library, from the small text and matching helpers up to complete analysis
 * runs. Helper tests check duration and percent texts, phone wildcard lists and ranges, number
 * classification, section heights, grid tables and the row sort. Run tests insert Call rows into
 * the Calls table of a temporary data directory through CallLog. CallLog then runs runAnalysis
 * with the March 2026 filter and the default settings, and each test compares the resulting grids,
 * texts and charts. init resets the default locale before each test because some tests switch it
 * to German. The last test drives the command-line tool through QProcess against the same kind of
 * data directory.
 */
#include "analysis/analysisrun.h"
#include "analysis/gridsort.h"
#include "analysis/numberclassifier.h"
#include "analysis/resulttexts.h"
#include "analysis/resultwords.h"
#include "analysis/sectionheights.h"
#include "analysis/textforms.h"
#include "shared/database.h"
#include "shared/paramsrecord.h"
#include "support/testdatadir.h"

#include <QCollator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// Brace initialisation in the tests fills the fields in order (id, caller, direction, duration);
// all values stay texts so malformed ones can be stored and reach the analysis unchanged.
struct Call
{
    QString id;
    QString caller;
    // As the results read them, direction "0" is Incoming, "1" Outgoing and "2" Internal.
    QString direction = QStringLiteral("0");
    // One minute per call, so three default calls total 00:03:00 in the expected texts.
    QString duration = QStringLiteral("00:01:00");
    // Three rings per call, which makes the average rings 3 when a test leaves this alone.
    QString rings = QStringLiteral("3");
    // Inside marchFilter's range, so a default call is always selected by date.
    QString date = QStringLiteral("2026/03/01");
    QString time = QStringLiteral("10:00:00");
    QString dialed;
    QString pickUp;
};

// Show_0_Rings is on so zero-ring calls are kept unless a test turns it off. CountryNames and
// CountryCodes are parallel lists matched by index, with "1" placed before "1242"; the countries
// test depends on that order. Top_Duration and Top_Callers are texts parsed during the run, so a
// non-number there stops the run.
AnalysisSettings defaultSettings()
{
    AnalysisSettings settings;
    settings.Show_0_Rings = true;
    // A dialled number starting with this prefix counts as international.
    settings.IntlCode = QStringLiteral("00");
    settings.Country = QStringLiteral("France");
    settings.Show_Local_Country = true;
    settings.Top_Duration = QStringLiteral("10");
    settings.Top_Callers = QStringLiteral("5");
    settings.CountryNames = {QStringLiteral("France"), QStringLiteral("Luxembourg"),
                             QStringLiteral("United States"), QStringLiteral("Bahamas")};
    settings.CountryCodes = {QStringLiteral("33"), QStringLiteral("352"), QStringLiteral("1"),
                             QStringLiteral("1242")};
    settings.MobilePrefixes = {QStringLiteral("06"), QStringLiteral("07")};
    return settings;
}

// Only the dates are set; the tests rely on the remaining ReportFilter defaults selecting every
// direction and all phones, with cumulative, unstacked hour charts.
ReportFilter marchFilter()
{
    ReportFilter filter;
    filter.dateFrom = QDate(2026, 3, 1);
    filter.dateTo = QDate(2026, 3, 31);
    return filter;
}

// A call log holding exactly the given calls, in the given stored order.
class CallLog
{
public:
    // Uses one parameterised insert per call; the bound values follow the column list, not the
    // Call field order. Rows go in the order of the list, and the details grid later shows them in
    // that same stored order.
    void add(const QList<Call> &calls)
    {
        for (const Call &call : calls) {
            execStatement(
                m_dir.callLog(),
                QStringLiteral("insert into Calls (Call_ID, Call_Date, Call_Time, "
                               "Call_Rings, Call_Direction, Call_Caller, Call_Dialed, "
                               "Call_Pick_Up, Call_Duration) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {call.id, call.date, call.time, call.rings, call.direction, call.caller,
                 call.dialed, call.pickUp, call.duration});
        }
    }

    // Each call reads the database afresh, so one log can be run several times with different
    // filters or locales, as the hour chart test does.
    AnalysisResults run(const ReportFilter &filter = marchFilter(),
                        const AnalysisSettings &settings = defaultSettings()) const
    {
        return runAnalysis(filter, settings, m_dir.callLog());
    }

    // Gives tests the data directory so they can alter the database directly or point the
    // command-line tool at it.
    TestDataDir &dir() { return m_dir; }

private:
    TestDataDir m_dir;
};

// Row 0 is the header, so the loop starts at 1; a grid holding only its header gives an empty
// list.
QList<QStringList> rowsOf(const GridTable &grid)
{
    QList<QStringList> rows;
    for (qsizetype row = 1; row < grid.rowCount(); ++row)
        rows.append(grid.rowTexts(row));
    return rows;
}

// cell takes the column first and the row second; the header row is skipped as in rowsOf.
QStringList column(const GridTable &grid, int index)
{
    QStringList texts;
    for (qsizetype row = 1; row < grid.rowCount(); ++row)
        texts.append(grid.cell(index, row));
    return texts;
}

// The exchange loop as the row sort is defined, for comparison.
template<typename Less>
std::vector<qsizetype> literalExchangeOrder(qsizetype count, Less sortsBefore, Qt::SortOrder order)
{
    // Starts from the identity order 0 … count-1, so the result lists original row indexes.
    std::vector<qsizetype> rows(static_cast<size_t>(count));
    std::iota(rows.begin(), rows.end(), 0);
    // For each position i, every later row is compared with the current occupant of i and swapped
    // in when it should come first. Equal keys can change places, for example keys 3, 5, 3, 5
    // descending end as 1, 3, 2, 0.
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        for (size_t j = i + 1; j < rows.size(); ++j) {
            // Both branches use a strict comparison, so rows with equal keys never exchange with
            // each other directly.
            const bool exchange = order == Qt::AscendingOrder ? sortsBefore(rows[j], rows[i])
                                                              : sortsBefore(rows[i], rows[j]);
            if (exchange)
                std::swap(rows[i], rows[j]);
        }
    }
    return rows;
}

// Repeats each caller as often as its count: callers A, B with counts 2, 1 give A, A, B. calls
// needs at least as many entries as callers.
QStringList callerList(const QStringList &callers, const QList<int> &calls)
{
    QStringList order;
    for (qsizetype i = 0; i < callers.size(); ++i) {
        for (int n = 0; n < calls[i]; ++n)
            order.append(callers[i]);
    }
    return order;
}

} // namespace

// Registers these types so QTest data columns and QFETCH can carry them.
Q_DECLARE_METATYPE(Call)
Q_DECLARE_METATYPE(ReportFilter)
Q_DECLARE_METATYPE(PhoneSelection)
Q_DECLARE_METATYPE(ResultGrids)

class TestAnalysis : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function; percentUsesTheLocaleSeparator and hourAndDayCharts switch
    // to German, and the expected texts elsewhere assume the UK decimal point and dd/MM/yyyy
    // dates.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    // Each name_data slot builds the rows of a table, and QTest then calls the slot of the same
    // name once per row.
    void textForms_data();
    void textForms();
    void percentUsesTheLocaleSeparator();

    void phonePatterns_data();
    void phonePatterns();
    void phoneRange_data();
    void phoneRange();

    void numberClassification_data();
    void numberClassification();

    void sectionHeights_data();
    void sectionHeights();
    void wordsAreTranslatedWhereShown();

    void gridTableKeepsRowsApart();
    void exchangeOrderOfTheExample();
    void sortMatchesTheExchangeLoop_data();
    void sortMatchesTheExchangeLoop();
    void detailsSortJoinsDateAndTime();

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
    void longestCalls_data();
    void longestCalls();
    void badRecordStopsTheRun_data();
    void badRecordStopsTheRun();
    void failingQueryReportsTheDatabaseMessage();
    void badCountSettingStopsTheRunAtItsStep_data();
    void badCountSettingStopsTheRunAtItsStep();
    void settingsFromTheDatabases();

    void reportCommandWritesJsonAndCsv();
};

void TestAnalysis::textForms_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    // 3725 s is 1 h 2 min 5 s; 90061 = 86400 + 3661 adds one day; 200000 = 2 × 86400 + 27200, and
    // 27200 s is 7 h 33 min 20 s.
    QTest::newRow("under an hour") << durationText(3725) << QStringLiteral("01:02:05");
    QTest::newRow("one day") << durationText(90061) << QStringLiteral("1 day 01:01:01");
    QTest::newRow("days") << durationText(200000) << QStringLiteral("2 days 07:33:20");
    QTest::newRow("a third") << percentText(1, 3) << QStringLiteral("33.33 %");
    QTest::newRow("two thirds") << percentText(2, 3) << QStringLiteral("66.67 %");
    // 1/32 is 3.125 %, which rounds up to 3.13 rather than to the even 3.12.
    QTest::newRow("half away from zero") << percentText(1, 32) << QStringLiteral("3.13 %");
    QTest::newRow("whole") << percentText(5, 5) << QStringLiteral("100.00 %");
    // roundedAverage sends halves to the even integer: 5/2 = 2.5 gives 2 and 7/2 = 3.5 gives 4,
    // while 8/3 ≈ 2.67 simply rounds to 3.
    QTest::newRow("2.5 to even") << QString::number(roundedAverage(5, 2)) << QStringLiteral("2");
    QTest::newRow("3.5 to even") << QString::number(roundedAverage(7, 2)) << QStringLiteral("4");
    QTest::newRow("above half") << QString::number(roundedAverage(8, 3)) << QStringLiteral("3");
}

void TestAnalysis::textForms()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void TestAnalysis::percentUsesTheLocaleSeparator()
{
    // Changes the default locale for this test only; init restores the UK locale before the next
    // one.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(percentText(1, 3), QStringLiteral("33,33 %"));
}

// As the rows show, a leading star matches endings, a trailing star matches beginnings and both
// match any inner part. A star only inside, or nothing but stars, matches nothing. Comma lists
// match whole items ignoring case, and items are trimmed only when a comma is present. An empty
// list or empty item never matches, even an empty value.
void TestAnalysis::phonePatterns_data()
{
    QTest::addColumn<QString>("patterns");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("matches");
    QTest::newRow("begins") << "12*"
                            << "1234" << true;
    QTest::newRow("begins, not") << "12*"
                                 << "3124" << false;
    QTest::newRow("ends") << "*12"
                          << "3412" << true;
    QTest::newRow("ends, not") << "*12"
                               << "1234" << false;
    QTest::newRow("contains") << "*12*"
                              << "31245" << true;
    QTest::newRow("star inside only") << "1*2"
                                      << "12" << false;
    QTest::newRow("lone star") << "*"
                               << "12" << false;
    QTest::newRow("two stars") << "**"
                               << "12" << false;
    QTest::newRow("list, first") << "101,102"
                                 << "101" << true;
    QTest::newRow("list, second") << "101,102"
                                  << "102" << true;
    QTest::newRow("list, neither") << "101,102"
                                   << "103" << false;
    QTest::newRow("letter case") << "sales*"
                                 << "SALES (205)" << true;
    QTest::newRow("equal ignoring case") << "abc"
                                         << "ABC" << true;
    QTest::newRow("empty list") << ""
                                << "" << false;
    QTest::newRow("empty item in a list") << "101,,102"
                                          << "" << false;
    QTest::newRow("trimmed items") << "101 , 102"
                                   << "102" << true;
    QTest::newRow("no comma: untrimmed") << " 101"
                                         << "101" << false;
}

void TestAnalysis::phonePatterns()
{
    QFETCH(QString, patterns);
    QFETCH(QString, value);
    QFETCH(bool, matches);
    // Values are passed as UTF-8 bytes, the form the matcher takes.
    QCOMPARE(PhonePatternList(patterns).matches(value.toUtf8()), matches);
    // The single-pattern wildcard helper is also checked directly, and it must agree with the list
    // for every row that has one starred pattern.
    if (!patterns.contains(QLatin1Char(',')) && patterns.contains(QLatin1Char('*')))
        QCOMPARE(matchesWildcard(patterns.toUtf8(), value.toUtf8()), matches);
}

// Bounds compare as case-insensitive text, not as numbers: "3" is at or above "200" because '3'
// sorts after '2', "200" sorts after the upper bound "20", and "9" falls outside "10"–"19". An
// empty bound leaves that side open.
void TestAnalysis::phoneRange_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("inside");
    QTest::newRow("open") << ""
                          << ""
                          << "anything" << true;
    QTest::newRow("from only, equal") << "200"
                                      << ""
                                      << "200" << true;
    QTest::newRow("from only, textual") << "200"
                                        << ""
                                        << "3" << true;
    QTest::newRow("from only, below") << "200"
                                      << ""
                                      << "1999" << false;
    QTest::newRow("to only") << ""
                             << "200"
                             << "2" << true;
    QTest::newRow("to only, prefix sorts first") << ""
                                                 << "20"
                                                 << "200" << false;
    QTest::newRow("both, 9 after 10") << "10"
                                      << "19"
                                      << "9" << false;
    QTest::newRow("both, inside") << "100"
                                  << "199"
                                  << "150" << true;
    QTest::newRow("letter case") << "a"
                                 << "c"
                                 << "B" << true;
}

void TestAnalysis::phoneRange()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, value);
    QFETCH(bool, inside);
    QCOMPARE(PhoneRange(from, to).contains(value.toUtf8()), inside);
}

// The country column is the index of the matched code, or -1 when none matches. Codes are tried in
// list order after the international prefix, so with {1, 1242} the number 001242123 matches "1" at
// index 0, and reversed it matches "1242", also index 0. The international check comes before the
// mobile one, and an empty prefix makes every number international.
void TestAnalysis::numberClassification_data()
{
    QTest::addColumn<QString>("intlCode");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("destination");
    QTest::addColumn<int>("country");
    const QStringList list = {QStringLiteral("33"), QStringLiteral("352")};
    const int local = int(Destination::Local);
    const int intl = int(Destination::International);
    const int mobile = int(Destination::Mobile);
    QTest::newRow("code 33") << "00" << list << "0033123" << intl << 0;
    QTest::newRow("code 352") << "00" << list << "00352123" << intl << 1;
    QTest::newRow("no code") << "00" << list << "00999" << intl << -1;
    const QStringList ordered = {QStringLiteral("1"), QStringLiteral("1242")};
    QTest::newRow("list order, not length") << "00" << ordered << "001242123" << intl << 0;
    const QStringList reversed = {QStringLiteral("1242"), QStringLiteral("1")};
    QTest::newRow("longer code first") << "00" << reversed << "001242123" << intl << 0;
    QTest::newRow("mobile") << "00" << list << "0612345" << mobile << -1;
    QTest::newRow("international before mobile") << "00" << list << "00612345" << intl << -1;
    QTest::newRow("local") << "00" << list << "2612345" << local << -1;
    QTest::newRow("empty code: all international") << "" << list << "33123" << intl << 0;
    QTest::newRow("empty number") << "00" << list << "" << local << -1;
}

void TestAnalysis::numberClassification()
{
    QFETCH(QString, intlCode);
    QFETCH(QStringList, codes);
    QFETCH(QString, number);
    QFETCH(int, destination);
    QFETCH(int, country);
    // CountryNames is set to the codes so both parallel lists have the same length.
    AnalysisSettings settings = defaultSettings();
    settings.IntlCode = intlCode;
    settings.CountryCodes = codes;
    settings.CountryNames = codes;
    // The empty prefix does not make every number mobile, since "2612345" still comes out local,
    // and "6" does not match it either.
    settings.MobilePrefixes = {QStringLiteral("6"), QStringLiteral("06"), QString()};
    const NumberClassifier classifier(settings);
    QCOMPARE(int(classifier.destination(number.toUtf8())), destination);
    // countryOf is only meaningful for international numbers, so it is checked only for them.
    if (classifier.isInternational(number.toUtf8()))
        QCOMPARE(classifier.countryOf(number.toUtf8()), country);
}

void TestAnalysis::sectionHeights_data()
{
    QTest::addColumn<int>("actual");
    QTest::addColumn<int>("expected");
    using namespace SectionHeights;
    // Heights grow by 21 per grid row: missedPanel(n) = n × 21 + 42, so 4 rows give 126 and 5 give
    // 147.
    QTest::newRow("missed calls, 3 listed") << missedPanel(4) << 126;
    QTest::newRow("missed calls, 5 grid rows") << missedPanel(5) << 147;
    // topCallersPanel(7) = 7 × 21 + 160 = 307 and countriesGrid(3) = 3 × 21 + 8 = 71.
    QTest::newRow("top callers, 5 and others") << topCallersPanel(7) << 307;
    QTest::newRow("countries grid, 2 countries") << countriesGrid(3) << 71;
    // With 40 above it, the 3-row grid gives 227, more than 40 + 71 + 2; the 10-row grid gives 40
    // + (10 × 21 + 8) + 2.
    QTest::newRow("countries panel, short grid") << countriesPanel(40, 3) << 227;
    QTest::newRow("countries panel, long grid") << countriesPanel(40, 10) << 40 + 218 + 2;
}

void TestAnalysis::sectionHeights()
{
    QFETCH(int, actual);
    QFETCH(int, expected);
    QCOMPARE(actual, expected);
}

void TestAnalysis::wordsAreTranslatedWhereShown()
{
    // A single missed incoming call, with zero duration, so the missed list has one entry to
    // translate.
    CallLog log;
    Call missed {QStringLiteral("1"), QStringLiteral("0145")};
    missed.duration = QStringLiteral("00:00:00");
    log.add({missed});
    QTranslator french;
    // TRANSLATIONS_DIR comes from the build; the run below happens while the French translator is
    // installed.
    QVERIFY(french.load(QStringLiteral("analysis_fr"), QStringLiteral(TRANSLATIONS_DIR)));
    QCoreApplication::installTranslator(&french);
    const AnalysisResults results = log.run();
    QCoreApplication::removeTranslator(&french);
    QVERIFY2(results.succeeded(), qPrintable(results.error));

    // The results hold the source texts, whatever the language at run time...
    QCOMPARE(results.HG_Details.rowTexts(0), ResultWords::detailsHeader());
    QCOMPARE(results.HG_Details.cell(4, 1), QStringLiteral("Incoming"));
    QCOMPARE(results.HG_Stats.cell(0, 4), QStringLiteral("Total"));
    QCOMPARE(results.Chart_Days.series[0].title, QStringLiteral("Incoming"));
    QCOMPARE(ResultTexts::missed(results.missedListed),
             QStringLiteral("Missed incoming calls (1):"));

    // ... and are shown in the language of the moment.
    QCoreApplication::installTranslator(&french);
    QCOMPARE(QCoreApplication::translate("AnalysisResults", "Incoming"), QStringLiteral("Entrant"));
    QCOMPARE(ResultTexts::missed(results.missedListed),
             QStringLiteral("Appels entrants manqués (1) :"));
    // One call takes the singular French form.
    QVERIFY2(ResultTexts::records(*results.records).startsWith(QStringLiteral("1 appel  (")),
             qPrintable(ResultTexts::records(*results.records)));
    // A count of two takes the plural form.
    QVERIFY(ResultTexts::records({2, 0, 0, 120, 6}).startsWith(QStringLiteral("2 appels  (")));
    QCoreApplication::removeTranslator(&french);
}

// Covers UTF-8 input with quotes and accents, empty rows, short rows, repeated rewrites and row
// moves. rowCount includes the header, so three appended rows give 4.
void TestAnalysis::gridTableKeepsRowsApart()
{
    GridTable grid({QStringLiteral("A"), QStringLiteral("B")});
    const QByteArray accented = QStringLiteral("Hélène \"D'Arcy\"").toUtf8();
    const QByteArrayView cells[] = {QByteArrayView("1"), QByteArrayView(accented)};
    grid.appendRowUtf8(cells, 2);
    grid.appendRow();
    grid.appendRow({QStringLiteral("3")});
    QCOMPARE(grid.rowCount(), 4);
    QCOMPARE(grid.cell(1, 1), QStringLiteral("Hélène \"D'Arcy\""));
    QVERIFY(grid.isCellEmpty(0, 2));
    // A row given fewer cells than columns reads the missing ones as empty.
    QCOMPARE(grid.cell(1, 3), QString());

    // Rewriting cells many times reclaims the old copies without losing any.
    for (int i = 0; i < 20000; ++i)
        grid.setCell(0, 2, QString::number(i));
    QCOMPARE(grid.cell(0, 2), QStringLiteral("19999"));
    QCOMPARE(grid.cell(1, 1), QStringLiteral("Hélène \"D'Arcy\""));

    // Rows are now "3", "19999", then "1" with the accented name.
    grid.swapRows(1, 3);
    QCOMPARE(grid.cell(0, 1), QStringLiteral("3"));
    // Starting at row 1, new position k takes the old relative row perm[k]: positions 0, 1, 2 take
    // "19999", "1", "3".
    grid.permuteRows(1, {1, 2, 0});
    QCOMPARE(column(grid, 0),
             QStringList({QStringLiteral("19999"), QStringLiteral("1"), QStringLiteral("3")}));
    grid.removeRow(2);
    QCOMPARE(column(grid, 0), QStringList({QStringLiteral("19999"), QStringLiteral("3")}));
    const GridTable copy = grid;
    QVERIFY(copy == grid);
    // Cutting to one row leaves only the header.
    grid.setRowCount(1);
    QCOMPARE(grid.rowTexts(0), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
}

void TestAnalysis::exchangeOrderOfTheExample()
{
    // A, B, C, D with 3, 5, 3, 5 calls: the loop leaves B, D, C, A.
    QCOMPARE(exchangeSortOrder({3, 5, 3, 5}, Qt::DescendingOrder),
             std::vector<qsizetype>({1, 3, 2, 0}));
}

// 3 kinds × 2 orders × 5 distinct-key counts give 30 rows; few distinct keys force many ties,
// which is where the exchange loop's order differs from a stable sort.
void TestAnalysis::sortMatchesTheExchangeLoop_data()
{
    QTest::addColumn<int>("keys");
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("distinct");
    const char *const kinds[] = {"numeric", "text", "dates"};
    for (int kind = 0; kind < 3; ++kind) {
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            for (const int distinct : {1, 2, 3, 8, 40}) {
                QTest::addRow("%s %s, %d keys", kinds[kind],
                              order == Qt::AscendingOrder ? "ascending" : "descending", distinct)
                    << kind << int(order) << distinct;
            }
        }
    }
}

void TestAnalysis::sortMatchesTheExchangeLoop()
{
    QFETCH(int, keys);
    QFETCH(int, order);
    const bool numeric = keys == 0;
    // Texts of one shape take the collator-free path; it must agree with the collator.
    const bool dates = keys == 2;
    QFETCH(int, distinct);
    const auto sortOrder = Qt::SortOrder(order);
    // Texts that collate apart from their bytes: letter case, accents, digits.
    const QStringList words
        = {QStringLiteral("abc"),   QStringLiteral("ABC"),          QStringLiteral("Émile"),
           QStringLiteral("emile"), QStringLiteral("zoé"),          QStringLiteral("Zoe"),
           QStringLiteral("100"),   QStringLiteral("99"),           QStringLiteral("b 2"),
           QStringLiteral("B1"),    QStringLiteral("Dupont (201)"), QStringLiteral("")};
    QCollator collator {QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The seed depends only on the row's key count, so every row replays the same 200 rounds of 1
    // to 14 rows.
    QRandomGenerator random(20260301u + quint32(distinct));
    for (int round = 0; round < 200; ++round) {
        const int rows = 1 + int(random.bounded(14));
        GridTable grid({QStringLiteral("key"), QStringLiteral("row")});
        QStringList texts;
        for (int row = 0; row < rows; ++row) {
            const int pick = int(random.bounded(distinct));
            // pick × 7 mod 11 − 3 spans −3 to 7, so negative values and one-digit numbers sort
            // differently as numbers than as text; pick 2 gives 0 and pick 1 gives 4.
            if (numeric)
                texts.append(QString::number(pick * 7 % 11 - 3));
            else if (dates)
                texts.append(QStringLiteral("2026/%1/0%2 1%3:00")
                                 .arg(pick % 3 + 10)
                                 .arg(pick % 7)
                                 .arg(pick % 5));
            else
                texts.append(words[pick % words.size()] + QString::number(pick / words.size()));
            grid.appendRow({texts.last(), QString::number(row)});
        }
        // Reference order: integer value for numeric keys, otherwise the case-insensitive collator
        // of the current locale.
        const auto sortsBefore = [&](qsizetype a, qsizetype b) {
            return numeric ? texts[a].toLongLong() < texts[b].toLongLong()
                           : collator.compare(texts[a], texts[b]) < 0;
        };
        const std::vector<qsizetype> expected = literalExchangeOrder(rows, sortsBefore, sortOrder);
        sortGridRows(grid, 0, numeric ? GridSortKey::Numeric : GridSortKey::Text, sortOrder);
        // The second column holds each row's original index, so data row r + 1 must carry
        // expected[r].
        for (int row = 0; row < rows; ++row)
            QCOMPARE(grid.cell(1, row + 1), QString::number(expected[size_t(row)]));
    }
}

// Sorting on the time column through detailsSortKey orders by date and then time, so 23:00 on 1
// March comes before 08:00 on 2 March.
void TestAnalysis::detailsSortJoinsDateAndTime()
{
    GridTable grid(ResultWords::detailsHeader());
    const QList<std::pair<QString, QString>> rows
        = {{QStringLiteral("2026/03/02"), QStringLiteral("09:00:00")},
           {QStringLiteral("2026/03/01"), QStringLiteral("23:00:00")},
           {QStringLiteral("2026/03/02"), QStringLiteral("08:00:00")}};
    for (const auto &[date, time] : rows)
        grid.appendRow({QString(), date, time});
    sortGridRows(grid, 2, detailsSortKey(2), Qt::AscendingOrder);
    QCOMPARE(column(grid, 2),
             QStringList({QStringLiteral("23:00:00"), QStringLiteral("08:00:00"),
                          QStringLiteral("09:00:00")}));
    // Column 3 sorts as numbers and column 5 as text.
    QCOMPARE(detailsSortKey(3), GridSortKey::Numeric);
    QCOMPARE(detailsSortKey(5), GridSortKey::Text);
}

void TestAnalysis::emptyPeriod()
{
    CallLog log;
    log.add({{QStringLiteral("1"), QStringLiteral("101")}});
    ReportFilter filter = marchFilter();
    // A single day in April excludes the only stored call, which falls in March.
    filter.dateFrom = filter.dateTo = QDate(2026, 4, 1);
    const AnalysisResults results = log.run(filter);
    QVERIFY(results.succeeded());
    QCOMPARE(ResultTexts::records(*results.records),
             QStringLiteral("0 calls  (0 Incoming / 0 Outgoing / 0 Internal)  -  Total duration: "
                            "00:00:00  -  Average seconds of rings: 0 seconds"));
    QCOMPARE(ResultTexts::details(results.detailsListed), QStringLiteral("Calls details: (0)"));
    QCOMPARE(ResultTexts::missed(results.missedListed), QStringLiteral("Missed incoming calls:"));
    for (const ResultGrid which : {ResultGrid::Details, ResultGrid::IntlOutgoingCountries,
                                   ResultGrid::IntlIncomingCountries, ResultGrid::Missed}) {
        const GridTable &grid = results.grid(which);
        // An empty grid keeps one blank data row below its header, hence two rows.
        QVERIFY2(grid.rowCount() == 2 && grid.isCellEmpty(0, 1), qPrintable(resultGridName(which)));
    }
    // Four statistics rows (three directions and the total) all show zero, with "-" in place of a
    // percentage.
    QCOMPARE(column(results.HG_Stats, 1), QStringList(4, QStringLiteral("0")));
    QCOMPARE(column(results.HG_Stats, 2), QStringList(4, QStringLiteral("-")));
    QCOMPARE(column(results.HG_Stats, 3), QStringList(4, QStringLiteral("00:00:00")));
    QCOMPARE(column(results.HG_Stats, 4), QStringList(4, QStringLiteral("0")));
    QCOMPARE(column(results.HG_Intl_Calls, 2), QStringList(3, QStringLiteral("-")));
    QCOMPARE(results.Chart_Stats.slices.size(), 3);
    for (const PieSlice &slice : results.Chart_Stats.slices)
        QCOMPARE(slice.value, 0);
    // The Others row is still present, with an empty percentage cell.
    QCOMPARE(rowsOf(results.HG_Top_Outgoing_Callers),
             QList<QStringList>({{QStringLiteral("Others..."), QStringLiteral("0"), QString(),
                                  QStringLiteral("00:00:00")}}));
    QCOMPARE(results.Chart_Top_Outgoing_Callers.slices.size(), 1);
    QVERIFY(results.Chart_Intl_Outgoing_Countries.slices.isEmpty());
    // Two rows at 21 each plus 42.
    QCOMPARE(SectionHeights::missedPanel(results.HG_Missed.rowCount()), 2 * 21 + 42);
    QVERIFY(!results.hiddenGrids);
}

void TestAnalysis::statistics_data()
{
    QTest::addColumn<QList<Call>>("calls");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("expected");
    const QList<Call> oneEach
        = {{QStringLiteral("1"), QStringLiteral("0145")},
           {QStringLiteral("2"), QStringLiteral("Sales (205)"), QStringLiteral("1")},
           {QStringLiteral("3"), QStringLiteral("205"), QStringLiteral("2")}};
    // Three calls, one per direction, each share a third of the total.
    QTest::newRow("a third each") << oneEach << 1
                                  << QStringList({QStringLiteral("Incoming"), QStringLiteral("1"),
                                                  QStringLiteral("33.33 %"),
                                                  QStringLiteral("00:01:00"), QStringLiteral("3")});
    // The total shows "100 %" without decimals, unlike the direction rows.
    QTest::newRow("total") << oneEach << 4
                           << QStringList({QStringLiteral("Total"), QStringLiteral("3"),
                                           QStringLiteral("100 %"), QStringLiteral("00:03:00"),
                                           QStringLiteral("3")});
    Call two {QStringLiteral("1"), QStringLiteral("0145")};
    two.rings = QStringLiteral("2");
    Call three {QStringLiteral("2"), QStringLiteral("0146")};
    three.rings = QStringLiteral("3");
    Call four {QStringLiteral("3"), QStringLiteral("0147")};
    four.rings = QStringLiteral("4");
    // Two and three rings average 2.5, which rounds to the even 2; three and four average 3.5,
    // which gives 4.
    QTest::newRow("2.5 rings give 2")
        << QList<Call> {two, three} << 1
        << QStringList({QStringLiteral("Incoming"), QStringLiteral("2"), QStringLiteral("100.00 %"),
                        QStringLiteral("00:02:00"), QStringLiteral("2")});
    QTest::newRow("3.5 rings give 4")
        << QList<Call> {three, four} << 1
        << QStringList({QStringLiteral("Incoming"), QStringLiteral("2"), QStringLiteral("100.00 %"),
                        QStringLiteral("00:02:00"), QStringLiteral("4")});
    Call longer {QStringLiteral("1"), QStringLiteral("0145")};
    longer.duration = QStringLiteral("20:00:00");
    Call shorter {QStringLiteral("2"), QStringLiteral("0145")};
    shorter.duration = QStringLiteral("05:00:00");
    // 20 h + 5 h = 25 h, shown as one day and one hour.
    QTest::newRow("25 hours") << QList<Call> {longer, shorter} << 1
                              << QStringList({QStringLiteral("Incoming"), QStringLiteral("2"),
                                              QStringLiteral("100.00 %"),
                                              QStringLiteral("1 day 01:00:00"),
                                              QStringLiteral("3")});
}

void TestAnalysis::statistics()
{
    QFETCH(QList<Call>, calls);
    QFETCH(int, row);
    QFETCH(QStringList, expected);
    CallLog log;
    log.add(calls);
    const AnalysisResults results = log.run();
    QVERIFY2(results.succeeded(), qPrintable(results.error));
    QCOMPARE(results.HG_Stats.rowTexts(row), expected);
    // The listed count and the details grid both hold one entry per call, plus the header row in
    // the grid.
    QCOMPARE(ResultTexts::details(results.detailsListed),
             QStringLiteral("Calls details: (%1)").arg(calls.size()));
    QCOMPARE(results.HG_Details.rowCount(), calls.size() + 1);
}

void TestAnalysis::recordsCountInStoredOrder()
{
    CallLog log;
    Call late {QStringLiteral("1"), QStringLiteral("0145")};
    late.date = QStringLiteral("2026/03/20");
    Call early {QStringLiteral("2"), QStringLiteral("0145")};
    early.date = QStringLiteral("2026/03/02");
    Call out {QStringLiteral("3"), QStringLiteral("Sales (205)"), QStringLiteral("1")};
    out.date = QStringLiteral("2026/03/10");
    log.add({late, early, out});
    const AnalysisResults results = log.run();
    // Stored order wins over date: the call of the 20th stays first.
    QCOMPARE(column(results.HG_Details, 0),
             QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    QCOMPARE(results.HG_Details.cell(4, 3), QStringLiteral("Outgoing"));
    QCOMPARE(ResultTexts::records(*results.records),
             QStringLiteral("3 calls  (2 Incoming / 1 Outgoing / 0 Internal)  -  Total duration: "
                            "00:03:00  -  Average seconds of rings: 3 seconds"));
}

// Selection over the six calls built in filterSelectsRecords. Turning Show_0_Rings off drops call
// 4 (zero rings, zero duration) but keeps call 5, which has a duration. Single patterns match the
// caller or the dialed number, so "201" picks call 3 and "0612*" picks call 4's caller and call
// 6's dialed number. From "200" compares as text, keeping "Sales …", "201" and "3" but not "0145"
// or "0612…".
void TestAnalysis::filterSelectsRecords_data()
{
    QTest::addColumn<ReportFilter>("filter");
    QTest::addColumn<bool>("showZeroRings");
    QTest::addColumn<QStringList>("ids");
    ReportFilter filter = marchFilter();
    QTest::newRow("all") << filter << true << QStringList({"1", "2", "3", "4", "5", "6"});
    QTest::newRow("without unanswered calls of 0 rings")
        << filter << false << QStringList({"1", "2", "3", "5", "6"});
    ReportFilter oneDay = filter;
    oneDay.dateFrom = oneDay.dateTo = QDate(2026, 3, 2);
    QTest::newRow("one day") << oneDay << true << QStringList({"2"});
    ReportFilter noDirection = filter;
    noDirection.incoming = noDirection.outgoing = noDirection.internal = false;
    QTest::newRow("no direction") << noDirection << true << QStringList();
    ReportFilter outgoing = filter;
    outgoing.incoming = outgoing.internal = false;
    QTest::newRow("outgoing only") << outgoing << true << QStringList({"2", "6"});
    ReportFilter single = filter;
    single.phones = PhoneSelection::Single;
    single.phonePatterns = QStringLiteral("*(205)");
    QTest::newRow("single, caller") << single << true << QStringList({"2"});
    single.phonePatterns = QStringLiteral("201,0612*");
    QTest::newRow("single, caller or dialed") << single << true << QStringList({"3", "4", "6"});
    single.phonePatterns = QString();
    QTest::newRow("single, empty") << single << true << QStringList();
    ReportFilter range = filter;
    range.phones = PhoneSelection::Range;
    range.phoneFrom = QStringLiteral("200");
    QTest::newRow("range from 200") << range << true << QStringList({"2", "3", "5", "6"});
}

void TestAnalysis::filterSelectsRecords()
{
    QFETCH(ReportFilter, filter);
    QFETCH(bool, showZeroRings);
    QFETCH(QStringList, ids);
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
    QStringList listed = column(results.HG_Details, 0);
    // An empty selection leaves the blank placeholder row, which is dropped before comparing.
    listed.removeAll(QString());
    QCOMPARE(listed, ids);
}

void TestAnalysis::topCallers_data()
{
    QTest::addColumn<QStringList>("callers");
    QTest::addColumn<QString>("topCallers");
    QTest::addColumn<QList<QStringList>>("expected");
    const auto row
        = [](const char *caller, const char *calls, const char *percent, const char *duration) {
              return QStringList({QLatin1String(caller), QLatin1String(calls),
                                  QLatin1String(percent), QLatin1String(duration)});
          };
    // 16 calls in all: 5/16 = 31.25 % and 3/16 = 18.75 %; ties come out in the exchange-loop order
    // B, D, C, A.
    const QStringList abcd = callerList({"A", "B", "C", "D"}, {3, 5, 3, 5});
    QTest::newRow("ties: B, D, C, A")
        << abcd << "5"
        << QList<QStringList>(
               {row("B", "5", "31.25 %", "00:05:00"), row("D", "5", "31.25 %", "00:05:00"),
                row("C", "3", "18.75 %", "00:03:00"), row("A", "3", "18.75 %", "00:03:00"),
                row("Others...", "0", "0.00 %", "00:00:00")});
    // 36 calls in all: a1 has 8/36 = 22.22 %, and Others gathers a6–a8 with 3 + 2 + 1 = 6 calls,
    // 16.67 %.
    const QStringList eight
        = callerList({"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8"}, {8, 7, 6, 5, 4, 3, 2, 1});
    QTest::newRow("cut to five") << eight << "5"
                                 << QList<QStringList>(
                                        {row("a1", "8", "22.22 %", "00:08:00"),
                                         row("a2", "7", "19.44 %", "00:07:00"),
                                         row("a3", "6", "16.67 %", "00:06:00"),
                                         row("a4", "5", "13.89 %", "00:05:00"),
                                         row("a5", "4", "11.11 %", "00:04:00"),
                                         row("Others...", "6", "16.67 %", "00:06:00")});
    QTest::newRow("fewer than five")
        << callerList({"x", "y", "z"}, {1, 2, 1}) << "5"
        << QList<QStringList>(
               {row("y", "2", "50.00 %", "00:02:00"), row("x", "1", "25.00 %", "00:01:00"),
                row("z", "1", "25.00 %", "00:01:00"), row("Others...", "0", "0.00 %", "00:00:00")});
    // A count of zero lists every caller, and Others stays at zero.
    QTest::newRow("zero keeps every caller")
        << eight << "0"
        << QList<QStringList>(
               {row("a1", "8", "22.22 %", "00:08:00"), row("a2", "7", "19.44 %", "00:07:00"),
                row("a3", "6", "16.67 %", "00:06:00"), row("a4", "5", "13.89 %", "00:05:00"),
                row("a5", "4", "11.11 %", "00:04:00"), row("a6", "3", "8.33 %", "00:03:00"),
                row("a7", "2", "5.56 %", "00:02:00"), row("a8", "1", "2.78 %", "00:01:00"),
                row("Others...", "0", "0.00 %", "00:00:00")});
    // Callers that differ only in letter case are counted together under the first text seen.
    QTest::newRow("letter case joins callers")
        << QStringList({"Sales", "SALES", "sales"}) << "5"
        << QList<QStringList>({row("Sales", "3", "100.00 %", "00:03:00"),
                               row("Others...", "0", "0.00 %", "00:00:00")});
    QTest::newRow("empty callers stay apart")
        << QStringList({"", ""}) << "5"
        << QList<QStringList>({row("", "1", "50.00 %", "00:01:00"),
                               row("", "1", "50.00 %", "00:01:00"),
                               row("Others...", "0", "0.00 %", "00:00:00")});
}

void TestAnalysis::topCallers()
{
    QFETCH(QStringList, callers);
    QFETCH(QString, topCallers);
    QFETCH(QList<QStringList>, expected);
    CallLog log;
    QList<Call> calls;
    // Each caller becomes one default incoming call whose identifier is its position plus one.
    for (const QString &caller : callers)
        calls.append({QString::number(calls.size() + 1), caller});
    log.add(calls);
    AnalysisSettings settings = defaultSettings();
    settings.Top_Callers = topCallers;
    const AnalysisResults results = log.run(marchFilter(), settings);
    QVERIFY2(results.succeeded(), qPrintable(results.error));
    QCOMPARE(rowsOf(results.HG_Top_Incoming_Callers), expected);
    QCOMPARE(results.Chart_Top_Incoming_Callers.slices.size(), expected.size());
    QCOMPARE(results.Chart_Top_Incoming_Callers.slices.last().label, QStringLiteral("Others..."));
    // rowCount counts the header too, which is why the expected row count plus one is multiplied
    // by 21.
    QCOMPARE(SectionHeights::topCallersPanel(results.HG_Top_Incoming_Callers.rowCount()),
             int(expected.size() + 1) * 21 + 160);
}

// Calls come from countries: outgoing 1 (France, 29:59), 2 (mobile), 3 and 4 (code "1", listed
// before "1242"), 5 (unknown code, unlisted); incoming 6 (empty) and 7 (Luxembourg). With the
// local country shown, France gets the mobile call too, giving 2 of 5 and 29:59 + 1:00 = 1 day
// 06:00:00; without it, percentages are of the 4 international calls.
void TestAnalysis::countries_data()
{
    QTest::addColumn<bool>("showLocal");
    QTest::addColumn<QList<QStringList>>("outgoing");
    QTest::addColumn<QList<QStringList>>("incoming");
    QTest::newRow("local country shown")
        << true
        << QList<QStringList>({{"France", "2", "40.00 %", "1 day 06:00:00"},
                               {"United States", "2", "40.00 %", "00:02:00"}})
        << QList<QStringList>({{"France", "1", "50.00 %", "00:01:00"},
                               {"Luxembourg", "1", "50.00 %", "00:01:00"}});
    QTest::newRow("international only")
        << false
        << QList<QStringList>({{"France", "1", "25.00 %", "1 day 05:59:00"},
                               {"United States", "2", "50.00 %", "00:02:00"}})
        << QList<QStringList>({{"Luxembourg", "1", "100.00 %", "00:01:00"}});
}

void TestAnalysis::countries()
{
    QFETCH(bool, showLocal);
    QFETCH(QList<QStringList>, outgoing);
    QFETCH(QList<QStringList>, incoming);
    CallLog log;
    const auto out = [](const char *id, const char *dialed, const char *duration) {
        Call call {QLatin1String(id), QStringLiteral("Sales (205)"), QStringLiteral("1"),
                   QLatin1String(duration)};
        call.dialed = QLatin1String(dialed);
        return call;
    };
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
    QCOMPARE(SectionHeights::countriesGrid(results.HG_Intl_Outgoing_Countries.rowCount()),
             int(outgoing.size() + 1) * 21 + 8);
    QCOMPARE(results.Chart_Intl_Outgoing_Countries.slices.size(), outgoing.size());
    // Five outgoing calls: four international (29:59 + 3 × 1:00 = 1 day 06:02:00, 80 %) and one
    // mobile (20 %); the local row stays at zero.
    QCOMPARE(rowsOf(results.HG_Intl_Calls),
             QList<QStringList>({{"Local", "0", "0.00 %", "00:00:00"},
                                 {"International", "4", "80.00 %", "1 day 06:02:00"},
                                 {"Mobile", "1", "20.00 %", "00:01:00"}}));
}

void TestAnalysis::missedCalls_data()
{
    QTest::addColumn<QList<Call>>("calls");
    QTest::addColumn<QString>("answeringMachine");
    QTest::addColumn<QStringList>("listed");
    // A missed call is an incoming call of zero duration.
    const auto missed = [](const char *id, const char *time) {
        Call call {QLatin1String(id), QStringLiteral("0145")};
        call.duration = QStringLiteral("00:00:00");
        call.time = QLatin1String(time);
        return call;
    };
    const auto answered = [](const char *id, const char *direction, const char *time) {
        Call call {QLatin1String(id), QStringLiteral("0145"), QLatin1String(direction)};
        call.time = QLatin1String(time);
        return call;
    };
    QTest::newRow("listed") << QList<Call> {missed("17", "10:00:00")} << QString()
                            << QStringList({"17"});
    // A later record with the same identifier withdraws the missed entry whatever its direction.
    for (const char *direction : {"0", "1", "2"}) {
        QTest::addRow("withdrawn by a later record of direction %s", direction)
            << QList<Call> {missed("17", "10:00:00"), answered("17", direction, "10:01:00")}
            << QString() << QStringList();
    }
    QTest::newRow("an earlier record withdraws nothing")
        << QList<Call> {answered("17", "0", "10:00:00"), missed("17", "10:01:00")} << QString()
        << QStringList({"17"});
    // Each later record withdraws one missed entry, so two missed and one answered leave one
    // listed.
    QTest::newRow("one withdrawal per record")
        << QList<Call> {missed("17", "10:00:00"), missed("17", "10:01:00"),
                        answered("17", "0", "10:02:00")}
        << QString() << QStringList({"17"});
    QTest::newRow("identifier without regard to case")
        << QList<Call> {missed("ab", "10:00:00"), missed("cd", "10:01:00"),
                        answered("AB", "1", "10:02:00")}
        << QString() << QStringList({"cd"});
    Call machine = answered("20", "0", "11:00:00");
    machine.pickUp = QStringLiteral("Voicemail (299)");
    machine.duration = QStringLiteral("00:01:10");
    Call otherCase = machine;
    otherCase.id = QStringLiteral("21");
    otherCase.pickUp = QStringLiteral("VOICEMAIL (299)");
    // An answered call counts as missed when its pick-up text equals the answering machine
    // setting, letter case included, so only call 20 is listed.
    QTest::newRow("answering machine, exact text")
        << QList<Call> {machine, otherCase} << QStringLiteral("Voicemail (299)")
        << QStringList({"20"});
    // With no answering machine set, the answered call stays answered.
    QTest::newRow("no answering machine") << QList<Call> {machine} << QString() << QStringList();
}

void TestAnalysis::missedCalls()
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
    if (listed.isEmpty()) {
        QCOMPARE(ids, QStringList({QString()}));
        QCOMPARE(ResultTexts::missed(results.missedListed),
                 QStringLiteral("Missed incoming calls:"));
    } else {
        QCOMPARE(ids, listed);
        QCOMPARE(ResultTexts::missed(results.missedListed),
                 QStringLiteral("Missed incoming calls (%1):").arg(listed.size()));
    }
    // The panel height follows the grid, header included, at 21 per row plus 42.
    QCOMPARE(SectionHeights::missedPanel(results.HG_Missed.rowCount()),
             int(results.HG_Missed.rowCount()) * 21 + 42);
}

void TestAnalysis::hourAndDayCharts()
{
    CallLog log;
    Call in {QStringLiteral("1"), QStringLiteral("0145")};
    in.time = QStringLiteral("09:15:00");
    in.date = QStringLiteral("2026/03/03");
    Call out {QStringLiteral("2"), QStringLiteral("Sales (205)"), QStringLiteral("1")};
    out.date = QStringLiteral("2026/03/02");
    out.time = QStringLiteral("14:05:00");
    log.add({in, out});
    ReportFilter filter = marchFilter();
    filter.dateTo = QDate(2026, 3, 3);

    // Cumulative hours give 24 points per series over all days; the 09:15 incoming call lands on
    // point 9, labelled "9:00".
    const AnalysisResults cumulative = log.run(filter);
    QCOMPARE(cumulative.Chart_Hours.series.size(), 3);
    QCOMPARE(cumulative.Chart_Hours.series[0].points.size(), 24);
    QCOMPARE(cumulative.Chart_Hours.series[0].points[9], (BarPoint {9, 1, QStringLiteral("9:00")}));
    // Days run 1 to 3 March, so the outgoing call of the 2nd is point 1, labelled with the
    // locale's short date.
    QCOMPARE(cumulative.Chart_Days.series[1].points.size(), 3);
    QCOMPARE(cumulative.Chart_Days.series[1].points[1],
             (BarPoint {1, 1, QLocale().toString(QDate(2026, 3, 2), QLocale::ShortFormat)}));
    QCOMPARE(cumulative.Chart_Days.series[1].points[0].y, 0);
    QCOMPARE(cumulative.Chart_Days.series[0].name, QStringLiteral("Series1"));
    QVERIFY(!cumulative.Chart_Days.stacked);

    filter.cumulativeHours = false;
    filter.stackChart = true;
    // By-day hours give 3 days × 24 = 72 points; 14:05 on the second day is point 24 + 14 = 38.
    const AnalysisResults byDay = log.run(filter);
    const QList<BarPoint> &outgoing = byDay.Chart_Hours.series[1].points;
    QCOMPARE(outgoing.size(), 72);
    QCOMPARE(outgoing[38], (BarPoint {38, 1, QStringLiteral("14:00")}));
    // The first hour of each day carries the date as its label; the other hours carry the hour.
    QCOMPARE(outgoing[24].label, QStringLiteral("02/03/2026"));
    QCOMPARE(outgoing[25].label, QStringLiteral("1:00"));
    QCOMPARE(byDay.Chart_Hours.series[1].name, QStringLiteral("BarSeries2"));
    QVERIFY(byDay.Chart_Hours.stacked);

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The date label follows the default locale at run time.
    QCOMPARE(log.run(filter).Chart_Hours.series[1].points[24].label, QStringLiteral("02.03.2026"));
}

// The filter excludes incoming calls and sets a range start, yet call 4, which is incoming, still
// leads, so the longest-calls list ignores both. Order is longest first: 4 (1 h), 2 (5 min), 3 (2
// min), 1 (1 min), 5 (10 s). Single patterns are compared as whole texts: "10*" matches only the
// caller written "10*", and "102" does not match "O'Neil (102)".
void TestAnalysis::longestCalls_data()
{
    QTest::addColumn<PhoneSelection>("selection");
    QTest::addColumn<QString>("phones");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("all, longest first, then by identifier")
        << PhoneSelection::All << QString() << "10" << QStringList({"4", "2", "3", "1", "5"});
    QTest::newRow("top 2") << PhoneSelection::All << QString() << "2" << QStringList({"4", "2"});
    // A top count of zero leaves the blank placeholder row.
    QTest::newRow("top 0 lists nothing")
        << PhoneSelection::All << QString() << "0" << QStringList({""});
    QTest::newRow("star is an ordinary character") << PhoneSelection::Single << "10*"
                                                   << "10" << QStringList({"5"});
    QTest::newRow("list of phones") << PhoneSelection::Single << "101,102"
                                    << "10" << QStringList({"2"});
    QTest::newRow("one phone, caller or dialed") << PhoneSelection::Single << "O'Neil (102)"
                                                 << "10" << QStringList({"3"});
    QTest::newRow("range plays no part")
        << PhoneSelection::Range << QString() << "10" << QStringList({"4", "2", "3", "1", "5"});
}

void TestAnalysis::longestCalls()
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
    log.add({one, two, three, four, five});
    ReportFilter filter = marchFilter();
    filter.phones = selection;
    filter.phonePatterns = phones;
    filter.phoneFrom = QStringLiteral("9");
    filter.incoming = false;
    AnalysisSettings settings = defaultSettings();
    settings.Top_Duration = top;
    const AnalysisResults results = log.run(filter, settings);
    QVERIFY2(results.succeeded(), qPrintable(results.error));
    QCOMPARE(column(results.HG_Top_Duration, 0), ids);
    QCOMPARE(ResultTexts::topDuration(results.topDuration),
             QStringLiteral("Top %1 longest duration calls:").arg(top));
    // Column 4 shows the direction.
    if (ids.first() == QLatin1String("4"))
        QCOMPARE(results.HG_Top_Duration.cell(4, 1), QStringLiteral("Incoming"));
}

// Each bad value breaks the expected form: a letter after the rings count, a one-digit hour, hour
// 24, a letter in the day. The error text quotes the value.
void TestAnalysis::badRecordStopsTheRun_data()
{
    QTest::addColumn<Call>("bad");
    QTest::addColumn<QString>("text");
    Call rings {QStringLiteral("9"), QStringLiteral("0145")};
    rings.rings = QStringLiteral("3s");
    QTest::newRow("rings") << rings << "\"3s\"";
    Call duration {QStringLiteral("9"), QStringLiteral("0145"), QStringLiteral("1")};
    duration.duration = QStringLiteral("1:00:00");
    QTest::newRow("duration") << duration << "\"1:00:00\"";
    Call time {QStringLiteral("9"), QStringLiteral("0145"), QStringLiteral("2")};
    time.time = QStringLiteral("24:00:00");
    QTest::newRow("time") << time << "\"24:00:00\"";
    Call date {QStringLiteral("9"), QStringLiteral("0145")};
    date.date = QStringLiteral("2026/03/1x");
    QTest::newRow("date") << date << "\"2026/03/1x\"";
}

void TestAnalysis::badRecordStopsTheRun()
{
    QFETCH(Call, bad);
    QFETCH(QString, text);
    CallLog log;
    log.add({{QStringLiteral("1"), QStringLiteral("0145")},
             bad,
             {QStringLiteral("2"), QStringLiteral("0146")}});
    const AnalysisResults results = log.run();
    QVERIFY(!results.succeeded());
    QVERIFY2(results.error.contains(text), qPrintable(results.error));
    // The details stop at the record that failed; no later record counts.
    QCOMPARE(column(results.HG_Details, 0),
             QStringList({QStringLiteral("1"), QStringLiteral("9")}));
    QVERIFY(results.hiddenGrids.testFlag(ResultGrid::Details));
    QVERIFY(results.hiddenGrids.testFlag(ResultGrid::Missed));
    // No record totals exist after a failure, so the texts fall back to their forms without
    // counts.
    QVERIFY(!results.records);
    QCOMPARE(ResultTexts::details(results.detailsListed), QStringLiteral("Calls details:"));
    QCOMPARE(ResultTexts::missed(results.missedListed), QStringLiteral("Missed calls:"));
    // The top callers grid keeps what was counted before the failure.
    QCOMPARE(column(results.HG_Top_Incoming_Callers, 0),
             QStringList({QStringLiteral("0145"), QString()}));
}

void TestAnalysis::failingQueryReportsTheDatabaseMessage()
{
    CallLog log;
    // Without the Calls table the query fails, and the error carries the database's own message.
    execStatement(log.dir().callLog(), QStringLiteral("drop table Calls"));
    const AnalysisResults results = log.run();
    QVERIFY(!results.succeeded());
    QVERIFY2(results.error.contains(QLatin1String("no such table: Calls")),
             qPrintable(results.error));
    QVERIFY(results.hiddenGrids.testFlag(ResultGrid::Details));
    // The hidden details grid still has its blank row below the header.
    QCOMPARE(results.HG_Details.rowCount(), 2);
}

void TestAnalysis::badCountSettingStopsTheRunAtItsStep_data()
{
    QTest::addColumn<QString>("topDuration");
    QTest::addColumn<QString>("topCallers");
    QTest::addColumn<ResultGrids>("hidden");
    // A bad longest-calls count hides that grid and the ones listed after it; a bad top-callers
    // count fails with no grid hidden.
    QTest::newRow("longest calls")
        << "ten"
        << "5"
        << (ResultGrid::TopDuration | ResultGrid::Missed | ResultGrid::TopIncomingCallers
            | ResultGrid::TopOutgoingCallers | ResultGrid::IntlOutgoingCountries
            | ResultGrid::IntlIncomingCountries);
    QTest::newRow("top callers") << "10"
                                 << "" << ResultGrids();
}

void TestAnalysis::badCountSettingStopsTheRunAtItsStep()
{
    QFETCH(QString, topDuration);
    QFETCH(QString, topCallers);
    QFETCH(ResultGrids, hidden);
    CallLog log;
    Call missed {QStringLiteral("1"), QStringLiteral("0145")};
    missed.duration = QStringLiteral("00:00:00");
    log.add({missed});
    AnalysisSettings settings = defaultSettings();
    settings.Top_Duration = topDuration;
    settings.Top_Callers = topCallers;
    const AnalysisResults results = log.run(marchFilter(), settings);
    QVERIFY(!results.succeeded());
    // The error quotes the bad value, which for the empty top-callers count is just two quote
    // marks.
    QVERIFY2(results.error.contains(
                 QLatin1Char('"') + (topDuration == QLatin1String("ten") ? topDuration : topCallers)
                 + QLatin1Char('"')),
             qPrintable(results.error));
    QCOMPARE(results.hiddenGrids, hidden);
    // The lists keep what the call pass put in them.
    QCOMPARE(column(results.HG_Missed, 0).first(), QStringLiteral("1"));
    QCOMPARE(column(results.HG_Top_Incoming_Callers, 0).first(), QStringLiteral("0145"));
}

void TestAnalysis::settingsFromTheDatabases()
{
    TestDataDir dir;
    // The parameter country is written in capitals and Show_0_Rings is given as the integer 1.
    dir.setParams({{QStringLiteral("Country"), QStringLiteral("FRANCE")},
                   {QStringLiteral("Top_Callers"), QStringLiteral("7")},
                   {QStringLiteral("Show_0_Rings"), 1}});
    execStatement(dir.callLog(), QStringLiteral("delete from Mobile"));
    execStatement(dir.callLog(), QStringLiteral("delete from Country"));
    // The France prefix entry holds spaces and a trailing empty item, and a second row uses the
    // capitalised country name.
    execStatement(dir.callLog(),
                  QStringLiteral("insert into Mobile (Country, Prefix) values "
                                 "('Luxembourg', '6'), ('France', '6, 61 ,62,'), "
                                 "('FRANCE', '7')"));
    execStatement(dir.callLog(),
                  QStringLiteral("insert into Country (Country, Country_Code) values "
                                 "('Luxembourg', '352'), ('France', '33')"));
    ParamsRecord params(dir.params().connectionName());
    // refresh reloads the record after setParams wrote the parameters.
    params.refresh();
    const AnalysisSettings settings = loadAnalysisSettings(params, dir.callLog());
    // Mobile prefixes come only from rows whose country text equals the parameter exactly, here
    // "FRANCE", while the country name is matched without regard to case and comes back as stored
    // in Country.
    QCOMPARE(settings.MobilePrefixes, QStringList({QStringLiteral("7")}));
    QCOMPARE(settings.Country, QStringLiteral("France"));
    QCOMPARE(settings.CountryNames,
             QStringList({QStringLiteral("Luxembourg"), QStringLiteral("France")}));
    QCOMPARE(settings.CountryCodes, QStringList({QStringLiteral("352"), QStringLiteral("33")}));
    QCOMPARE(settings.Top_Callers, QStringLiteral("7"));
    QVERIFY(settings.Show_0_Rings);

    dir.setParams({{QStringLiteral("Country"), QStringLiteral("France")}});
    params.refresh();
    // With the exact "France", the prefix text is split on commas, trimmed, and its empty item
    // dropped.
    QCOMPARE(loadAnalysisSettings(params, dir.callLog()).MobilePrefixes,
             QStringList({QStringLiteral("6"), QStringLiteral("61"), QStringLiteral("62")}));
}

// PBXTALLYCTL_PATH comes from the build. Three runs: JSON for one day with a phone pattern, CSV
// details for outgoing calls of March, and a reversed date range that must end with exit code 2.
void TestAnalysis::reportCommandWritesJsonAndCsv()
{
    CallLog log;
    Call accented {QStringLiteral("1"), QStringLiteral("Hélène; \"Dédé\" (205)"),
                   QStringLiteral("1")};
    accented.dialed = QStringLiteral("0033123");
    log.add({accented, {QStringLiteral("2"), QStringLiteral("0145")}});
    const QString dataDir = log.dir().path();

    QProcess json;
    json.start(QStringLiteral(PBXTALLYCTL_PATH),
               {QStringLiteral("report"), QStringLiteral("--data-dir"), dataDir,
                QStringLiteral("--from"), QStringLiteral("2026-03-01"), QStringLiteral("--to"),
                QStringLiteral("2026-03-01"), QStringLiteral("--phones"), QStringLiteral("*(2 05)"),
                QStringLiteral("--format"), QStringLiteral("json")});
    QVERIFY(json.waitForFinished());
    QCOMPARE(json.exitCode(), 0);
    const QJsonObject object = QJsonDocument::fromJson(json.readAllStandardOutput()).object();
    QCOMPARE(object.value(QStringLiteral("L_Details")).toString(),
             QStringLiteral("Calls details: (1)"));
    // A header row plus the one selected call; column 5 holds the caller unchanged.
    const QJsonArray details = object.value(QStringLiteral("HG_Details")).toArray();
    QCOMPARE(details.size(), 2);
    QCOMPARE(details[1].toArray()[5].toString(), accented.caller);
    // The first point of Series2 of the day chart has the value 1.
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
    for (const char *name :
         {"HG_Stats", "HG_Top_Outgoing_Callers", "HG_Top_Incoming_Callers", "HG_Top_Duration",
          "HG_Intl_Calls", "HG_Intl_Outgoing_Countries", "HG_Intl_Incoming_Countries", "HG_Missed",
          "L_Records", "L_Missed", "L_Top_Duration", "Chart_Top_Outgoing_Callers",
          "Chart_Top_Incoming_Callers", "Chart_Intl_Calls", "Chart_Intl_Outgoing_Countries",
          "Chart_Intl_Incoming_Countries", "Chart_Hours"})
        QVERIFY2(object.contains(QLatin1String(name)), name);

    const QString csvFile = log.dir().file(QStringLiteral("details.csv"));
    QProcess csv;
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
    // Fields are separated by semicolons and lines end in CRLF; the caller holding a semicolon and
    // quotes is wrapped in quotes, with its inner quotes doubled. The expected bytes are Latin-1.
    QCOMPARE(file.readAll(),
             QByteArray("Call_ID;Date;Time;Rings;Direction;Caller;Dialed;Pick up;Duration\r\n")
                 + QStringLiteral("1;2026/03/01;10:00:00;3;Outgoing;\"Hélène; \"\"Dédé\"\" (205)\";"
                                  "0033123;;00:01:00\r\n")
                       .toLatin1());

    QProcess bad;
    bad.start(QStringLiteral(PBXTALLYCTL_PATH),
              {QStringLiteral("report"), QStringLiteral("--data-dir"), dataDir,
               QStringLiteral("--from"), QStringLiteral("2026-03-02"), QStringLiteral("--to"),
               QStringLiteral("2026-03-01"), QStringLiteral("--format"), QStringLiteral("json")});
    QVERIFY(bad.waitForFinished());
    QCOMPARE(bad.exitCode(), 2);
}

// Factory for this test class, returned as a QObject owned by the caller.
std::unique_ptr<QObject> newTestAnalysis()
{
    return std::make_unique<TestAnalysis>();
}

#include "tst_analysis.moc"
