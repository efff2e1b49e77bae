/*
 * Tests for the result display components: the grid table model and its view, the pie and bar
 * chart controls with their adapters, plain text handling for names, and the ReportSession that
 * runs an analysis away from the calling thread. Helpers in the anonymous namespace build fixed
 * inputs, such as a seven-row details table, hour bar charts and a call log filled by a single SQL
 * statement, and they read back what models and charts show. init sets UK English as the default
 * locale before every test function and data row, so dates and numbers format the same way each
 * time. Session tests compare a threaded run with runAnalysis called directly on the same data,
 * and RunGate holds a run partway through.
 */
#include "analysis/analysisresults.h"
#include "analysis/analysisrun.h"
#include "analysis/gridsort.h"
#include "analysis/resulttexts.h"
#include "analysis/resultwords.h"
#include "components/barchartcontrol.h"
#include "components/chartadapters.h"
#include "components/gridtablemodel.h"
#include "components/interfacelanguage.h"
#include "components/messageboxes.h"
#include "components/piechartcontrol.h"
#include "components/plaintext.h"
#include "components/reportsession.h"
#include "components/resultgridview.h"
#include "components/resultviewsetup.h"
#include "shared/database.h"
#include "shared/params.h"
#include "support/chartlegend.h"
#include "support/rungate.h"
#include "support/testdatadir.h"

#include <QAbstractItemModelTester>
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QClipboard>
#include <QDir>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QMessageBox>
#include <QPieSeries>
#include <QPieSlice>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QStackedBarSeries>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolTip>
#include <QTranslator>
#include <QValueAxis>
#include <QtTest>

namespace {

// Translates a few words of the results, as a language file would.
class WordTranslator : public QTranslator
{
public:
    // Returns a null string for any other context or for an unlisted word. Qt takes a null result
    // as no translation and keeps the source text, so only these six words change.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "AnalysisResults") != 0)
            return {};
        // The static hash is built on the first call and shared by every later call.
        static const QHash<QByteArray, QString> words
            = {{"Date", "Datum"},         {"Caller", "Anrufer"},      {"Incoming", "Eingehend"},
               {"Outgoing", "Ausgehend"}, {"Others...", "Andere..."}, {"Total", "Gesamt"}};
        return words.value(sourceText);
    }
    // A translator with no file loaded would report itself empty. A non-empty one is what makes
    // installing it count as a language change, and the language tests wait on that change.
    bool isEmpty() const override { return false; }
};

// A details table with keys that tell the exchange order from a stable one:
// equal dates, rings of one and two digits, callers differing in case only.
GridTable smallDetails()
{
    GridTable table(ResultWords::detailsHeader());
    // Column 0 holds call IDs 1 to 7, so each row can still be named after a sort. Rows 2, 5 and 7
    // share 2026/03/01 11:00:00, rows 1 and 4 share 2026/03/02 10:00:00, and the rings sort as 0,
    // 2, 2, 9, 9, 10, 10.
    const QList<QStringList> rows = {
        {"1", "2026/03/02", "10:00:00", "9", "Incoming", "100", "201", "201", "00:01:00"},
        {"2", "2026/03/01", "11:00:00", "10", "Outgoing", "201", "99", "", "00:02:00"},
        {"3", "2026/03/01", "09:30:00", "2", "Internal", "abc", "202", "202", "00:00:10"},
        {"4", "2026/03/02", "10:00:00", "10", "Incoming", "ABC", "201", "Voicemail", "00:00:00"},
        {"5", "2026/03/01", "11:00:00", "9", "Outgoing", "99", "0612", "", "00:03:00"},
        {"6", "2026/03/03", "08:00:00", "0", "Incoming", "100", "203", "203", "00:00:05"},
        {"7", "2026/03/01", "11:00:00", "2", "Incoming", "2015", "201", "201", "00:04:00"},
    };
    for (const QStringList &row : rows)
        table.appendRow(row);
    return table;
}

// Reads the display text of every column in one row, so comparisons see what a view would show,
// translated words included.
QStringList modelRow(const QAbstractItemModel &model, int row)
{
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts.append(model.index(row, column).data().toString());
    return texts;
}

// Collects every row of the model, top to bottom, as display texts.
QList<QStringList> modelRows(const QAbstractItemModel &model)
{
    QList<QStringList> rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.append(modelRow(model, row));
    return rows;
}

// The rows of a table as a model without settings shows them.
QList<QStringList> tableRows(GridTable table)
{
    // A bare model with no result grid set up. Loading a table does not reorder it, so the rows
    // come back in the table's own order.
    GridTableModel model;
    model.setTable(std::move(table));
    return modelRows(model);
}

// Reads the horizontal header captions, left to right.
QStringList captions(const QAbstractItemModel &model)
{
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts.append(model.headerData(column, Qt::Horizontal).toString());
    return texts;
}

// Returns {-1} as soon as any caption is not bold. That way one comparison checks both that all
// captions are bold and which ones are italic, and italic is how a sorted column is marked. A
// fresh details model gives {1, 2}.
QList<int> markedColumns(const QAbstractItemModel &model)
{
    QList<int> marked;
    for (int column = 0; column < model.columnCount(); ++column) {
        const QFont font = model.headerData(column, Qt::Horizontal, Qt::FontRole).value<QFont>();
        if (!font.bold())
            return {-1};
        if (font.italic())
            marked.append(column);
    }
    return marked;
}

// A details model as the details page has it, checked by the model tester.
struct DetailsModel
{
    // Members are initialized before the constructor body runs, so the tester is already watching
    // when the body sets up the HG_Details grid and loads the table.
    DetailsModel(GridTable table = smallDetails())
    {
        setUpResultGrid(model, QStringLiteral("HG_Details"));
        model.setTable(std::move(table));
    }
    GridTableModel model;
    // The tester is declared after the model, so it is destroyed first. From then on it fails the
    // current test on any change that breaks a rule of item models.
    QAbstractItemModelTester tester {&model,
                                     QAbstractItemModelTester::FailureReportingMode::QtTest};
};

// RGB triples. The pie and bar tests compare them with QColor objects built from the same numbers.
const SeriesColour incomingColour {255, 128, 64};
const SeriesColour outgoingColour {130, 155, 254};
const SeriesColour internalColour {252, 209, 36};

