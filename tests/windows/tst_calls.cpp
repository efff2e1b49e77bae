/*
 * Tests TF_Calls, the drill-down window listing the details rows that pass a test. init builds a
 * data directory with French parameters, a data module, the current parameters and a main window.
 * That window owns the details GridTableModel, filled with detailsRows, and the TF_Calls under
 * test. Each test opens the window through one of its Show methods and reads back the
 * GridTableModel behind its grid. Because every details row has its own time, the Time column
 * tells which rows a list holds. cleanup tears things down so the window and model go before what
 * they refer to.
 */
#include "analysis/resultwords.h"
#include "components/gridtablemodel.h"
#include "components/resultgridview.h"
#include "components/resultviewsetup.h"
#include "settings/currentparams.h"
#include "shared/database.h"
#include "shared/datamod.h"
#include "support/testdatadir.h"
#include "windows/tf_calls.h"

#include <QHeaderView>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Details rows as a report lists them; each has a time of its own, so that
// a list is told by its times. Call 7 was transferred: three rows.
const QList<QStringList> detailsRows = {
    {"7", "2026/03/02", "09:01:00", "3", "Outgoing", "101", "123456", "", "00:01:00"},
    {"8", "2026/03/02", "09:02:00", "10", "Outgoing", "101", "0033123456", "", "00:02:00"},
    {"9", "2026/03/02", "09:03:00", "9", "Outgoing", "102", "0612345678", "", "00:03:00"},
    {"10", "2026/03/02", "09:04:00", "1", "Incoming", "0612345678", "101", "101", "00:04:00"},
    {"11", "2026/03/02", "09:05:00", "0", "Incoming", "0044123456", "102", "102", "00:05:00"},
    {"7", "2026/03/02", "09:06:00", "2", "Internal", "101", "102", "102", "00:06:00"},
    {"7", "2026/03/02", "09:07:00", "4", "Outgoing", "102", "00352123", "", "00:07:00"},
    {"12", "2026/03/02", "09:08:00", "5", "Outgoing", "101", "00612345", "", "00:08:00"},
};

// Rows are appended in detailsRows order, so until a test sorts the model its order is ascending
// time.
GridTable detailsTable()
{
    GridTable table(ResultWords::detailsHeader());
    for (const QStringList &row : detailsRows)
        table.appendRow(row);
    return table;
}

// Display texts of one column from top to bottom, so a list's contents and order compare as a
// QStringList.
QStringList column(const GridTableModel &model, int column)
{
    QStringList cells;
    for (int row = 0; row < model.rowCount(); ++row)
        cells.append(model.cellText(row, column));
    return cells;
}

} // namespace

// The drill-down window over a details grid, with the parameters of a data
// directory whose local country, France, has the mobile prefixes 00 and 06.
class TestCalls : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after every test function, so each function starts
    // from a fresh directory and window.
    void init();
    void cleanup();

    void listsTheRowsThatPassTheTest_data();
    void listsTheRowsThatPassTheTest();
    void keepsTheDetailsOrderAndPutsTheMarkerBackOnTime();
    void headingClicksSortTheList();
    void closesWithEscapeAndTheButton();
    void takesTheFontSizeItIsGiven();

private:
    // The model behind the window's grid, cast to GridTableModel to reach its texts and sort
    // markers.
    const GridTableModel &shownList() const;

    std::unique_ptr<TestDataDir> m_dir;
    std::unique_ptr<TF_DataMod> m_dataMod;
    std::unique_ptr<QWidget> m_mainWindow;
    // m_details and m_calls are children of m_mainWindow and are deleted with it, never on their
    // own.
    GridTableModel *m_details = nullptr;
    std::unique_ptr<CurrentParams> m_params;
    TF_Calls *m_calls = nullptr;
};

void TestCalls::init()
{
    m_dir = std::make_unique<TestDataDir>();
    // International prefix 00 and local country France: the outgoing kinds and the "local" country
    // cases below depend on these.
    m_dir->setParams({{"IntlCode", "00"}, {"Country", "France"}});
    // Making 00 a mobile prefix as well shows that a number starting with 00 still counts as
    // international.
    execStatement(m_dir->callLog(), "update Mobile set Prefix = '00,06' where Country = 'France'");
    m_dataMod = std::make_unique<TF_DataMod>(DataLocation(ProgramRole::Analyzer, m_dir->path()));
    // The data module must be created before CurrentParams loads from it.
    m_dataMod->DataModuleCreate();

    m_mainWindow = std::make_unique<QWidget>();
    m_details = new GridTableModel(m_mainWindow.get());
    setUpResultGrid(*m_details, "HG_Details");
    m_details->setTable(detailsTable());
    m_params = std::make_unique<CurrentParams>();
    // An empty result from load means the parameters loaded; otherwise the test stops here.
    QVERIFY(m_params->load(*m_dataMod).isEmpty());
    // TF_Calls takes the details model and the parameters by reference, so both must outlive it.
    m_calls = new TF_Calls(*m_details, *m_params, m_mainWindow.get());
    m_mainWindow->show();
}

