/*
 * Checks sortGridRows and exchangeSortOrder against a literal exchange loop. That loop defines the
 * order the rows must end in, including where equal keys land. Small tables are checked
 * exhaustively. Random larger ones are checked under several locales, with numeric keys compared
 * as integers and text keys by a case-insensitive collator for the locale. Other cases cover
 * extreme integer keys, how letter case groups under text keys, the date-and-time join of the
 * details table, and durations and percentages sorted by value. Cases that change the default
 * locale rely on cleanup to restore the system locale.
 */
#include "analysis/gridsort.h"
#include "analysis/resultwords.h"
#include "analysisfixture.h"

#include <QCollator>
#include <QRandomGenerator>
#include <QtTest>

#include <limits>
#include <memory>
#include <numeric>

namespace {

// The exchange loop as the row sort is defined, for comparison.
template<typename Less>
std::vector<qsizetype> literalExchangeOrder(qsizetype count, Less sortsBefore, Qt::SortOrder order)
{
    std::vector<qsizetype> rows(static_cast<size_t>(count));
    std::iota(rows.begin(), rows.end(), 0);
    // Each position i is compared with every later position j and swapped with it whenever j's row
    // should come first. The comparison is strict, so equal keys are never swapped with each other
    // directly, but swaps through a third row can still reverse them. This makes the order
    // unstable, and the fast sort must reproduce it exactly.
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        for (size_t j = i + 1; j < rows.size(); ++j) {
            // Ascending swaps when the later row sorts strictly before the earlier one. Descending
            // swaps when the earlier row sorts strictly before the later one.
            const bool exchange = order == Qt::AscendingOrder ? sortsBefore(rows[j], rows[i])
                                                              : sortsBefore(rows[i], rows[j]);
            if (exchange)
                std::swap(rows[i], rows[j]);
        }
    }
    return rows;
}

} // namespace

// The grid row sort: the order of the exchange loop, fast.
class TestGridSort : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test, putting back the default locale that several cases change, so that
    // later cases collate as the system does.
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void exchangeOrderOfTheExample();
    void exchangeOrderOfEverySmallTable();
    void extremeNumericKeys();
    void textKeysIgnoreLetterCase_data();
    void textKeysIgnoreLetterCase();
    void sortMatchesTheExchangeLoop_data();
    void sortMatchesTheExchangeLoop();
    void detailsSortJoinsDateAndTime();
    void amountsSortByTheirValue_data();
    void amountsSortByTheirValue();
};

// Trace: B swaps with A first, giving B, A, C, D. A then swaps with D, so A ends last and behind C
// although the two tie. A stable sort would have left A before C.
void TestGridSort::exchangeOrderOfTheExample()
{
    // A, B, C, D with 3, 5, 3, 5 calls: the loop leaves B, D, C, A.
    QCOMPARE(exchangeSortOrder({3, 5, 3, 5}, Qt::DescendingOrder),
             std::vector<qsizetype>({1, 3, 2, 0}));
}

void TestGridSort::exchangeOrderOfEverySmallTable()
{
    // Every table of one to eight rows whose keys take three values is checked in both orders,
    // which makes 3^rows tables, or 6561 at eight rows.
    for (int rows = 1; rows <= 8; ++rows) {
        int tables = 1;
        for (int row = 0; row < rows; ++row)
            tables *= 3;
        for (int table = 0; table < tables; ++table) {
            std::vector<qint64> ranks;
            // Reads the table number as base-3 digits, one per row, lowest first. With two rows,
            // table 5 gives the ranks 2, 1.
            for (int rest = table, row = 0; row < rows; ++row, rest /= 3)
                ranks.push_back(rest % 3);
            for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
                const auto sortsBefore
                    = [&](qsizetype a, qsizetype b) { return ranks[size_t(a)] < ranks[size_t(b)]; };
                QCOMPARE(exchangeSortOrder(ranks, order),
                         literalExchangeOrder(rows, sortsBefore, order));
            }
        }
    }
}