// The bars of a chart by hour over some days, as the analysis makes them.
BarChart hourChart(int days, bool stacked)
{
    BarChart chart;
    chart.stacked = stacked;
    // Three series in a fixed order. Each name is taken from the series count before the append,
    // which gives BarSeries1, BarSeries2 and BarSeries3.
    const std::pair<const char *, SeriesColour> directions[] = {
        {"Incoming", incomingColour}, {"Outgoing", outgoingColour}, {"Internal", internalColour}};
    for (const auto &[title, colour] : directions) {
        BarSeries series;
        series.name = QStringLiteral("BarSeries%1").arg(chart.series.size() + 1);
        series.title = QString::fromLatin1(title);
        series.colour = colour;
        // Each series gets days * 24 points, one per hour.
        for (int row = 0; row < days * 24; ++row) {
            // The first hour of each day is labelled with its date and the other hours with the
            // hour. Row 24 reads 02/03/2026, and row 25 reads 1:00.
            const QString label = row % 24 == 0
                ? QDate(2026, 3, 1).addDays(row / 24).toString(QStringLiteral("dd/MM/yyyy"))
                : QStringLiteral("%1:00").arg(row % 24);
            // y is (row + 5 * series index) % 7, so every value lies between 0 and 6 and the
            // series differ. For Internal (index 2) at row 0 this gives (0 + 10) % 7 = 3.
            series.points.append({row, (row + 5 * chart.series.size()) % 7, label});
        }
        chart.series.append(series);
    }
    return chart;
}

QChart *shownChart(const QWidget &control)
{
    // Takes the first QChartView found among the control's children and returns the chart it
    // shows.
    return control.findChild<QChartView *>()->chart();
}

QList<qreal> barValues(const QBarSet &set)
{
    QList<qreal> values;
    // Reads every value of the set by index, in bar order.
    for (int index = 0; index < set.count(); ++index)
        values.append(set.at(index));
    return values;
}

// The point labels a bar chart draws below its bars, left to right.
QList<QGraphicsSimpleTextItem *> pointLabels(QChart *chart)
{
    QList<QGraphicsSimpleTextItem *> labels;
    // Keeps only the simple text items that are direct children of the chart.
    for (QGraphicsItem *item : chart->childItems()) {
        if (auto *label = qgraphicsitem_cast<QGraphicsSimpleTextItem *>(item))
            labels.append(label);
    }
    // Sorted by x position, so the order follows what is drawn on screen and not the order in
    // which the items were created.
    std::sort(labels.begin(), labels.end(),
              [](const auto *a, const auto *b) { return a->x() < b->x(); });
    return labels;
}

// The text of the tip that resting the pointer on the chart shows.
QString tipAtRest(QWidget &control)
{
    // Sends the ToolTip help event directly to the viewport centre, as if the pointer rested
    // there. The event is delivered synchronously, so the tip's state can be read on the next
    // line.
    QWidget *viewport = control.findChild<QChartView *>()->viewport();
    QHelpEvent rest(QEvent::ToolTip, viewport->rect().center(),
                    viewport->mapToGlobal(viewport->rect().center()));
    QCoreApplication::sendEvent(viewport, &rest);
    // No visible tip gives an empty string.
    if (!QToolTip::isVisible())
        return {};
    // The text a user reads.
    const QString tip = QToolTip::text();
    // A rich text tip is converted to the plain text its layout shows. So a name taken as markup
    // would come back altered, while plain tips are returned unchanged.
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument shown;
    shown.setHtml(tip);
    return shown.toPlainText();
}

// The settings of the fixture's parameters as the analyzer reads them, the
// voicemail's pick-up text set.
AnalysisSettings officeSettings(TestDataDir &dir)
{
    // Writes the parameters file with Answering_Machine set to Voicemail, then reads the settings
    // from that file and the call log.
    dir.setParams({{QStringLiteral("Answering_Machine"), QStringLiteral("Voicemail")}});
    return loadAnalysisSettings(Params::load(dir.params()), dir.callLog());
}

ReportFilter marchFilter()
{
    // Covers 1 to 31 March. Every other filter field keeps its default value.
    return {.dateFrom = QDate(2026, 3, 1), .dateTo = QDate(2026, 3, 31)};
}

// Stores count calls of March in the call log: every direction, callers
// without number, international, mobile and local numbers, missed calls
// that a later record of the same call answers, voicemail pick-ups, rings
// of one digit and durations of hours.
void storeMarchCalls(const QSqlDatabase &callLog, int count)
{
    // The recursive n yields i from 0 to count - 1, bound through the single parameter. Call_ID is
    // i / 2 + 1, so consecutive records share an ID. For i = 4: ID 3, date 2026/03/05, time
    // 04:04:28, rings 4, direction 1, caller 204, dialed 01000004, pick-up 204, duration 01:04:52.
    execStatement(
        callLog,
        QStringLiteral(
            "with recursive n(i) as (select 0 union all select i + 1 from n where i + 1 < ?) "
            "insert into Calls (Call_ID, Call_Date, Call_Time, Call_Rings, Call_Direction, "
            "Call_Caller, Call_Dialed, Call_Pick_Up, Call_Duration) "
            "select i / 2 + 1, printf('2026/03/%02d', 1 + i % 31), "
            " printf('%02d:%02d:%02d', i % 24, i % 60, i * 7 % 60), i % 9, i % 3, "
            " case i % 3 when 0 then case i % 4 when 0 then '' when 1 then printf('0033%d', "
            "  100 + i % 40) else printf('06%04d', i % 300) end else printf('%d', 200 + i % 17) "
            " end, "
            " case i % 3 when 1 then case i % 5 when 0 then printf('00352%d', i % 90) "
            "  when 1 then printf('07%05d', i % 500) else printf('01%06d', i % 800) end "
            "  else printf('%d', 200 + i % 13) end, "
            " case when i % 7 = 0 then 'Voicemail' else printf('%d', 200 + i % 13) end, "
            " case when i % 11 = 0 then '00:00:00' "
            "  else printf('%02d:%02d:%02d', i % 3, i % 60, i * 13 % 60) end "
            "from n"),
        {count});
}

// Compares the error, the cancel flag, every dashboard grid, the pie slices, and the stacked flag,
// titles and points of the first three series of each bar chart. The pie and bar loops run over
// the expected result's sizes.
void compareResults(const AnalysisResults &actual, const AnalysisResults &expected)
{
    QCOMPARE(actual.error, expected.error);
    QCOMPARE(actual.cancelled, expected.cancelled);
    for (const ResultGrid grid : dashboardGrids)
        QVERIFY2(actual.grid(grid) == expected.grid(grid), qPrintable(resultGridName(grid)));
    const auto actualPies = actual.pies();
    const auto expectedPies = expected.pies();
    for (qsizetype index = 0; index < expectedPies.size(); ++index)
        QCOMPARE(actualPies[index].second->slices, expectedPies[index].second->slices);
    const auto actualBars = actual.barCharts();
    const auto expectedBars = expected.barCharts();
    for (qsizetype index = 0; index < expectedBars.size(); ++index) {
        QCOMPARE(actualBars[index].second->stacked, expectedBars[index].second->stacked);
        for (qsizetype series = 0; series < 3; ++series) {
            QCOMPARE(actualBars[index].second->series[series].title,
                     expectedBars[index].second->series[series].title);
            QCOMPARE(actualBars[index].second->series[series].points,
                     expectedBars[index].second->series[series].points);
        }
    }
    // The label texts built from both results must match as well.
    QCOMPARE(ResultTexts::labels(actual), ResultTexts::labels(expected));
}

