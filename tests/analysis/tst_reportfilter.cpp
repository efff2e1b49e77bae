/*
 * Table-driven checks of the report filter's phone pattern list and phone range, each applied to a
 * value passed as UTF-8 bytes. The rows pin down the matching rules. Commas separate patterns, and
 * a star counts only at either end. Letter case is ignored, and range bounds compare as text
 * rather than as numbers.
 */
#include "analysis/reportfilter.h"

#include <QtTest>

#include <memory>

// The phone pattern list and the phone range of a report filter.
class TestReportFilter : public QObject
{
    Q_OBJECT

private slots:
    void phonePatterns_data();
    void phonePatterns();
    void phoneRange_data();
    void phoneRange();
};

void TestReportFilter::phonePatterns_data()
{
    QTest::addColumn<QString>("patterns");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("matches");
    // A star at the end matches a beginning and a star at the start matches an ending. Stars at
    // both ends match anything inside, so "*12*" matches "31245".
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
    // A star between digits is not a wildcard, so "1*2" fails "12". A lone "*" and "**" fail "12"
    // as well.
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
    // Case is ignored both with a star ("sales*" against "SALES (205)") and for a plain equal
    // pattern.
    QTest::newRow("letter case") << "sales*"
                                 << "SALES (205)" << true;
    QTest::newRow("equal ignoring case") << "abc"
                                         << "ABC" << true;
    // An empty list matches nothing, not even an empty value. An empty item between two commas
    // does not match an empty value either.
    QTest::newRow("empty list") << ""
                                << "" << false;
    QTest::newRow("empty item in a list") << "101,,102"
                                          << "" << false;
    // Items of a list are trimmed around the commas, but a single pattern keeps its spaces: " 101"
    // fails "101".
    QTest::newRow("trimmed items") << "101 , 102"
                                   << "102" << true;
    QTest::newRow("no comma: untrimmed") << " 101"
                                         << "101" << false;
}

void TestReportFilter::phonePatterns()
{
    QFETCH(QString, patterns);
    QFETCH(QString, value);
    QFETCH(bool, matches);
    QCOMPARE(PhonePatternList(patterns).matches(value.toUtf8()), matches);
    // The single-pattern wildcard function must agree with the list. It takes one pattern, so it
    // is only checked when the text has no comma and holds a star.
    if (!patterns.contains(QLatin1Char(',')) && patterns.contains(QLatin1Char('*')))
        QCOMPARE(matchesWildcard(patterns.toUtf8(), value.toUtf8()), matches);
}

void TestReportFilter::phoneRange_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("inside");
    // An empty bound leaves that side of the range open; with both empty, any value is inside.
    QTest::newRow("open") << ""
                          << ""
                          << "anything" << true;
    QTest::newRow("from only, equal") << "200"
                                      << ""
                                      << "200" << true;
    // Bounds compare as text: "3" sorts after "200" because '3' > '2', while "1999" sorts before
    // it. A numeric comparison would give the opposite answers.
    QTest::newRow("from only, textual") << "200"
                                        << ""
                                        << "3" << true;
    QTest::newRow("from only, below") << "200"
                                      << ""
                                      << "1999" << false;
    QTest::newRow("to only") << ""
                             << "200"
                             << "2" << true;
    // A longer string sorts after its own prefix, so "200" lies above the bound "20". Likewise "9"
    // lies above "19", outside 10 to 19.
    QTest::newRow("to only, prefix sorts first") << ""
                                                 << "20"
                                                 << "200" << false;
    QTest::newRow("both, 9 after 10") << "10"
                                      << "19"
                                      << "9" << false;
    QTest::newRow("both, inside") << "100"
                                  << "199"
                                  << "150" << true;
    // Case is ignored here too: "B" lies between "a" and "c".
    QTest::newRow("letter case") << "a"
                                 << "c"
                                 << "B" << true;
}

void TestReportFilter::phoneRange()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, value);
    QFETCH(bool, inside);
    QCOMPARE(PhoneRange(from, to).contains(value.toUtf8()), inside);
}

// Returns a new instance of the test object, owned by the caller.
std::unique_ptr<QObject> newTestReportFilter()
{
    return std::make_unique<TestReportFilter>();
}

#include "tst_reportfilter.moc"
