#include "analysis/detailsrows.h"
#include "analysis/resultwords.h"
#include "analysisfixture.h"

#include <QtTest>

#include <memory>

// The details rows as the call pass appends them, repeated texts shared.
class TestDetailsRows : public QObject
{
    Q_OBJECT

private slots:
    void rowsReadAsTheirCalls_data();
    void rowsReadAsTheirCalls();
};

using Texts = std::array<QByteArray, 9>;
Q_DECLARE_METATYPE(Texts)

void TestDetailsRows::rowsReadAsTheirCalls_data()
{
    QTest::addColumn<Texts>("first");
    QTest::addColumn<Texts>("second");
    // What the second call's texts were read as: day, time of day, rings, seconds.
    QTest::addColumn<QList<qint64>>("numbers");

    const QByteArray name = QStringLiteral("Hélène Dubois (201)").toUtf8();
    const Texts call = {"1001",       "2026/03/01", "09:05:00", "3",       "Incoming",
                        "0612345678", "0145678201", name,       "00:01:00"};
    const QList<qint64> numbers = {0, 9 * 3600 + 5 * 60, 3, 60};
    QTest::newRow("the same texts") << call << Texts(call) << numbers;

    // One number written in two ways: each row keeps its own writing.
    Texts otherRings = call;
    otherRings[3] = "03";
    QTest::newRow("ring time written otherwise") << call << otherRings << numbers;
    Texts plusRings = call;
    plusRings[3] = "+3";
    QTest::newRow("ring time with a sign") << call << plusRings << numbers;

    // Parties equal but for letter case or an accent are different texts.
    Texts capitals = call;
    capitals[7] = QStringLiteral("HÉLÈNE DUBOIS (201)").toUtf8();
    QTest::newRow("pick-up in capitals") << call << capitals << numbers;
    Texts unaccented = call;
    unaccented[7] = "Helene Dubois (201)";
    QTest::newRow("pick-up without accents") << call << unaccented << numbers;

    // Texts not read as numbers, empty ones and numbers out of range stay
    // the row's own.
    Texts odd = call;
    odd[1] = "yesterday";
    odd[2] = "";
    odd[8] = "99:59:59";
    QTest::newRow("texts out of their form")
        << call << odd << QList<qint64> {-1, -1, 3, 99 * 3600 + 59 * 60 + 59};
}

void TestDetailsRows::rowsReadAsTheirCalls()
{
    QFETCH(Texts, first);
    QFETCH(Texts, second);
    QFETCH(QList<qint64>, numbers);

    GridTable table(ResultWords::detailsHeader());
    DetailsRows rows(table, 31);
    const auto append = [&rows](const Texts &texts, int direction, const QList<qint64> &at) {
        DetailsRows::Record record {{}, direction, at[0], at[1], at[2], at[3]};
        std::copy(texts.begin(), texts.end(), record.texts.begin());
        rows.append(record);
    };
    // Both calls in each direction: incoming, outgoing and internal calls
    // share different columns.
    const QList<qint64> firstNumbers = {0, 9 * 3600 + 5 * 60, 3, 60};
    for (int direction = 0; direction < 3; ++direction) {
        append(first, direction, firstNumbers);
        append(second, direction, numbers);
    }
    append(first, 0, firstNumbers);

    QCOMPARE(table.rowCount(), 7);
    for (qsizetype row = 0; row < table.rowCount(); ++row) {
        const Texts &texts = row % 2 == 0 ? first : second;
        for (int column = 0; column < 9; ++column)
            QCOMPARE(table.textUtf8(row, column), QUtf8StringView(texts[size_t(column)]));
    }
}

std::unique_ptr<QObject> newTestDetailsRows()
{
    return std::make_unique<TestDetailsRows>();
}

#include "tst_detailsrows.moc"