using Results = std::shared_ptr<AnalysisResults>;

} // namespace

class TestComponents : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before every test function and before every data row of a data-driven
    // test.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    // Grid model and view tests.
    void modelShowsDataRowsUnderCaptions();
    void hiddenColumnsKeepTheirIndexes();
    void sortEqualsTheRowSort_data();
    void sortEqualsTheRowSort();
    void sortKeepsPersistentIndexesOnTheirRows();
    void headerClicksMoveTheSortMarker();
    void findMatchesTheStartOfAPhoneCell_data();
    void findMatchesTheStartOfAPhoneCell();
    void copyTakesTheTopLeftSelectedCell();
    void wordsFollowTheLanguage();
    void languageFilesFoundBuiltOrInstalled_data();
    void languageFilesFoundBuiltOrInstalled();
    void gridFontSizeSetsRowHeights();

    // Chart control and chart adapter tests.
    void pieSlicesTakeValuesLabelsAndColours();
    void pieControlLabelsFollowTheLanguage();
    void barSetsTakeTitlesColoursAndMode_data();
    void barSetsTakeTitlesColoursAndMode();
    void barLabelsStandVerticallyWithoutOverlapping();
    void legendEntryHidesAndShowsItsSeries();
    void valueAxisLabelsWholeCounts_data();
    void valueAxisLabelsWholeCounts();
    void tipsShowLabelAndValue();
    void namesFromTheNetworkShowAsTheyStand_data();
    void namesFromTheNetworkShowAsTheyStand();
    void legendFitsItsEntriesAtItsHeight_data();
    void legendFitsItsEntriesAtItsHeight();

    // ReportSession tests that run on real call logs.
    void sessionRunEqualsTheRunOnThisThread();
    void sessionDropsTheRunsItReplaced();
    void sessionCancelsMidRun();
    void sessionEndsMidRun();
    void lockedCallLogGivesTheDatabaseText();
};

void TestComponents::modelShowsDataRowsUnderCaptions()
{
    DetailsModel details;
    const GridTableModel &model = details.model;
    QCOMPARE(model.rowCount(), 7);
    QCOMPARE(model.columnCount(), 9);
    QCOMPARE(captions(model), ResultWords::detailsHeader());
    // The rows keep the table's order even though Time is the sort column, so loading a table does
    // not sort it.
    QCOMPARE(modelRows(model), tableRows(smallDetails()));
    // Bold captions; as designed, Date and Time carry the marker at first.
    QCOMPARE(markedColumns(model), QList<int>({1, 2}));
    QCOMPARE(model.sortColumn(), 2);
    // Cells are read-only.
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));

    // A table of only its header row has no data rows; an empty one no columns either.
    GridTableModel empty;
    // A second tester, watching the standalone model through both of its table swaps.
    QAbstractItemModelTester tester(&empty, QAbstractItemModelTester::FailureReportingMode::QtTest);
    empty.setTable(GridTable(QStringList {"Caller", "Total calls"}));
    QCOMPARE(empty.rowCount(), 0);
    QCOMPARE(captions(empty), QStringList({"Caller", "Total calls"}));
    // With no header row at all, the model has no columns either.
    empty.setTable(GridTable());
    QCOMPARE(empty.columnCount(), 0);
}

void TestComponents::hiddenColumnsKeepTheirIndexes()
{
    DetailsModel details;
    ResultGridView view;
    view.setModel(&details.model);
    // The hidden columns are set on the model, and the view picks them up from it.
    details.model.setHiddenColumns({0, 7});
    QVERIFY(view.isColumnHidden(0));
    QVERIFY(view.isColumnHidden(7));
    QVERIFY(!view.isColumnHidden(5));
    // Callers still find the caller in column 5.
    QCOMPARE(details.model.columnCount(), 9);
    // Row 0, column 5 is the caller of call 1.
    QCOMPARE(details.model.index(0, 5).data().toString(), QStringLiteral("100"));
    // A new table keeps them hidden.
    details.model.setTable(smallDetails());
    QVERIFY(view.isColumnHidden(0));
    QVERIFY(view.isColumnHidden(7));
}

void TestComponents::sortEqualsTheRowSort_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    // Nine columns times two orders make eighteen rows, each named by its caption and order, for
    // example "Rings descending".
    for (int column = 0; column < 9; ++column) {
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            const QString name = QStringLiteral("%1 %2").arg(
                ResultWords::detailsHeader().at(column),
                order == Qt::AscendingOrder ? QStringLiteral("ascending")
                                            : QStringLiteral("descending"));
            QTest::newRow(qPrintable(name)) << column << order;
        }
    }
}

void TestComponents::sortEqualsTheRowSort()
{
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    DetailsModel details;
    // Sorted twice, as a user clicking around would, so that the second sort
    // starts from an order that is not the table's.
    details.model.sort(6, Qt::DescendingOrder);
    details.model.sort(column, order);

    GridTable expected = smallDetails();
    // The expected rows come from applying the same two sorts through sortGridRows with the
    // details sort keys. The model must therefore match this sequence, including how it orders
    // rows that tie.
    sortGridRows(expected, 6, detailsSortKey(6), Qt::DescendingOrder);
    sortGridRows(expected, column, detailsSortKey(column), order);
    QCOMPARE(modelRows(details.model), tableRows(expected));
    QCOMPARE(details.model.sortColumn(), column);
    QCOMPARE(details.model.sortOrder(), order);
}

void TestComponents::sortKeepsPersistentIndexesOnTheirRows()
{
    DetailsModel details;
    GridTableModel &model = details.model;
    QList<QPersistentModelIndex> kept;
    // Row r keeps column r % 9, so the kept indexes cover different columns. After the sort, each
    // must keep its column and still sit on the row whose ID is r + 1.
    for (int row = 0; row < model.rowCount(); ++row)
        kept.append(QPersistentModelIndex(model.index(row, row % 9)));
    QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);

    model.sort(3, Qt::AscendingOrder);
    // A sort emits exactly one layoutChanged.
    QCOMPARE(layouts.count(), 1);
    // Rings 0, 2, 2, 9, 9, 10, 10: the call identifiers tell each row.
    QCOMPARE(model.index(0, 3).data().toString(), QStringLiteral("0"));
    QCOMPARE(model.index(6, 3).data().toString(), QStringLiteral("10"));
    for (int before = 0; before < kept.size(); ++before) {
        QCOMPARE(kept[before].column(), before % 9);
        QCOMPARE(model.index(kept[before].row(), 0).data().toString(), QString::number(before + 1));
    }

    // Rows alike in every cell (two callers without number, one call of the
    // same length each) stay on distinct rows alike.
    GridTable callers(QStringList {"Caller", "Total calls", "%", "Duration"});
    // Calls 1, 3, 1 and 2. Rows 0 and 2 are identical, and a descending sort gives 3, 2, 1, 1.
    for (const char *calls : {"1", "3", "1", "2"})
        callers.appendRow({"", calls, "", "00:01:00"});
    model.setTable(std::move(callers));
    const QPersistentModelIndex first = model.index(0, 1);
    const QPersistentModelIndex second = model.index(2, 1);
    model.sort(1, Qt::DescendingOrder);
    QCOMPARE(first.data().toString(), QStringLiteral("1"));
    QCOMPARE(second.data().toString(), QStringLiteral("1"));
    QVERIFY(first.row() != second.row());
}

