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

std::unique_ptr<QObject> newTestGridTable()
{
    return std::make_unique<TestGridTable>();
}

#include "tst_gridtable.moc"
