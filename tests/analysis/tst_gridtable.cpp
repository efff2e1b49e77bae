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
};

void TestGridTable::gridTableKeepsRowsApart()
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
    QCOMPARE(grid.cell(1, 3), QString());

    // Rewriting cells many times reclaims the old copies without losing any.
    for (int i = 0; i < 20000; ++i)
        grid.setCell(0, 2, QString::number(i));
    QCOMPARE(grid.cell(0, 2), QStringLiteral("19999"));
    QCOMPARE(grid.cell(1, 1), QStringLiteral("Hélène \"D'Arcy\""));

    grid.swapRows(1, 3);
    QCOMPARE(grid.cell(0, 1), QStringLiteral("3"));
    grid.permuteRows(1, {1, 2, 0});
    QCOMPARE(column(grid, 0),
             QStringList({QStringLiteral("19999"), QStringLiteral("1"), QStringLiteral("3")}));
    grid.removeRow(2);
    QCOMPARE(column(grid, 0), QStringList({QStringLiteral("19999"), QStringLiteral("3")}));
    const GridTable copy = grid;
    QVERIFY(copy == grid);
    grid.setRowCount(1);
    QCOMPARE(grid.rowTexts(0), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
}

void TestGridTable::copiesAreWholeAndIndependent()
{
    // Rows over several blocks of storage, empty rows among them.
    GridTable grid(2);
    for (int i = 0; i < 60000; ++i) {
        if (i % 1000 == 0)
            grid.appendRow();
        else
            grid.appendRow({QString::number(i), QString(40, u'x')});
    }
    grid.permuteRows(1, [] {
        std::vector<qsizetype> reversed(59999);
        for (qsizetype k = 0; k < 59999; ++k)
            reversed[size_t(k)] = 59998 - k;
        return reversed;
    }());
    GridTable copy = grid;
    QVERIFY(copy == grid);
    QCOMPARE(copy.cell(0, 1), QStringLiteral("59999"));

    copy.setCell(0, 1, QStringLiteral("changed"));
    copy.appendRow({QStringLiteral("new")});
    copy.appendRow();
    QCOMPARE(copy.cell(0, 1), QStringLiteral("changed"));
    QCOMPARE(grid.cell(0, 1), QStringLiteral("59999"));
    QCOMPARE(copy.cell(0, 60000), QStringLiteral("new"));
    QVERIFY(copy.isCellEmpty(1, 60001));
    QVERIFY(copy.isCellEmpty(0, 59000));
    QCOMPARE(copy.cell(1, 2), QString(40, u'x'));

    // A copy of a table whose rewritten rows outweigh its rows is as good.
    GridTable rewritten({QStringLiteral("A")});
    rewritten.appendRow();
    for (int i = 0; i < 30000; ++i)
        rewritten.setCell(0, 1, QString(QString(10, u'y') + QString::number(i)));
    const GridTable compact = rewritten;
    QVERIFY(compact == rewritten);
}

std::unique_ptr<QObject> newTestGridTable()
{
    return std::make_unique<TestGridTable>();
}

#include "tst_gridtable.moc"