void TestGridSort::extremeNumericKeys()
{
    // Keys at both ends of the qint64 range, each repeated, must order exactly as plain < does in
    // the loop.
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    constexpr qint64 highest = std::numeric_limits<qint64>::max();
    const std::vector<qint64> ranks = {highest, lowest, 0, highest, lowest, -1};
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        const auto sortsBefore
            = [&](qsizetype a, qsizetype b) { return ranks[size_t(a)] < ranks[size_t(b)]; };
        QCOMPARE(exchangeSortOrder(ranks, order),
                 literalExchangeOrder(qsizetype(ranks.size()), sortsBefore, order));
    }

    // Eighteen-digit texts must sort by their value. Descending, "10" therefore comes before "9"
    // and the negative value comes last.
    GridTable grid({QStringLiteral("Rings")});
    for (const char *cell : {"999999999999999999", "-999999999999999999", "0", "10", "9"})
        grid.appendRow({QLatin1String(cell)});
    sortGridRows(grid, 0, GridSortKey::Numeric, Qt::DescendingOrder);
    QCOMPARE(column(grid, 0),
             QStringList({"999999999999999999", "10", "9", "0", "-999999999999999999"}));
}

void TestGridSort::textKeysIgnoreLetterCase_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("expected");
    const QLocale locales[] = {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedKingdom),
                               QLocale(QLocale::German, QLocale::Germany)};
    for (const QLocale &locale : locales) {
        const QByteArray name = locale.name().toLatin1();
        // addRow returns a reference, and the lambda returns its address so each new row can be
        // streamed through *row(...).
        const auto row
            = [&](const char *what) { return &QTest::addRow("%s: %s", name.constData(), what); };
        // Equal keys are never exchanged with each other directly.
        *row("a then A, ascending") << locale << QStringList({"a", "A"}) << int(Qt::AscendingOrder)
                                    << QStringList({"a", "A"});
        *row("a then A, descending") << locale << QStringList({"a", "A"})
                                     << int(Qt::DescendingOrder) << QStringList({"a", "A"});
        *row("A then a") << locale << QStringList({"A", "a"}) << int(Qt::AscendingOrder)
                         << QStringList({"A", "a"});
        *row("groups of either case")
            << locale << QStringList({"b", "A", "a", "B"}) << int(Qt::AscendingOrder)
            << QStringList({"A", "a", "b", "B"});
        *row("case does not outweigh letters")
            << locale << QStringList({"Zoe", "abc", "ZOE", "Abd", "zoe"})
            << int(Qt::DescendingOrder) << QStringList({"Zoe", "ZOE", "zoe", "Abd", "abc"});
        *row("callers")
            << locale << QStringList({"SALES (205)", "Dupont (201)", "sales (205)", "dupont (201)"})
            << int(Qt::AscendingOrder)
            << QStringList({"Dupont (201)", "dupont (201)", "sales (205)", "SALES (205)"});
    }
}

// Sets the row's locale as the default before sorting. All three locales are expected to give the
// same case-insensitive order.
void TestGridSort::textKeysIgnoreLetterCase()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, keys);
    QFETCH(int, order);
    QFETCH(QStringList, expected);
    QLocale::setDefault(locale);
    GridTable grid({QStringLiteral("Caller")});
    for (const QString &key : keys)
        grid.appendRow({key});
    sortGridRows(grid, 0, GridSortKey::Text, Qt::SortOrder(order));
    QCOMPARE(column(grid, 0), expected);
}

// Makes one row for each locale, key kind, order and count of distinct keys. Fewer distinct keys
// give more ties, and more ties are where an unstable order shows.
void TestGridSort::sortMatchesTheExchangeLoop_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("keys");
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("distinct");
    const char *const kinds[] = {"numeric", "text", "dates"};
    const QLocale locales[]
        = {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedKingdom),
           QLocale(QLocale::French, QLocale::France), QLocale(QLocale::Swedish, QLocale::Sweden)};
    for (const QLocale &locale : locales) {
        for (int kind = 0; kind < 3; ++kind) {
            for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
                for (const int distinct : {1, 2, 3, 8, 40}) {
                    QTest::addRow(
                        "%s, %s %s, %d keys", locale.name().toLatin1().constData(), kinds[kind],
                        order == Qt::AscendingOrder ? "ascending" : "descending", distinct)
                        << locale << kind << int(order) << distinct;
                }
            }
        }
    }
}