void TestComponents::headerClicksMoveTheSortMarker()
{
    DetailsModel details;
    GridTableModel &model = details.model;
    // Asks the model which order a click on this column gives, then sorts that way, as a header
    // click would.
    const auto click = [&](int column) { model.sort(column, model.orderForHeaderClick(column)); };

    // Rings: 9 before 10, a second click reverses, a third restores.
    click(3);
    QCOMPARE(model.sortOrder(), Qt::AscendingOrder);
    QCOMPARE(model.index(3, 3).data().toString(), QStringLiteral("9"));
    QCOMPARE(model.index(5, 3).data().toString(), QStringLiteral("10"));
    // Only the column sorted last (Time) lost the marker; Date keeps it.
    QCOMPARE(markedColumns(model), QList<int>({1, 3}));
    click(3);
    QCOMPARE(model.sortOrder(), Qt::DescendingOrder);
    QCOMPARE(model.index(0, 3).data().toString(), QStringLiteral("10"));
    click(3);
    QCOMPARE(model.sortOrder(), Qt::AscendingOrder);

    // Caller as text: 100 before 99. Another column always starts ascending.
    click(5);
    QCOMPARE(model.sortOrder(), Qt::AscendingOrder);
    QCOMPARE(model.index(0, 5).data().toString(), QStringLiteral("100"));
    QCOMPARE(model.index(4, 5).data().toString(), QStringLiteral("99"));
    QCOMPARE(markedColumns(model), QList<int>({1, 5}));
    // Date loses its marker once it has been clicked and another column after it.
    click(1);
    click(0);
    QCOMPARE(markedColumns(model), QList<int>({0}));

    // The drill-down window puts the marker back on Time without moving rows.
    const QList<QStringList> rows = modelRows(model);
    // Changes only the marker and the reported sort state. The rows compared next are unchanged.
    model.moveSortMarker(2, Qt::AscendingOrder);
    QCOMPARE(markedColumns(model), QList<int>({2}));
    QCOMPARE(modelRows(model), rows);
    // A new report keeps the sort state and the marker.
    model.setTable(smallDetails());
    QCOMPARE(markedColumns(model), QList<int>({2}));
}

void TestComponents::findMatchesTheStartOfAPhoneCell_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fromRow");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");

    // Rows 0 and 3 hold 201 as dialed number and pick-up: the last matching
    // column of a row is the one found.
    QTest::newRow("first row") << "20" << 0 << 0 << 7;
    QTest::newRow("next rows") << "20" << 1 << 1 << 5;
    // Searching from row 4 skips call 5. Call 6 has 100 and 203, and call 7 has 2015, 201 and 201,
    // so row 6 matches with column 7 as its last matching column.
    QTest::newRow("caller only") << "201" << 4 << 6 << 7;
    QTest::newRow("letter case counts") << "ABC" << 0 << 3 << 5;
    QTest::newRow("pick-up text") << "Voice" << 0 << 3 << 7;
    // 12 appears only inside 0612, not at the start of any cell.
    QTest::newRow("inside a number") << "12" << 0 << -1 << -1;
    // 0612 is only in row 4, before the starting row.
    QTest::newRow("past the last match") << "0612" << 5 << -1 << -1;
    QTest::newRow("past the last row") << "20" << 7 << -1 << -1;
    // An empty text matches nothing.
    QTest::newRow("empty text") << "" << 0 << -1 << -1;
}

void TestComponents::findMatchesTheStartOfAPhoneCell()
{
    QFETCH(QString, text);
    QFETCH(int, fromRow);
    QFETCH(int, row);
    QFETCH(int, column);
    DetailsModel details;
    // When nothing matches, the result is an invalid index, whose row and column are -1.
    const QModelIndex found = details.model.findPrefix(text, fromRow);
    QCOMPARE(found.row(), row);
    QCOMPARE(found.column(), column);
}

void TestComponents::copyTakesTheTopLeftSelectedCell()
{
    DetailsModel details;
    ResultGridView view;
    view.setModel(&details.model);
    QCOMPARE(view.selectedCellText(), QString());

    // The block covers rows 2 to 4 and columns 5 to 6. Its top-left cell (2, 5) holds the caller
    // abc.
    const QItemSelection block(details.model.index(2, 5), details.model.index(4, 6));
    view.selectionModel()->select(block, QItemSelectionModel::ClearAndSelect);
    QCOMPARE(view.selectedCellText(), QStringLiteral("abc"));
    view.copySelectedCell();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("abc"));

    // A word cell is copied as it is shown.
    WordTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // Row 0, column 4 shows Eingehend while the translator is installed.
    view.selectionModel()->select(details.model.index(0, 4), QItemSelectionModel::ClearAndSelect);
    view.copySelectedCell();
    // The translator is removed before the clipboard is read, which shows the clipboard holds the
    // text as it was at copy time.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Eingehend"));
}

void TestComponents::languageFilesFoundBuiltOrInstalled_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("programDir");
    QTest::addColumn<QString>("languageDir");

    // Paths are relative to a temporary root. Each row lists the folders to create, the program
    // folder, and the language folder that must be found from it.
    QTest::newRow("build tree") << QStringList {"build/bin/translations"} << "build/bin"
                                << "build/bin/translations";
    QTest::newRow("installed under /usr")
        << QStringList {"usr/bin", "usr/share/pbxtally/translations"} << "usr/bin"
        << "usr/share/pbxtally/translations";
    QTest::newRow("installed under another prefix")
        << QStringList {"opt/pbx/bin", "opt/pbx/share/pbxtally/translations"} << "opt/pbx/bin"
        << "opt/pbx/share/pbxtally/translations";
}

// The analyzer finds its language files beside it when it runs from the
// build tree, and where the install rules put them when it is installed.
void TestComponents::languageFilesFoundBuiltOrInstalled()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, programDir);
    QFETCH(QString, languageDir);
    const QTemporaryDir root;
    QVERIFY(root.isValid());
    // mkpath also creates every missing parent folder.
    for (const QString &folder : folders)
        QVERIFY(QDir(root.path()).mkpath(folder));

    // Both sides are full paths under the same root.
    QCOMPARE(InterfaceLanguage::translationsDirOf(root.filePath(programDir)),
             root.filePath(languageDir));
}

