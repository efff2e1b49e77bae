#include "analysis/callertally.h"
#include "analysis/gridsort.h"
#include "analysisfixture.h"

#include <QRandomGenerator>
#include <QtTest>

#include <memory>

// The callers of one direction: one entry per caller without regard to
// case, the top callers cut from the exchange order.
class TestCallerTally : public QObject
{
    Q_OBJECT

private slots:
    void topCallersAreTheHeadOfTheWholeOrder_data();
    void topCallersAreTheHeadOfTheWholeOrder();
};

void TestCallerTally::topCallersAreTheHeadOfTheWholeOrder_data()
{
    QTest::addColumn<int>("callers");
    QTest::addColumn<qint64>("top");
    for (const int callers : {3, 40, 2000}) {
        for (const qint64 top : {1, 2, 5, 30}) {
            QTest::addRow("%d callers, top %lld", callers, top) << callers << top;
        }
    }
}

void TestCallerTally::topCallersAreTheHeadOfTheWholeOrder()
{
    QFETCH(int, callers);
    QFETCH(qint64, top);
    // Few calls per caller, so that many tie at the cut; callers in several
    // cases, with accents, and without number.
    const QStringList forms
        = {QStringLiteral("sales %1"), QStringLiteral("SALES %1"), QStringLiteral("Hélène %1"),
           QStringLiteral("HÉLÈNE %1"), QStringLiteral("0145%1")};
    QRandomGenerator random(7u + quint32(callers) * 31u + quint32(top));
    CallerTally tally;
    qint64 calls = 0;
    for (int call = 0; call < callers * 3; ++call) {
        const int caller = int(random.bounded(callers));
        const QString text = random.bounded(50) == 0
            ? QString()
            : forms[caller % forms.size()].arg(caller / forms.size());
        tally.add(text.toUtf8(), 60);
        ++calls;
    }

    // Every caller in the order of its first call, sorted whole and cut.
    const GridTable all = tally.list(false);
    std::vector<qint64> counts;
    for (qsizetype row = 0; row < all.rowCount(); ++row)
        counts.push_back(all.text(row, 1).toLongLong());
    std::vector<qsizetype> order = exchangeSortOrder(counts, Qt::DescendingOrder);
    order.resize(std::min(order.size(), size_t(top)));
    QStringList expected;
    for (const qsizetype index : order)
        expected.append(all.text(index, 0) + u'/' + all.text(index, 1));

    const GridTable table = tally.table(calls, calls * 60, top).grid;
    QStringList actual;
    for (qsizetype row = 0; row < table.rowCount() - 1; ++row)
        actual.append(table.text(row, 0) + u'/' + table.text(row, 1));
    QCOMPARE(actual, expected);
    QCOMPARE(table.text(table.rowCount() - 1, 0), QStringLiteral("Others..."));
}

std::unique_ptr<QObject> newTestCallerTally()
{
    return std::make_unique<TestCallerTally>();
}

#include "tst_callertally.moc"
