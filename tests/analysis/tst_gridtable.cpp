/*
 * Checks GridTable, a table of text cells under captions. The cases cover appending rows from
 * UTF-8 bytes, from strings or from indices of shared texts, rewriting cells, reordering and
 * removing rows, and copying. Long rewrite loops make the table reclaim old cell copies. Equality
 * with a plainly built table, or with a copy, then shows that no row's texts were lost or mixed
 * up.
 */
#include "analysis/gridtable.h"
#include "analysisfixture.h"

#include <QtTest>

#include <memory>

// Result tables of texts.
class TestGridTable : public QObject
{
    Q_OBJECT

private slots:
    void gridTableKeepsRowsApart();
    void copiesAreWholeAndIndependent();
    void sharedTextsReadAsTheirRowsTexts();
};

void TestGridTable::gridTableKeepsRowsApart()
{
    GridTable grid({QStringLiteral("A"), QStringLiteral("B")});
    const QByteArray accented = QStringLiteral("Hélène \"D'Arcy\"").toUtf8();
    const QByteArrayView cells[] = {QByteArrayView("1"), QByteArrayView(accented)};
    // Appends the two cells from UTF-8 bytes. The next two rows come from strings: one with no
    // cells and one with one cell, whose missing second cell reads as a null QString.
    grid.appendRowUtf8(cells, 2);
    grid.appendRow();
    grid.appendRow({QStringLiteral("3")});
    QCOMPARE(grid.rowCount(), 3);
    QCOMPARE(grid.text(0, 1), QStringLiteral("Hélène \"D'Arcy\""));
    QVERIFY(grid.isTextEmpty(1, 0));
    QCOMPARE(grid.text(2, 1), QString());

    // Rewriting cells many times reclaims the old copies without losing any.
    for (int i = 0; i < 20000; ++i)
        grid.setText(1, 0, QString::number(i));
    // Twenty thousand rewrites of row 1 keep only the last value and leave row 0 untouched.
    QCOMPARE(grid.text(1, 0), QStringLiteral("19999"));
    QCOMPARE(grid.text(0, 1), QStringLiteral("Hélène \"D'Arcy\""));

    grid.swapRows(0, 2);
    QCOMPARE(grid.text(0, 0), QStringLiteral("3"));
    // permuteRows from row 0 puts old row order[k] at position k, turning the rows 3, 19999, 1
    // into 19999, 1, 3.
    grid.permuteRows(0, {1, 2, 0});
    QCOMPARE(column(grid, 0),
             QStringList({QStringLiteral("19999"), QStringLiteral("1"), QStringLiteral("3")}));
    grid.removeRow(1);
    QCOMPARE(column(grid, 0), QStringList({QStringLiteral("19999"), QStringLiteral("3")}));
    const GridTable copy = grid;
    QVERIFY(copy == grid);
    // Dropping every row keeps the captions.
    grid.setRowCount(0);
    QCOMPARE(grid.rowCount(), 0);
    QCOMPARE(grid.captions(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    QCOMPARE(grid.caption(1), QStringLiteral("B"));
}

void TestGridTable::copiesAreWholeAndIndependent()
{
    // Rows over several blocks of storage, empty rows among them.
    GridTable grid({QStringLiteral("A"), QStringLiteral("B")});
    // Every thousandth row is empty. The others hold a number and forty x's, so the rows span
    // several blocks of storage.
    for (int i = 0; i < 60000; ++i) {
        if (i % 1000 == 0)
            grid.appendRow();
        else
            grid.appendRow({QString::number(i), QString(40, u'x')});
    }
    // Reverses rows 1 to 59999, so row 1 then holds the last number, 59999.
    grid.permuteRows(1, [] {
        std::vector<qsizetype> reversed(59999);
        for (qsizetype k = 0; k < 59999; ++k)
            reversed[size_t(k)] = 59998 - k;
        return reversed;
    }());
    GridTable copy = grid;
    QVERIFY(copy == grid);
    QCOMPARE(copy.text(1, 0), QStringLiteral("59999"));

    // Writes to the copy, and rows appended to it, must not show in the original.
    copy.setText(1, 0, QStringLiteral("changed"));
    copy.appendRow({QStringLiteral("new")});
    copy.appendRow();
    QCOMPARE(copy.text(1, 0), QStringLiteral("changed"));
    QCOMPARE(grid.text(1, 0), QStringLiteral("59999"));
    QCOMPARE(copy.text(60000, 0), QStringLiteral("new"));
    QVERIFY(copy.isTextEmpty(60001, 1));
    // Row 59000 is empty because the reversal brought it from row 1000, which was empty.
    QVERIFY(copy.isTextEmpty(59000, 0));
    QCOMPARE(copy.text(2, 1), QString(40, u'x'));

    // A copy of a table whose rewritten rows outweigh its rows is as good.
    GridTable rewritten({QStringLiteral("A")});
    rewritten.appendRow();
    // Thirty thousand rewrites of one cell leave far more old copies than rows before the table is
    // copied.
    for (int i = 0; i < 30000; ++i)
        rewritten.setText(0, 0, QString(QString(10, u'y') + QString::number(i)));
    const GridTable compact = rewritten;
    QVERIFY(compact == rewritten);
}

void TestGridTable::sharedTextsReadAsTheirRowsTexts()
{
    // Rows referring to shared texts beside rows holding the same texts.
    GridTable shared({QStringLiteral("Date"), QStringLiteral("Caller"), QStringLiteral("N")});
    GridTable plain(shared.captions());
    const QByteArray name = QStringLiteral("Hélène Dubois (201)").toUtf8();
    // shareText stores a text once and returns its index. Cells built as {{}, index} refer to it,
    // while cells built from bytes hold their own text.
    const qint32 date = shared.shareText("2026/03/01");
    const qint32 extension = shared.shareText(name);
    const qint32 empty = shared.shareText({});
    for (int i = 0; i < 50000; ++i) {
        const QByteArray number = QByteArray::number(i);
        const GridCell cells[] = {{{}, date}, {{}, i % 2 ? extension : empty}, {number}};
        shared.appendRow(cells, 3);
        const QByteArrayView texts[] = {"2026/03/01", i % 2 ? QByteArrayView(name) : "", number};
        plain.appendRowUtf8(texts, 3);
    }
    // Shared and plain rows must compare equal, so equality goes by the texts, not by how they are
    // stored.
    QVERIFY(shared == plain);
    QUtf8StringView row[3];
    shared.rowUtf8(49999, row);
    QCOMPARE(row[0], QUtf8StringView("2026/03/01"));
    QCOMPARE(row[1], QUtf8StringView(name));
    QCOMPARE(row[2], QUtf8StringView("49999"));
    // The empty text, shared like the others, still reads as empty.
    QVERIFY(shared.isTextEmpty(0, 1));

    // Rewritten rows and the reclaiming of their old copies, and copies of a
    // table before and after, keep every row's texts.
    for (int i = 0; i < 40000; ++i)
        shared.setText(i, 2, QStringLiteral("rewritten %1").arg(i));
    // The copy is taken after the rewrites of shared and before plain is rewritten to match, so
    // both copies must end up equal to plain.
    const GridTable copy = shared;
    for (int i = 0; i < 40000; ++i)
        plain.setText(i, 2, QStringLiteral("rewritten %1").arg(i));
    QVERIFY(shared == plain);
    QVERIFY(copy == plain);
    QCOMPARE(copy.text(39999, 1), QString::fromUtf8(name));
    QCOMPARE(copy.text(39999, 2), QStringLiteral("rewritten 39999"));
    QCOMPARE(copy.text(45000, 0), QStringLiteral("2026/03/01"));
}

std::unique_ptr<QObject> newTestGridTable()
{
    return std::make_unique<TestGridTable>();
}

#include "tst_gridtable.moc"
