/*
 * Checks the text forms of textforms.h: durations as hh:mm:ss with a day count in front past 24
 * hours, dates as zero-padded year/month/day, percentages with two decimals and a space before the
 * sign, and averages rounded to a whole number. Each case is a pair of actual and expected texts
 * built in textForms_data and compared in textForms. init sets British English before each test,
 * and a separate test switches to German to check the decimal separator.
 */
#include "analysis/textforms.h"

#include <QtTest>

#include <memory>

// The text forms in which records are read and results written.
class TestTextForms : public QObject
{
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void textForms_data();
    void textForms();
    void percentUsesTheLocaleSeparator();
};

void TestTextForms::textForms_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    // 3725 s is 1 h 2 min 5 s; 90061 is 86400 + 3661, one day and 01:01:01; 200000 is 2 × 86400 +
    // 27200, which gives 07:33:20.
    QTest::newRow("under an hour") << durationText(3725) << QStringLiteral("01:02:05");
    QTest::newRow("one day") << durationText(90061) << QStringLiteral("1 day 01:01:01");
    QTest::newRow("days") << durationText(200000) << QStringLiteral("2 days 07:33:20");
    QTest::newRow("none") << durationText(0) << QStringLiteral("00:00:00");
    QTest::newRow("date") << callDateText(QDate(2026, 3, 7)) << QStringLiteral("2026/03/07");
    QTest::newRow("date of a short year")
        << callDateText(QDate(987, 12, 31)) << QStringLiteral("0987/12/31");
    // An invalid date gives an empty text.
    QTest::newRow("no date") << callDateText(QDate()) << QString();
    QTest::newRow("a third") << percentText(1, 3) << QStringLiteral("33.33 %");
    QTest::newRow("two thirds") << percentText(2, 3) << QStringLiteral("66.67 %");
    // 1/32 is exactly 3.125 %; the expected 3.13 shows that a half rounds away from zero here,
    // unlike roundedAverage below.
    QTest::newRow("half away from zero") << percentText(1, 32) << QStringLiteral("3.13 %");
    QTest::newRow("whole") << percentText(5, 5) << QStringLiteral("100.00 %");
    // 5/2 = 2.5 gives 2 and 7/2 = 3.5 gives 4, so halves go to the even neighbour; 8/3 ≈ 2.67
    // gives 3.
    QTest::newRow("2.5 to even") << QString::number(roundedAverage(5, 2)) << QStringLiteral("2");
    QTest::newRow("3.5 to even") << QString::number(roundedAverage(7, 2)) << QStringLiteral("4");
    QTest::newRow("above half") << QString::number(roundedAverage(8, 3)) << QStringLiteral("3");
}

void TestTextForms::textForms()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void TestTextForms::percentUsesTheLocaleSeparator()
{
    // Set after init, so it holds for this test only; the next init restores British English.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(percentText(1, 3), QStringLiteral("33,33 %"));
}

std::unique_ptr<QObject> newTestTextForms()
{
    return std::make_unique<TestTextForms>();
}

#include "tst_textforms.moc"