void TestComponents::wordsFollowTheLanguage()
{
    DetailsModel details;
    GridTableModel callers;
    QAbstractItemModelTester tester(&callers,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    setUpResultGrid(callers, QStringLiteral("HG_Top_Incoming_Callers"));
    GridTable top(QStringList {"Caller", "Total calls", "%", "Duration"});
    // A caller that looks like a word stays as it is; only the last row is "Others...".
    top.appendRow({"Total", "2", "66.67 %", "00:02:00"});
    top.appendRow({"Others...", "1", "33.33 %", "00:03:00"});
    callers.setTable(std::move(top));

    // The spies are attached before installing. They are checked right after, with no event loop
    // turn, so the model reacts during installTranslator itself.
    QSignalSpy captionsChanged(&details.model, &QAbstractItemModel::headerDataChanged);
    QSignalSpy cellsChanged(&details.model, &QAbstractItemModel::dataChanged);
    WordTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QVERIFY(!captionsChanged.isEmpty());
    QVERIFY(!cellsChanged.isEmpty());
    // The last cell change starts at column 4, the Direction column.
    QCOMPARE(cellsChanged.constLast().at(0).toModelIndex().column(), 4);
    QCOMPARE(captions(details.model).mid(0, 6),
             QStringList({"Call ID", "Datum", "Time", "Rings", "Direction", "Anrufer"}));
    QCOMPARE(details.model.index(0, 4).data().toString(), QStringLiteral("Eingehend"));
    QCOMPARE(details.model.index(1, 4).data().toString(), QStringLiteral("Ausgehend"));
    // Internal is not in the translator's list, so it stays as it is.
    QCOMPARE(details.model.index(2, 4).data().toString(), QStringLiteral("Internal"));
    // Phone cells are never looked up.
    QCOMPARE(details.model.index(0, 5).data().toString(), QStringLiteral("100"));
    // Total is a translatable word, yet it is not translated in the first row of a callers grid.
    QCOMPARE(callers.index(0, 0).data().toString(), QStringLiteral("Total"));
    QCOMPARE(callers.index(1, 0).data().toString(), QStringLiteral("Andere..."));

    QCoreApplication::removeTranslator(&translator);
    // Removing the translator restores the words and the captions.
    QCOMPARE(details.model.index(0, 4).data().toString(), QStringLiteral("Incoming"));
    QCOMPARE(captions(details.model), ResultWords::detailsHeader());
    QCOMPARE(callers.index(1, 0).data().toString(), QStringLiteral("Others..."));
}

void TestComponents::gridFontSizeSetsRowHeights()
{
    DetailsModel details;
    ResultGridView view;
    view.setModel(&details.model);
    // 8 is the starting size.
    QCOMPARE(view.gridFontSize(), 8);
    const int normalHeight = view.rowHeight(0);
    // Row height is in pixels.
    QVERIFY(normalHeight >= 21);
    view.setGridFontSize(11);
    QCOMPARE(view.gridFontSize(), 11);
    // The header font follows the grid font size.
    QCOMPARE(details.model.headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().pointSize(),
             11);
    QVERIFY(view.rowHeight(0) > normalHeight);
    // Every row has the same height, whatever it holds.
    QCOMPARE(view.rowHeight(6), view.rowHeight(0));
    view.setGridFontSize(8);
    QCOMPARE(view.rowHeight(0), normalHeight);
}

void TestComponents::pieSlicesTakeValuesLabelsAndColours()
{
    PieSeries pie;
    pie.slices = {{12, "Incoming", incomingColour},
                  {30, "Outgoing", outgoingColour},
                  {0, "Internal", internalColour}};
    QPieSeries series;
    // With WordCells::All, every slice label is a word cell.
    fillPieSeries(series, pie, WordCells::All);
    QCOMPARE(series.count(), 3);
    const QList<QPieSlice *> slices = series.slices();
    QCOMPARE(slices[0]->value(), 12.0);
    QCOMPARE(slices[1]->label(), QStringLiteral("Outgoing"));
    // A zero slice is kept, so the slice count still equals the input count.
    QCOMPARE(slices[2]->value(), 0.0);
    QCOMPARE(slices[0]->color(), QColor(255, 128, 64));
    QCOMPARE(slices[1]->color(), QColor(130, 155, 254));
    QCOMPARE(slices[2]->color(), QColor(252, 209, 36));

    // Filling again replaces the slices.
    pie.slices = {{4, "0033", std::nullopt}, {1, "Others...", std::nullopt}};
    fillPieSeries(series, pie, WordCells::LastOnly);
    QCOMPARE(series.count(), 2);
    QCOMPARE(series.slices()[0]->label(), QStringLiteral("0033"));

    // Slices without a colour of their own take distinct ones from the chart.
    PieChartControl control;
    // Only Luxembourg brings its own colour. The two other slices get valid colours from the chart
    // that differ from each other and from Luxembourg's.
    pie.slices = {{5, "France", std::nullopt},
                  {3, "Luxembourg", incomingColour},
                  {2, "Bahamas", std::nullopt}};
    control.setPie(pie);
    control.show();
    const QList<QPieSlice *> shown
        = static_cast<QPieSeries *>(shownChart(control)->series().constFirst())->slices();
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown[1]->color(), QColor(255, 128, 64));
    QVERIFY(shown[0]->color().isValid());
    QVERIFY(shown[0]->color() != shown[2]->color());
    QVERIFY(shown[0]->color() != shown[1]->color());
}

void TestComponents::pieControlLabelsFollowTheLanguage()
{
    PieSeries pie;
    pie.slices = {{2, "Total", std::nullopt}, {1, "Others...", std::nullopt}};
    PieChartControl callers;
    // The callers pie and the stats pie take their word settings from two different result names.
    setUpResultPie(callers, QStringLiteral("Chart_Top_Incoming_Callers"));
    callers.setPie(pie);
    PieChartControl stats;
    setUpResultPie(stats, QStringLiteral("Chart_Stats"));
    stats.setPie(pie);
    const auto labels = [](const PieChartControl &control) {
        QStringList texts;
        const auto *series = static_cast<QPieSeries *>(shownChart(control)->series().constFirst());
        for (const QPieSlice *slice : series->slices())
            texts.append(slice->label());
        return texts;
    };

    WordTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // Windows hear of the change from the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // The callers pie translates only its last label, while the stats pie translates every label.
    QCOMPARE(labels(callers), QStringList({"Total", "Andere..."}));
    QCOMPARE(labels(stats), QStringList({"Gesamt", "Andere..."}));
    // A pie shown while the language is in use is translated at once.
    PieChartControl later;
    // Set directly, with no result name.
    later.setLabelWords(WordCells::All);
    later.setPie(pie);
    QCOMPARE(labels(later), QStringList({"Gesamt", "Andere..."}));
    QCoreApplication::removeTranslator(&translator);
    // Delivers the change back to the source language.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(labels(stats), QStringList({"Total", "Others..."}));
}

void TestComponents::barSetsTakeTitlesColoursAndMode_data()
{
    QTest::addColumn<bool>("stacked");
    QTest::newRow("side by side") << false;
    QTest::newRow("stacked") << true;
}

