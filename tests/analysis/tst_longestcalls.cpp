/*
 * Checks the longest calls that the analysis keeps while reading calls, against an SQL query over
 * the same Calls table with the same dates, phone selection and count. Four hundred random rows
 * stress the tie order and the phone matching: tied durations and identifiers, NULLs, empty texts
 * and malformed durations. The query orders by duration descending, then by identifier, then by
 * rowid. Its rows, with the direction turned into words, must equal the analysis table exactly.
 */
#include "analysis/resultwords.h"
#include "analysisfixture.h"
#include "shared/database.h"
#include "shared/splittext.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

// The longest calls as the query that the call pass replaces gives them.
QList<QStringList> longestCallsByQuery(const QSqlDatabase &db, const ReportFilter &filter,
                                       qint64 count)
{
    QString statement = QStringLiteral(
        "select Call_ID, Call_Date, Call_Time, Call_Rings, Call_Direction, Call_Caller, "
        "Call_Dialed, Call_Pick_Up, Call_Duration from Calls where Call_Date >= ? and "
        "Call_Date <= ?");
    QVariantList values = {filter.dateFrom.toString(QStringLiteral("yyyy/MM/dd")),
                           filter.dateTo.toString(QStringLiteral("yyyy/MM/dd"))};
    // Only a single-phone selection narrows the query. A range selection adds no condition here,
    // so in that case the analysis must keep every call in the dates.
    if (filter.phones == PhoneSelection::Single) {
        // A list is split on commas, so "101,,ABC" gives an empty middle item.
        QStringList items = filter.phonePatterns.contains(QLatin1Char(','))
            ? SplitText(filter.phonePatterns, QLatin1Char(','))
            : QStringList {filter.phonePatterns};
        // An empty item stands for no phone: it matches nothing, not the
        // calls without a number.
        items.removeAll(QString());
        items.removeAll(QStringLiteral(""));
        const QString marks = QStringList(items.size(), QStringLiteral("?")).join(u", ");
        // With no items left, " and 0" makes the where clause false, so an empty pattern text
        // matches no call.
        statement += items.isEmpty()
            ? QStringLiteral(" and 0")
            : QStringLiteral(" and (Call_Caller in (%1) or Call_Dialed in (%1))").arg(marks);
        // The items are bound twice, once for each in list.
        for (int twice = 0; twice < 2; ++twice)
            values.append(QVariantList(items.cbegin(), items.cend()));
    }
    // Ties on duration order by identifier, then by insertion order through rowid. Durations
    // compare as stored text, malformed ones included.
    statement += QStringLiteral(" order by Call_Duration desc, Call_ID, rowid limit ?");
    values.append(count);
    QSqlQuery query = execStatement(db, statement, values);
    QList<QStringList> rows;
    while (query.next()) {
        QStringList row;
        for (int column = 0; column < 9; ++column)
            row.append(query.value(column).toString());
        // A one-character direction becomes its digit value for ResultWords::direction. Anything
        // else is passed as -1.
        row[4] = ResultWords::direction(row[4].size() == 1 ? row[4][0].unicode() - '0' : -1);
        rows.append(row);
    }
    return rows;
}

} // namespace

// The longest calls kept during the call pass, against the query they replace.
class TestLongestCalls : public QObject
{
    Q_OBJECT

private slots:
    void sameRowsAsTheQuery_data();
    void sameRowsAsTheQuery();
};

// Counts range from 1, which cuts inside ties, to 1000, which exceeds the 400 rows and so keeps
// every call in the dates.
void TestLongestCalls::sameRowsAsTheQuery_data()
{
    QTest::addColumn<PhoneSelection>("selection");
    QTest::addColumn<QString>("phones");
    QTest::addColumn<qint64>("count");
    for (const qint64 count : {1, 3, 10, 1000}) {
        const QByteArray n = QByteArray::number(count);
        QTest::addRow("all, %s", n.constData()) << PhoneSelection::All << QString() << count;
        QTest::addRow("one phone, %s", n.constData())
            << PhoneSelection::Single << QStringLiteral("abc") << count;
        QTest::addRow("list, %s", n.constData())
            << PhoneSelection::Single << QStringLiteral("101,102") << count;
        QTest::addRow("list with an empty item, %s", n.constData())
            << PhoneSelection::Single << QStringLiteral("101,,ABC") << count;
        QTest::addRow("empty text, %s", n.constData())
            << PhoneSelection::Single << QString() << count;
        QTest::addRow("range, %s", n.constData()) << PhoneSelection::Range << QString() << count;
    }
}