void TestCalls::cleanup()
{
    // The main window goes first, deleting TF_Calls and the model, before the parameters, data
    // module and directory they use.
    m_mainWindow.reset();
    m_params.reset();
    m_dataMod.reset();
    m_dir.reset();
}

const GridTableModel &TestCalls::shownList() const
{
    return *static_cast<const GridTableModel *>(m_calls->callsGrid()->model());
}

// Each case names the Show method, its arguments, the expected window title and the expected Time
// column. The title's count is whatever text is passed in, not a count of rows, as the "letter
// case" case with "0" shows.
void TestCalls::listsTheRowsThatPassTheTest_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("times");

    // Caller 101 has outgoing rows at 09:01, 09:02 and 09:08. Its 09:06 row is Internal and so is
    // left out.
    QTest::newRow("outgoing from a top caller")
        << "ShowOutgoingFrom" << QStringList {"101"} << "Outgoing Calls from 101"
        << QStringList {"09:01:00", "09:02:00", "09:08:00"};
    QTest::newRow("incoming from a top caller")
        << "ShowIncomingFrom" << QStringList {"0612345678"} << "Incoming Calls from 0612345678"
        << QStringList {"09:04:00"};
    QTest::newRow("a direction of the statistics")
        << "ShowDirectionCalls" << QStringList {"Internal", "1"} << "Internal Calls (1)"
        << QStringList {"09:06:00"};
    // Of the outgoing numbers, only 123456 starts with neither 00 nor 06. 0033123456, 00352123 and
    // 00612345 are international, and 0612345678 is mobile.
    QTest::newRow("local: neither 00 nor a mobile prefix")
        << "ShowOutgoingKind" << QStringList {"1", "1"} << "Local Outgoing Calls (1)"
        << QStringList {"09:01:00"};
    QTest::newRow("international: 00, although 00 is a mobile prefix")
        << "ShowOutgoingKind" << QStringList {"2", "3"} << "International Outgoing Calls (3)"
        << QStringList {"09:02:00", "09:07:00", "09:08:00"};
    QTest::newRow("mobile: a mobile prefix, not 00")
        << "ShowOutgoingKind" << QStringList {"3", "1"} << "Mobile Outgoing Calls (1)"
        << QStringList {"09:03:00"};
    // Only 0033123456 starts with 0033.
    QTest::newRow("outgoing country by its prefix")
        << "ShowCountryCalls" << QStringList {"Outgoing", "France", "", "0033", "1"}
        << "International outgoing calls to France (1)" << QStringList {"09:02:00"};
    // With "local", the outgoing rows whose number does not start with 00 are listed: 123456 and
    // 0612345678. The title still reads International.
    QTest::newRow("outgoing local country: not international")
        << "ShowCountryCalls" << QStringList {"Outgoing", "France", "local", "0033", "2"}
        << "International outgoing calls to France (2)" << QStringList {"09:01:00", "09:03:00"};
    QTest::newRow("incoming country by its prefix")
        << "ShowCountryCalls" << QStringList {"Incoming", "United Kingdom", "", "0044", "1"}
        << "International Incoming calls from United Kingdom (1)" << QStringList {"09:05:00"};
    // Among incoming callers, only 0612345678 lacks the 00 prefix.
    QTest::newRow("incoming local country: not international")
        << "ShowCountryCalls" << QStringList {"Incoming", "France", "local", "0033", "1"}
        << "International Incoming calls from France (1)" << QStringList {"09:04:00"};
    QTest::newRow("a call identifier in three rows")
        << "ShowCallId" << QStringList {"7"} << "Call ID 7"
        << QStringList {"09:01:00", "09:06:00", "09:07:00"};
    // A test that no row passes still shows one row, with empty cells.
    QTest::newRow("no row: one empty row") << "ShowOutgoingFrom" << QStringList {"999"}
                                           << "Outgoing Calls from 999" << QStringList {""};
    // "internal" does not match "Internal", so no row passes.
    QTest::newRow("letter case counts") << "ShowDirectionCalls" << QStringList {"internal", "0"}
                                        << "internal Calls (0)" << QStringList {""};
}