void TestComponents::barSetsTakeTitlesColoursAndMode()
{
    QFETCH(bool, stacked);
    // Two days give 48 points per series.
    const BarChart chart = hourChart(2, stacked);
    // The caller owns the returned series.
    const std::unique_ptr<QAbstractBarSeries> series = createBarSeries(chart);
    QCOMPARE(series->type(),
             stacked ? QAbstractSeries::SeriesTypeStackedBar : QAbstractSeries::SeriesTypeBar);
    const QList<QBarSet *> sets = series->barSets();
    QCOMPARE(sets.size(), 3);
    QCOMPARE(sets[0]->label(), QStringLiteral("Incoming"));
    QCOMPARE(sets[1]->label(), QStringLiteral("Outgoing"));
    QCOMPARE(sets[2]->label(), QStringLiteral("Internal"));
    QCOMPARE(sets[0]->color(), QColor(255, 128, 64));
    QCOMPARE(sets[1]->color(), QColor(130, 155, 254));
    QCOMPARE(sets[2]->color(), QColor(252, 209, 36));
    for (qsizetype index = 0; index < 3; ++index) {
        QCOMPARE(sets[index]->count(), 48);
        QList<qreal> expected;
        for (const BarPoint &point : chart.series[index].points)
            expected.append(qreal(point.y));
        QCOMPARE(barValues(*sets[index]), expected);
    }
    // No value marks on the bars.
    QVERIFY(!series->isLabelsVisible());

    // The titles follow the language.
    WordTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // Relabels the sets already in the series, so the pointers held in sets stay valid and show
    // the new titles.
    retitleBarSets(*series, chart);
    QCOMPARE(sets[0]->label(), QStringLiteral("Eingehend"));
    QCOMPARE(sets[2]->label(), QStringLiteral("Internal"));
    QCoreApplication::removeTranslator(&translator);
}

void TestComponents::barLabelsStandVerticallyWithoutOverlapping()
{
    BarChartControl control;
    // The control is shown at a fixed size and then waited on until exposed, so the chart has real
    // geometry for its labels.
    control.resize(900, 400);
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));

    // Thirty-one days fit: every day is labelled.
    BarChart days = hourChart(1, false);
    // Each series is replaced with 31 daily points whose y equals the day index.
    for (BarSeries &series : days.series) {
        series.points.clear();
        for (int day = 0; day < 31; ++day)
            series.points.append(
                {day, day, QDate(2026, 3, 1).addDays(day).toString(QStringLiteral("dd/MM/yyyy"))});
    }
    control.setBarChart(days);
    QList<QGraphicsSimpleTextItem *> labels = pointLabels(shownChart(control));
    QCOMPARE(labels.size(), 31);
    QCOMPARE(labels.constFirst()->text(), QStringLiteral("01/03/2026"));
    // A rotation of -90 degrees stands the text vertically.
    QCOMPARE(labels.constFirst()->rotation(), -90.0);
    // Below the bars, above the legend.
    const QRectF plot = shownChart(control)->plotArea();
    const QRectF legend = shownChart(control)->legend()->geometry();
    // Each label's rectangle, in chart coordinates, must lie between the bottom of the plot and
    // the top of the legend.
    for (const QGraphicsSimpleTextItem *label : labels) {
        const QRectF area = label->mapRectToParent(label->boundingRect());
        QVERIFY(area.top() >= plot.bottom());
        QVERIFY(area.bottom() <= legend.top());
    }

    // The hours of a month do not fit: whole days are labelled, apart.
    control.setBarChart(hourChart(30, false));
    labels = pointLabels(shownChart(control));
    QVERIFY(labels.size() > 1);
    QVERIFY(labels.size() < 30 * 24);
    // Every label shown is a date. Because the labels are sorted by x, checking neighbours is
    // enough to show that none overlap.
    for (qsizetype index = 0; index < labels.size(); ++index) {
        QVERIFY2(labels[index]->text().contains(QLatin1Char('/')),
                 qPrintable(labels[index]->text()));
        if (index > 0) {
            const QRectF left
                = labels[index - 1]->mapRectToParent(labels[index - 1]->boundingRect());
            const QRectF right = labels[index]->mapRectToParent(labels[index]->boundingRect());
            QVERIFY(left.right() <= right.left());
        }
    }
}

void TestComponents::legendEntryHidesAndShowsItsSeries()
{
    BarChartControl control;
    // One stacked day gives 24 points per set.
    const BarChart chart = hourChart(1, true);
    control.setBarChart(chart);
    control.show();
    QChart *shown = shownChart(control);
    const auto *series = static_cast<QAbstractBarSeries *>(shown->series().constFirst());
    QCOMPARE(series->type(), QAbstractSeries::SeriesTypeStackedBar);
    const QList<QLegendMarker *> markers = shown->legend()->markers();
    QCOMPARE(markers.size(), 3);

    // Emitted directly, as if the legend entry had been clicked.
    emit markers[1]->clicked();
    QVERIFY(!control.isSeriesShown(1));
    QVERIFY(control.isSeriesShown(0));
    // The hidden set stays in the series with its 24 values set to zero.
    QCOMPARE(barValues(*series->barSets()[1]), QList<qreal>(24, 0.0));
    // The entry stays, greyed, to be clicked again.
    QCOMPARE(shown->legend()->markers().size(), 3);
    // A legend marker that is not fully opaque is how it shows as greyed.
    QVERIFY(markers[1]->brush().color().alpha() < 255);
    QVERIFY(markers[1]->pen().color().alpha() < 255);

    emit markers[1]->clicked();
    QVERIFY(control.isSeriesShown(1));
    QList<qreal> expected;
    for (const BarPoint &point : chart.series[1].points)
        expected.append(qreal(point.y));
    QCOMPARE(barValues(*series->barSets()[1]), expected);
    // Clicking again restores the values and the opaque series colour.
    QCOMPARE(markers[1]->brush().color(), QColor(130, 155, 254));
    QCOMPARE(markers[1]->pen().color(), QColor(130, 155, 254));
}

void TestComponents::valueAxisLabelsWholeCounts_data()
{
    QTest::addColumn<int>("highest");
    QTest::addColumn<qreal>("top");
    // The highest count sets the top of the axis: 0 gives 1, 2 gives 2, 3 gives 3, 7 gives 8, and
    // 250 gives 300.
    QTest::newRow("no call") << 0 << 1.0;
    QTest::newRow("two calls") << 2 << 2.0;
    QTest::newRow("three calls") << 3 << 3.0;
    QTest::newRow("seven calls") << 7 << 8.0;
    QTest::newRow("250 calls") << 250 << 300.0;
}

