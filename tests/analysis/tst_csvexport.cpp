/*
 * Tests how writeCsv writes a cell so that a spreadsheet takes it as text. A cell starting with =,
 * @, +, -, a tab or a carriage return gets an apostrophe in front, unless it reads as a number.
 * Some fields are also wrapped in quotes, with inner quotes doubled. Fields are separated by
 * semicolons, lines end in CR LF, and é is written as the single byte of Latin-1.
 */
#include "analysis/csvexport.h"

#include <QBuffer>
#include <QtTest>

#include <memory>

// The export files a spreadsheet opens.
class TestCsvExport : public QObject
{
    Q_OBJECT

private slots:
    void fieldsWrittenSoThatNoSpreadsheetRunsThem_data();
    void fieldsWrittenSoThatNoSpreadsheetRunsThem();
};

void TestCsvExport::fieldsWrittenSoThatNoSpreadsheetRunsThem_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QByteArray>("field");
    // Texts from the network that a spreadsheet would run as formulas.
    QTest::newRow("equals") << "=HYPERLINK(\"http://x\",\"y\")"
                            << QByteArray("\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"");
    QTest::newRow("at") << "@SUM(A1:A9)" << QByteArray("'@SUM(A1:A9)");
    QTest::newRow("plus, a command") << "+cmd|' /C calc'!A0" << QByteArray("'+cmd|' /C calc'!A0");
    QTest::newRow("minus, a sum") << "-2+3" << QByteArray("'-2+3");
    QTest::newRow("tab") << "\t=1" << QByteArray("'\t=1");
    QTest::newRow("carriage return, quoted as well") << "\r=1" << QByteArray("\"'\r=1\"");
    QTest::newRow("separator, quoted as well") << "=1;2" << QByteArray("\"'=1;2\"");
    QTest::newRow("a sign alone") << "-" << QByteArray("'-");
    QTest::newRow("Latin-1 text") << "=é" << QByteArray("'=\xe9");
    // Numbers, which a spreadsheet only reads.
    QTest::newRow("international number") << "+33 6 12 34 56 78" << QByteArray("+33 6 12 34 56 78");
    // A sign before digits makes a number, left as it is; a second sign, as in +-5, does not.
    QTest::newRow("negative number") << "-5" << QByteArray("-5");
    QTest::newRow("phone number") << "0612345678" << QByteArray("0612345678");
    QTest::newRow("two signs") << "+-5" << QByteArray("'+-5");
    // Everything else as it is.
    QTest::newRow("name") << "Sales (205)" << QByteArray("Sales (205)");
    QTest::newRow("sign inside") << "a=b" << QByteArray("a=b");
    // Only the first character is looked at, so a leading blank leaves the cell as it is.
    QTest::newRow("blank first") << " =1" << QByteArray(" =1");
    // An empty cell writes nothing before its separator.
    QTest::newRow("empty") << "" << QByteArray();
}

void TestCsvExport::fieldsWrittenSoThatNoSpreadsheetRunsThem()
{
    QFETCH(QString, cell);
    QFETCH(QByteArray, field);
    GridTable grid({QStringLiteral("Caller"), QStringLiteral("Rings")});
    grid.appendRow({cell, QStringLiteral("3")});
    QByteArray file;
    QBuffer device(&file);
    QVERIFY(device.open(QIODevice::WriteOnly));
    // The second argument gives the captions written on the header line.
    QVERIFY(writeCsv(grid, {QStringLiteral("Caller"), QStringLiteral("Rings")}, device));
    QCOMPARE(file, "Caller;Rings\r\n" + field + ";3\r\n");
}

std::unique_ptr<QObject> newTestCsvExport()
{
    return std::make_unique<TestCsvExport>();
}

#include "tst_csvexport.moc"