void TestCalls::listsTheRowsThatPassTheTest()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, arguments);
    QFETCH(QString, caption);
    QFETCH(QStringList, times);

    if (operation == "ShowOutgoingFrom")
        m_calls->ShowOutgoingFrom(arguments[0]);
    else if (operation == "ShowIncomingFrom")
        m_calls->ShowIncomingFrom(arguments[0]);
    else if (operation == "ShowDirectionCalls")
        m_calls->ShowDirectionCalls(arguments[0], arguments[1]);
    else if (operation == "ShowOutgoingKind")
        m_calls->ShowOutgoingKind(arguments[0].toInt(), arguments[1]);
    else if (operation == "ShowCountryCalls")
        m_calls->ShowCountryCalls(arguments[0], arguments[1], arguments[2] == "local", arguments[3],
                                  arguments[4]);
    else
        m_calls->ShowCallId(arguments[0]);

    QVERIFY(m_calls->isVisible());
    QVERIFY(m_calls->isModal());
    QCOMPARE(m_calls->windowTitle(), caption);
    QStringList headings;
    for (int column = 0; column < shownList().columnCount(); ++column)
        headings.append(shownList().headerData(column, Qt::Horizontal).toString());
    QCOMPARE(headings,
             QStringList({"Call ID", "Date", "Time", "Rings", "Direction", "Caller", "Dialed",
                          "Pick Up", "Duration"}));
    QCOMPARE(column(shownList(), 2), times);
    // Whole rows, all nine columns.
    if (!times.constFirst().isEmpty()) {
        // Finds the details row with the first expected time. The list's first row must equal it
        // in all nine columns, not just Time.
        const int first
            = int(std::find_if(detailsRows.begin(), detailsRows.end(),
                               [&](const QStringList &row) { return row[2] == times.constFirst(); })
                  - detailsRows.begin());
        QCOMPARE(shownList().table().rowTexts(0), detailsRows[first]);
    }
}

// Ascending by Dialed as text, call 7's rows read 00352123 (09:07), 102 (09:06), 123456 (09:01).
// The list keeps that order while reporting Time ascending as its sort, with a marker on Time
// only.
void TestCalls::keepsTheDetailsOrderAndPutsTheMarkerBackOnTime()
{
    // The details sorted by Dialed: the list follows them.
    m_details->sort(6, Qt::AscendingOrder);
    m_calls->ShowCallId("7");
    QCOMPARE(column(shownList(), 6), QStringList({"00352123", "102", "123456"}));
    QCOMPARE(column(shownList(), 2), QStringList({"09:07:00", "09:06:00", "09:01:00"}));
    QCOMPARE(shownList().sortColumn(), 2);
    QCOMPARE(shownList().sortOrder(), Qt::AscendingOrder);
    for (int column = 0; column < 9; ++column)
        QCOMPARE(shownList().hasSortMarker(column), column == 2);
}

// ShowDirectionCalls opens the five outgoing rows, rings 3, 10, 9, 4 and 5. Emitting
// sectionClicked stands for a click on that heading.
void TestCalls::headingClicksSortTheList()
{
    m_calls->ShowDirectionCalls("Outgoing", "5");
    QHeaderView *headings = m_calls->callsGrid()->horizontalHeader();
    // Rings: numbers, 9 before 10; a second click reverses.
    headings->sectionClicked(3);
    // Sorted as numbers; as text, "10" would come before "3".
    QCOMPARE(column(shownList(), 3), QStringList({"3", "4", "5", "9", "10"}));
    QVERIFY(shownList().hasSortMarker(3));
    QVERIFY(!shownList().hasSortMarker(2));
    headings->sectionClicked(3);
    QCOMPARE(column(shownList(), 3), QStringList({"10", "9", "5", "4", "3"}));
    // Dialed: text order.
    headings->sectionClicked(6);
    // Text order: "0033…" comes before "0035…" because '3' < '5' at the fourth character, and
    // every 00 number comes before 06 and 1.
    QCOMPARE(column(shownList(), 6),
             QStringList({"0033123456", "00352123", "00612345", "0612345678", "123456"}));

    // The next opening puts the marker back on Time.
    m_calls->close();
    m_calls->ShowOutgoingFrom("102");
    QVERIFY(shownList().hasSortMarker(2));
    QVERIFY(!shownList().hasSortMarker(6));
    // Time is sorted ascending again, so the next click on its heading would sort descending.
    QCOMPARE(shownList().orderForHeaderClick(2), Qt::DescendingOrder);
}

void TestCalls::closesWithEscapeAndTheButton()
{
    m_calls->ShowCallId("8");
    // Escape is sent to the grid, not to the window, and still closes the window.
    QTest::keyClick(m_calls->callsGrid(), Qt::Key_Escape);
    QVERIFY(!m_calls->isVisible());
    m_calls->ShowCallId("8");
    m_calls->findChild<QToolButton *>("B_Close")->click();
    QVERIFY(!m_calls->isVisible());
}

void TestCalls::takesTheFontSizeItIsGiven()
{
    // The size is given before the window opens, and the grid shown afterwards carries it.
    m_calls->setGridFontSize(11);
    m_calls->ShowCallId("8");
    QCOMPARE(m_calls->callsGrid()->gridFontSize(), 11);
    QCOMPARE(m_calls->callsGrid()->objectName(), QStringLiteral("HG_Calls"));
}

// A factory of the kind runTestClasses takes, making a fresh TestCalls.
std::unique_ptr<QObject> newTestCalls()
{
    return std::make_unique<TestCalls>();
}

#include "tst_calls.moc"