void TestComponents::valueAxisLabelsWholeCounts()
{
    QFETCH(int, highest);
    QFETCH(qreal, top);
    BarChartControl control;
    // A chart with other ticks first: the next one does not inherit them.
    control.setBarChart(hourChart(1, false));
    BarChart chart = hourChart(1, false);
    for (BarSeries &series : chart.series)
        for (BarPoint &point : series.points)
            point.y = 0;
    // Every value is zero except series 1 at point 9.
    chart.series[1].points[9].y = highest;
    control.setBarChart(chart);
    const auto *axis
        = qobject_cast<QValueAxis *>(shownChart(control)->axes(Qt::Vertical).constFirst());
    QCOMPARE(axis->min(), 0.0);
    QCOMPARE(axis->max(), top);
    // Every tick on a whole count, so no two labels read alike.
    const qreal step = axis->max() / (axis->tickCount() - 1);
    QVERIFY2(step >= 1 && step == std::floor(step), qPrintable(QString::number(step)));
}

void TestComponents::tipsShowLabelAndValue()
{
    BarChartControl bars;
    bars.setBarChart(hourChart(1, false));
    bars.resize(600, 300);
    bars.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bars));
    auto *series = static_cast<QAbstractBarSeries *>(shownChart(bars)->series().constFirst());
    // Outgoing at 9:00 counts (9 + 5) % 7 = 0, at 10:00 1.
    emit series->hovered(true, 10, series->barSets()[1]);
    QCOMPARE(tipAtRest(bars), QStringLiteral("10:00: 1"));
    // Ends the hover, then rests the pointer again so the control can take the tip down. QTRY
    // waits until it is hidden.
    emit series->hovered(false, 10, series->barSets()[1]);
    tipAtRest(bars);
    QTRY_VERIFY(!QToolTip::isVisible());

    PieChartControl pie;
    PieSeries slices;
    slices.slices = {{12, "Incoming", incomingColour}, {30, "Outgoing", outgoingColour}};
    pie.setLabelWords(WordCells::All);
    pie.setPie(slices);
    pie.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pie));
    auto *pieSeries = static_cast<QPieSeries *>(shownChart(pie)->series().constFirst());
    // A hover over the Outgoing slice, which has the value 30.
    emit pieSeries->hovered(pieSeries->slices()[1], true);
    QCOMPARE(tipAtRest(pie), QStringLiteral("Outgoing: 30"));
}

void TestComponents::namesFromTheNetworkShowAsTheyStand_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("a heading") << "<h1>Boss</h1>";
    // Laid out as markup, each level doubles the time: the window froze.
    QTest::newRow("nested tables") << QStringLiteral("<table><tr><td>").repeated(20) + "0612";
    QTest::newRow("an entity") << "Smith &amp; Sons &lt;3";
    // [*] is the placeholder that Qt window titles replace with the modified mark, so the title
    // has to keep it as literal text.
    QTest::newRow("the modified mark") << "Desk [*] 12";
}

void TestComponents::namesFromTheNetworkShowAsTheyStand()
{
    QFETCH(QString, name);
    // A top-callers pie: the name and the word "Others...".
    PieChartControl pie;
    // Only the last label, Others..., is a word cell.
    pie.setLabelWords(WordCells::LastOnly);
    PieSeries slices;
    slices.slices = {{7, name, std::nullopt}, {3, "Others...", std::nullopt}};
    pie.setPie(slices);
    pie.resize(500, 200);
    pie.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pie));
    // Waits until the legend has laid out both of its entries.
    QTRY_COMPARE(legendTexts(pie).size(), 2);
    const QList<QGraphicsTextItem *> legend = legendTexts(pie);
    // As typed, or its start cut with "..." where the legend is too narrow.
    const QString shown = legend[0]->toPlainText();
    QVERIFY2(shown == name || (shown.endsWith("...") && name.startsWith(shown.chopped(3))),
             qPrintable(shown));
    // The shown text must be longer than the three dots alone.
    QVERIFY(shown.size() > 3);
    QCOMPARE(legend[1]->toPlainText(), QStringLiteral("Others..."));
    // Both entries in the legend's own size, not a heading's.
    QCOMPARE(legend[0]->boundingRect().height(), legend[1]->boundingRect().height());

    // The tip of its slice.
    auto *series = static_cast<QPieSeries *>(shownChart(pie)->series().constFirst());
    emit series->hovered(series->slices()[0], true);
    // tipAtRest turns rich text into plain text, so a name taken as markup would differ here.
    // <h1>Boss</h1> would read Boss.
    QCOMPARE(tipAtRest(pie), name + ": 7");

    // A drill-down's caption, and a message naming it.
    QWidget window;
    // The raw name, [*] included, must reach the native window's title unchanged.
    window.setWindowTitle(PlainText::forWindowTitle("Outgoing Calls from " + name));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowHandle()->title(), "Outgoing Calls from " + name);
    showErrorMessage(&window, "Export", name);
    QMessageBox *box = nullptr;
    // Waits until the message box exists as a child of the window.
    QTRY_VERIFY((box = window.findChild<QMessageBox *>()));
    // qt_msgbox_label is the object name QMessageBox gives to its text label.
    auto *text = box->findChild<QLabel *>("qt_msgbox_label");
    QCOMPARE(text->text(), name);
    // Plain text format keeps the name from being read as markup.
    QCOMPARE(text->textFormat(), Qt::PlainText);
    box->close();
}

void TestComponents::legendFitsItsEntriesAtItsHeight_data()
{
    QTest::addColumn<int>("callers");
    QTest::addColumn<int>("pointSize");
    for (const int pointSize : {8, 11}) {
        // Two point sizes times four caller counts make eight rows.
        for (const int callers : {1, 5, 10, 11})
            QTest::addRow("%d callers, %d pt", callers, pointSize) << callers << pointSize;
    }
}

void TestComponents::legendFitsItsEntriesAtItsHeight()
{
    QFETCH(int, callers);
    QFETCH(int, pointSize);
    // A top-callers pie: the callers, then "Others...".
    PieSeries slices;
    QStringList labels;
    for (int caller = 0; caller < callers; ++caller) {
        // Callers are named 06123456 followed by a two-digit index, for example 0612345603. The
        // values fall from callers down to 1, and Others... adds 1 more.
        labels.append(QStringLiteral("06123456%1").arg(caller, 2, 10, QLatin1Char('0')));
        slices.slices.append({callers - caller, labels.last(), std::nullopt});
    }
    labels.append("Others...");
    slices.slices.append({1, labels.last(), std::nullopt});
    PieChartControl pie;
    pie.setLabelWords(WordCells::LastOnly);
    QFont font = pie.font();
    font.setPointSize(pointSize);
    pie.setFont(font);
    pie.setPie(slices);
    // A positive height is what the legend needs to show every entry. The pie is sized to exactly
    // that height.
    QVERIFY(pie.heightForLegend() > 0);
    pie.resize(480, pie.heightForLegend());
    pie.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pie));
    QTRY_COMPARE(legendEntriesInSight(pie), labels);

    // A pie of more slices than a legend shows names them in its tips.
    for (int more = 0; more < PieChartControl::maxLegendEntries; ++more)
        slices.slices.append({1, "0700", std::nullopt});
    pie.setPie(slices);
    QCOMPARE(pie.heightForLegend(), 0);
}