// For 200 random tables of 1 to 14 rows, compares sortGridRows with the exchange loop run on the
// same keys. The second column holds each row's starting index, so reading it back after the sort
// gives the permutation to compare.
void TestGridSort::sortMatchesTheExchangeLoop()
{
    QFETCH(QLocale, locale);
    QFETCH(int, keys);
    QFETCH(int, order);
    QFETCH(int, distinct);
    QLocale::setDefault(locale);
    const bool numeric = keys == 0;
    // Texts of one shape take the collator-free path; it must agree with the collator.
    const bool dates = keys == 2;
    const auto sortOrder = Qt::SortOrder(order);
    // Texts that collate apart from their bytes: letter case, accents, digits.
    const QStringList words
        = {QStringLiteral("abc"),   QStringLiteral("ABC"),          QStringLiteral("Émile"),
           QStringLiteral("emile"), QStringLiteral("zoé"),          QStringLiteral("Zoe"),
           QStringLiteral("100"),   QStringLiteral("99"),           QStringLiteral("b 2"),
           QStringLiteral("B1"),    QStringLiteral("Dupont (201)"), QStringLiteral(""),
           QStringLiteral("Åsa"),   QStringLiteral("asa"),          QStringLiteral("ÆBLE"),
           QStringLiteral("æble")};
    // The rule as written: the locale's collation, letter case ignored.
    QCollator collator {locale};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The seed depends only on distinct, so each data row replays the same tables on every run.
    QRandomGenerator random(20260301u + quint32(distinct));
    for (int round = 0; round < 200; ++round) {
        const int rows = 1 + int(random.bounded(14));
        GridTable grid({QStringLiteral("key"), QStringLiteral("row")});
        QStringList texts;
        for (int row = 0; row < rows; ++row) {
            const int pick = int(random.bounded(distinct));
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
        const auto sortsBefore = [&](qsizetype a, qsizetype b) {
            // The numeric reference compares keys as 64-bit integers. Text and date keys use the
            // case-insensitive collator.
            return numeric ? texts[a].toLongLong() < texts[b].toLongLong()
                           : collator.compare(texts[a], texts[b]) < 0;
        };
        const std::vector<qsizetype> expected = literalExchangeOrder(rows, sortsBefore, sortOrder);
        // Date texts are sorted with the Text key and must agree with the collator's result.
        sortGridRows(grid, 0, numeric ? GridSortKey::Numeric : GridSortKey::Text, sortOrder);
        for (int row = 0; row < rows; ++row)
            QCOMPARE(grid.text(row, 1), QString::number(expected[size_t(row)]));
    }
}

// Sorting the time column of the details table orders rows by date and time together. So 23:00 on
// the earlier day comes first, even though it is the largest time. Column 3 then sorts numerically
// and column 5 as text.
void TestGridSort::detailsSortJoinsDateAndTime()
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
    QCOMPARE(detailsSortKey(3), GridSortKey::Numeric);
    QCOMPARE(detailsSortKey(5), GridSortKey::Text);
}

void TestGridSort::amountsSortByTheirValue_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("ascending");
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    // Durations that carry day counts must sort by their total length, not as text, so "10 days"
    // ends last.
    QTest::newRow("summed durations")
        << english
        << QStringList(
               {"10 days 00:00:00", "23:59:59", "1 day 00:00:01", "2 days 00:00:00", "00:00:09"})
        << QStringList(
               {"00:00:09", "23:59:59", "1 day 00:00:01", "2 days 00:00:00", "10 days 00:00:00"});
    // An extension without incoming calls has no rate.
    QTest::newRow("answer rates") << english
                                  << QStringList({"100.00 %", "50.00 %", "-", "9.09 %", "90.91 %"})
                                  << QStringList({"-", "9.09 %", "50.00 %", "90.91 %", "100.00 %"});
    // Under a French locale the decimal separator is a comma, and the rates must still sort by
    // value, with "-" first.
    QTest::newRow("answer rates with a decimal comma")
        << QLocale(QLocale::French, QLocale::France)
        << QStringList({"100,00 %", "50,00 %", "9,09 %", "-"})
        << QStringList({"-", "9,09 %", "50,00 %", "100,00 %"});
}

// Sorts ascending, then sorts the already sorted grid descending and expects the exact reverse.
// That only holds because no two keys in the data are equal.
void TestGridSort::amountsSortByTheirValue()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, ascending);
    QLocale::setDefault(locale);
    GridTable grid({QStringLiteral("Amount")});
    for (const QString &key : keys)
        grid.appendRow({key});
    sortGridRows(grid, 0, GridSortKey::Amount, Qt::AscendingOrder);
    QCOMPARE(column(grid, 0), ascending);
    sortGridRows(grid, 0, GridSortKey::Amount, Qt::DescendingOrder);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    QCOMPARE(column(grid, 0), descending);
}

// Hands the test object to a runner as a QObject, which the caller then owns.
std::unique_ptr<QObject> newTestGridSort()
{
    return std::make_unique<TestGridSort>();
}

#include "tst_gridsort.moc"
