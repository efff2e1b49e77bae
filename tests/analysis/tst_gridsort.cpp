#include "analysis/gridsort.h"
#include "analysis/resultwords.h"
#include "analysisfixture.h"

#include <QCollator>
#include <QRandomGenerator>
#include <QtTest>

#include <memory>
#include <numeric>

namespace {

// The exchange loop as the row sort is defined, for comparison.
template<typename Less>
std::vector<qsizetype> literalExchangeOrder(qsizetype count, Less sortsBefore, Qt::SortOrder order)
{
    std::vector<qsizetype> rows(static_cast<size_t>(count));
    std::iota(rows.begin(), rows.end(), 0);
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        for (size_t j = i + 1; j < rows.size(); ++j) {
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
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void exchangeOrderOfTheExample();
    void sortMatchesTheExchangeLoop_data();
    void sortMatchesTheExchangeLoop();
    void detailsSortJoinsDateAndTime();
};

void TestGridSort::exchangeOrderOfTheExample()
{
    // A, B, C, D with 3, 5, 3, 5 calls: the loop leaves B, D, C, A.
    QCOMPARE(exchangeSortOrder({3, 5, 3, 5}, Qt::DescendingOrder),
             std::vector<qsizetype>({1, 3, 2, 0}));
}

void TestGridSort::sortMatchesTheExchangeLoop_data()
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

void TestGridSort::sortMatchesTheExchangeLoop()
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
            return numeric ? texts[a].toLongLong() < texts[b].toLongLong()
                           : collator.compare(texts[a], texts[b]) < 0;
        };
        const std::vector<qsizetype> expected = literalExchangeOrder(rows, sortsBefore, sortOrder);
        sortGridRows(grid, 0, numeric ? GridSortKey::Numeric : GridSortKey::Text, sortOrder);
        for (int row = 0; row < rows; ++row)
            QCOMPARE(grid.cell(1, row + 1), QString::number(expected[size_t(row)]));
    }
}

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

std::unique_ptr<QObject> newTestGridSort()
{
    return std::make_unique<TestGridSort>();
}

#include "tst_gridsort.moc"