void TestComponents::sessionRunEqualsTheRunOnThisThread()
{
    TestDataDir dir;
    // 5000 records, all in March.
    storeMarchCalls(dir.callLog(), 5000);
    const AnalysisSettings settings = officeSettings(dir);
    ReportFilter filter = marchFilter();
    filter.cumulativeHours = false;
    // The reference: the same analysis run directly on this thread.
    const AnalysisResults expected = runAnalysis(filter, settings, dir.callLog());
    QVERIFY(expected.succeeded());
    QVERIFY(expected.HG_Details.rowCount() > 4000);

    ReportSession session;
    QSignalSpy progress(&session, &ReportSession::progressChanged);
    QSignalSpy finished(&session, &ReportSession::finished);
    QSignalSpy failed(&session, &ReportSession::failed);
    // The session opens the call log by its file address, not through this thread's connection.
    session.start(filter, settings, DatabaseAddress(dir.file(QStringLiteral("Pbxtally.mdb"))));
    // The session reports running right after start returns.
    QVERIFY(session.isRunning());
    // Runs the event loop for up to 20 seconds until finished is emitted.
    QVERIFY(finished.wait(20000));
    QVERIFY(!session.isRunning());
    QCOMPARE(failed.count(), 0);
    // The first argument of the first finished emission is the shared results pointer.
    const Results results = finished.constFirst().constFirst().value<Results>();
    QVERIFY(results);
    compareResults(*results, expected);
    // The last progress tells every record of the period counted.
    QVERIFY(!progress.isEmpty());
    // Both arguments of the last progress signal are 5000.
    QCOMPARE(progress.constLast().at(0).toLongLong(), qint64(5000));
    QCOMPARE(progress.constLast().at(1).toLongLong(), qint64(5000));
}

void TestComponents::sessionDropsTheRunsItReplaced()
{
    TestDataDir dir;
    // 3000 records.
    storeMarchCalls(dir.callLog(), 3000);
    const AnalysisSettings settings = officeSettings(dir);
    ReportFilter incomingOnly = marchFilter();
    incomingOnly.outgoing = false;
    incomingOnly.internal = false;
    const AnalysisResults expected = runAnalysis(incomingOnly, settings, dir.callLog());

    ReportSession session;
    QSignalSpy finished(&session, &ReportSession::finished);
    const DatabaseAddress file(dir.file(QStringLiteral("Pbxtally.mdb")));
    // The second start replaces the first before either has finished.
    session.start(marchFilter(), settings, file);
    session.start(incomingOnly, settings, file);
    QVERIFY(finished.wait(20000));
    // Whatever the first run found arrived before the second or not at all.
    QTest::qWait(200);
    QCOMPARE(finished.count(), 1);
    // The only result is the incoming-only one.
    compareResults(*finished.constFirst().constFirst().value<Results>(), expected);
}

void TestComponents::sessionCancelsMidRun()
{
    TestDataDir dir;
    const int calls = 30000;
    // 30000 records, so the run is still going when the gate holds it.
    storeMarchCalls(dir.callLog(), calls);
    // Every record of the period is a row of the details.
    AnalysisSettings settings = officeSettings(dir);
    settings.Show_0_Rings = true;
    ReportSession session;
    // The gate holds the run at a batch boundary. waitUntilHeld returns how many records had been
    // counted by then.
    RunGate gate(session);
    QSignalSpy progress(&session, &ReportSession::progressChanged);
    QSignalSpy finished(&session, &ReportSession::finished);
    session.start(marchFilter(), settings,
                  DatabaseAddress(dir.file(QStringLiteral("Pbxtally.mdb"))));
    const qint64 counted = gate.waitUntilHeld();
    QVERIFY(counted > 0);
    QVERIFY(counted < calls);
    // Cancelled while held, then released so the run can see the cancel.
    session.cancel();
    gate.release();
    QVERIFY(finished.wait(20000));
    const Results results = finished.constFirst().constFirst().value<Results>();
    QVERIFY(results->cancelled);
    QVERIFY(results->succeeded());
    // The run stopped before the next batch: the details hold exactly what
    // it had counted, and the window heard of no more.
    QCOMPARE(gate.lastCounted(), counted);
    // HG_Details.rowCount() counts the header row too. 1000 counted records would give 1001.
    QCOMPARE(results->HG_Details.rowCount() - 1, counted);
    for (const QList<QVariant> &signal : progress)
        QVERIFY(signal.at(0).toLongLong() <= counted);
    QVERIFY(!session.isRunning());
}

void TestComponents::sessionEndsMidRun()
{
    TestDataDir dir;
    storeMarchCalls(dir.callLog(), 30000);
    const AnalysisSettings settings = officeSettings(dir);
    // The connection names before the session starts.
    const QStringList connections = QSqlDatabase::connectionNames();
    auto session = std::make_unique<ReportSession>();
    RunGate gate(*session);
    session->start(marchFilter(), settings,
                   DatabaseAddress(dir.file(QStringLiteral("Pbxtally.mdb"))));
    QVERIFY(gate.waitUntilHeld() > 0);
    // The running analysis added a connection of its own.
    QVERIFY(QSqlDatabase::connectionNames().size() > connections.size());
    // Ended while it runs: the session cancels it and waits for its end.
    gate.release();
    // Destroys the session while its run continues after the release.
    session.reset();
    // The run's connection was closed on its thread and is gone.
    QCOMPARE(QSqlDatabase::connectionNames(), connections);
}

void TestComponents::lockedCallLogGivesTheDatabaseText()
{
    TestDataDir dir;
    storeMarchCalls(dir.callLog(), 100);
    const AnalysisSettings settings = officeSettings(dir);
    // Another program holds the call log locked for longer than the busy timeout.
    execStatement(dir.callLog(), QStringLiteral("pragma locking_mode = exclusive"));
    execStatement(dir.callLog(), QStringLiteral("begin exclusive"));

    ReportSession session;
    QSignalSpy finished(&session, &ReportSession::finished);
    QSignalSpy failed(&session, &ReportSession::failed);
    session.start(marchFilter(), settings,
                  DatabaseAddress(dir.file(QStringLiteral("Pbxtally.mdb"))));
    // Waits up to 30 seconds for failed, longer than the session takes to give up on the lock.
    QVERIFY(failed.wait(30000));
    // Releases the lock and restores normal locking on the fixture's connection.
    execStatement(dir.callLog(), QStringLiteral("rollback"));
    execStatement(dir.callLog(), QStringLiteral("pragma locking_mode = normal"));

    QCOMPARE(finished.count(), 0);
    const QString error = failed.constFirst().at(0).toString();
    // database is locked is SQLite's text for a busy database.
    QVERIFY2(error.contains(QStringLiteral("database is locked")), qPrintable(error));
    QVERIFY(!session.isRunning());
}

// With Qt Widgets linked, QTEST_MAIN creates a QApplication, which the windows, clipboard, message
// boxes and tool tips here need.
QTEST_MAIN(TestComponents)
#include "tst_components.moc"