void TestLongestCalls::sameRowsAsTheQuery()
{
    QFETCH(PhoneSelection, selection);
    QFETCH(QString, phones);
    QFETCH(qint64, count);
    CallLog log;
    // Few distinct keys, so that durations and identifiers tie, identifiers
    // also without regard to case; NULLs and texts that are no durations on
    // internal calls, which the filter leaves out of the count but not out
    // of the longest calls.
    const QVariant null;
    // "00:02:00" is listed twice so that duration ties come up more often.
    const QVariantList durations = {"00:01:00", "00:02:00", "00:10:00", "01:00:00", "00:02:00"};
    const QVariantList oddDurations = {null, "", "abc", "ABC", "1:00:00", "99:00:00"};
    const QVariantList ids = {"a1", "A1", "b2", "B2", "10", "9", null, ""};
    // Both "abc" and "ABC" appear among the phones, so the test shows whether phone matching tells
    // case apart the way the query does.
    const QVariantList phonesOf = {"101", "102", "ABC", "abc", "", null, "Abc (201)"};
    QRandomGenerator random(20260301u + quint32(count));
    const QSqlDatabase db = log.dir().callLog();
    // The inserts run in one transaction, committed before the analysis reads the log.
    TransactionGuard transaction(db);
    for (int row = 0; row < 400; ++row) {
        // About one row in four is internal, with direction 2 and an odd duration. The others get
        // direction 0 or 1 and a well-formed duration.
        const bool internal = random.bounded(4) == 0;
        const auto pick = [&](const QVariantList &list) {
            return list[qsizetype(random.bounded(int(list.size())))];
        };
        const QString day
            = QStringLiteral("2026/03/%1").arg(1 + random.bounded(3), 2, 10, QLatin1Char('0'));
        execStatement(
            db,
            QStringLiteral("insert into Calls (Call_ID, Call_Date, Call_Time, "
                           "Call_Rings, Call_Direction, Call_Caller, Call_Dialed, "
                           "Call_Pick_Up, Call_Duration) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {pick(ids), day, QTime(10, 0).addSecs(row).toString(QStringLiteral("hh:mm:ss")), 3,
             internal ? 2 : int(random.bounded(2)), pick(phonesOf), pick(phonesOf), QString(),
             internal ? pick(oddDurations) : pick(durations)});
    }
    transaction.commit();

    ReportFilter filter = marchFilter();
    filter.dateTo = QDate(2026, 3, 2); // the records of 3 March are outside
    // The query has no direction condition, so internal rows, odd durations and all, must appear
    // in the analysis table too.
    filter.internal = false;
    filter.phones = selection;
    filter.phonePatterns = phones;
    AnalysisSettings settings = defaultSettings();
    // Top_Duration is a setting in text form, so the count is passed as its decimal string.
    settings.Top_Duration = QString::number(count);
    const AnalysisResults results = log.run(filter, settings);
    QVERIFY2(results.succeeded(), qPrintable(results.error));
    QList<QStringList> expected = longestCallsByQuery(db, filter, count);
    // When no call qualifies, the analysis table is expected to hold one row of nine empty cells
    // rather than no rows.
    if (expected.isEmpty())
        expected.append(QStringList(9, QString()));
    QCOMPARE(rowsOf(results.HG_Top_Duration), expected);
}

// Hands the test object to a runner as a QObject, which the caller then owns.
std::unique_ptr<QObject> newTestLongestCalls()
{
    return std::make_unique<TestLongestCalls>();
}

#include "tst_longestcalls.moc"
