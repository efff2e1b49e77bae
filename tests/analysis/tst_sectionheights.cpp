/*
 * Checks the heights that SectionHeights computes for result panels and grids against fixed
 * numbers, one data row per case, all compared in the single sectionHeights slot.
 */
#include "analysis/sectionheights.h"

#include <QtTest>

#include <memory>

// The heights that sections and grids take from their row counts.
class TestSectionHeights : public QObject
{
    Q_OBJECT

private slots:
    void sectionHeights_data();
    void sectionHeights();
};

void TestSectionHeights::sectionHeights_data()
{
    QTest::addColumn<int>("actual");
    QTest::addColumn<int>("expected");
    using namespace SectionHeights;
    QTest::newRow("missed calls, 3 listed") << missedPanel(3) << 126;
    QTest::newRow("missed calls, 4 listed") << missedPanel(4) << 147;
    QTest::newRow("top callers, 5 and others") << topCallersPanel(6) << 307;
    QTest::newRow("countries grid, 2 countries") << countriesGrid(2) << 71;
    QTest::newRow("countries panel, short grid") << countriesPanel(40, 3) << 227;
    // Written as 40 + 218 + 2 so the first argument, 40, shows in the expected 260, unlike the
    // short grid's 227.
    QTest::newRow("countries panel, long grid") << countriesPanel(40, 9) << 40 + 218 + 2;
}

void TestSectionHeights::sectionHeights()
{
    QFETCH(int, actual);
    QFETCH(int, expected);
    // Each actual value is computed while the data table is built, so a failing comparison names
    // its row.
    QCOMPARE(actual, expected);
}

std::unique_ptr<QObject> newTestSectionHeights()
{
    return std::make_unique<TestSectionHeights>();
}

#include "tst_sectionheights.moc"
