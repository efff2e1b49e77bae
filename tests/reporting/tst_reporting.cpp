#include "analysis/resultwords.h"
#include "components/reportpainter.h"
#include "reporting/chartpictures.h"
#include "reporting/composedreport.h"
#include "reporting/reportcomposer.h"
#include "reporting/reportexport.h"
#include "reporting/reportpageview.h"
#include "reporting/tf_preview.h"
#include "reporting/tf_print_options.h"
#include "reporting/tf_report.h"
#include "shared/database.h"
#include "support/richtextreader.h"
#include "support/testdatadir.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <cerrno>

namespace {

const SeriesColour incomingColour {255, 128, 64};
const SeriesColour outgoingColour {130, 155, 254};
const SeriesColour internalColour {252, 209, 36};

GridTable table(const QStringList &header, const QList<QStringList> &rows)
{
    GridTable grid(header);
    for (const QStringList &row : rows)
        grid.appendRow(row);
    return grid;
}

// Details rows "1001" to "1000 + count", every other one outgoing.
QList<QStringList> callRows(int count)
{
    QList<QStringList> rows;
    for (int row = 1; row <= count; ++row)
        rows.append({QString::number(1000 + row), "2026/03/02", "09:00:00", "4",
                     row % 2 ? "Incoming" : "Outgoing", QStringLiteral("06120000%1").arg(row),
                     "201", "201", "00:01:00"});
    return rows;
}

BarChart barChart(int points)
{
    BarChart chart;
    const std::pair<const char *, SeriesColour> directions[] = {
        {"Incoming", incomingColour}, {"Outgoing", outgoingColour}, {"Internal", internalColour}};
    for (const auto &[title, colour] : directions) {
        BarSeries series {.title = title, .colour = colour};
        for (int point = 0; point < points; ++point)
            series.points.append({point, 2 + point % 5, QStringLiteral("%1:00").arg(point)});
        chart.series.append(series);
    }
    return chart;
}

// A dashboard as a run of March leaves it, small enough that every section
// but the charts fits on the first page.
ReportInput sampleInput()
{
    ReportInput input;
    input.dateFrom = QDate(2026, 3, 1);
    input.dateTo = QDate(2026, 3, 31);
    input.HG_Stats = table(ResultWords::statsHeader(),
                           {{"Incoming", "4", "40.00 %", "00:10:00", "3"},
                            {"Outgoing", "5", "50.00 %", "1 day 00:20:00", "2"},
                            {"Internal", "1", "10.00 %", "00:01:00", "1"},
                            {"Total", "10", "100 %", "1 day 00:31:00", "2"}});
    input.HG_Intl_Calls = table(ResultWords::destinationsHeader(),
                                {{"Local", "3", "60.00 %", "00:12:00"},
                                 {"International", "1", "20.00 %", "00:05:00"},
                                 {"Mobile", "1", "20.00 %", "00:03:00"}});
    input.HG_Intl_Outgoing_Countries = table(
        ResultWords::countriesHeader(),
        {{"France", "4", "80.00 %", "00:15:00"}, {"Luxembourg", "1", "20.00 %", "00:05:00"}});
    input.HG_Intl_Incoming_Countries
        = table(ResultWords::countriesHeader(), {{"France", "4", "100.00 %", "00:10:00"}});
    input.HG_Top_Outgoing_Callers = table(ResultWords::topCallersHeader(),
                                          {{"101", "3", "60.00 %", "00:12:00"},
                                           {"102", "2", "40.00 %", "00:08:00"},
                                           {"Others...", "0", "0.00 %", ""}});
    input.HG_Missed = table(ResultWords::missedHeader(),
                            {{"17", "2026/03/02", "09:00:00", "12", "0612345678", "201"},
                             {"18", "2026/03/03", "10:00:00", "20", "0698765432", "202"}});
    input.HG_Top_Duration = table(ResultWords::detailsHeader(), callRows(3));
    input.HG_Details = table(ResultWords::detailsHeader(), callRows(3));
    input.Chart_Stats.slices = {{4, "Incoming", incomingColour},
                                {5, "Outgoing", outgoingColour},
                                {1, "Internal", internalColour}};
    input.Chart_Intl_Calls.slices = {{3, "Local", {}}, {1, "International", {}}, {1, "Mobile", {}}};
    input.Chart_Days.bars = barChart(31);
    input.Chart_Hours.bars = barChart(24);
    return input;
}

std::shared_ptr<const ComposedReport> composed(ReportInput input, ReportSections sections)
{
    return std::make_shared<const ComposedReport>(ReportComposer::compose(
        std::move(input), sections, QDateTime(QDate(2026, 4, 1), QTime(8, 30))));
}

// The first text of a band: a section's title.
QString bandTitle(const ReportBand &band)
{
    for (const ReportElement &element : band.elements)
        if (const auto *text = std::get_if<ReportText>(&element))
            return text->text;
    return {};
}

// Each page as its bands' titles, a run of lines as "N lines".
QList<QStringList> pagesOf(const ComposedReport &report)
{
    QList<QStringList> pages;
    for (int page = 0; page < report.pageCount(); ++page) {
        QStringList bands;
        int lines = 0;
        const auto endLines = [&] {
            if (lines > 0)
                bands.append(QStringLiteral("%1 lines").arg(lines));
            lines = 0;
        };
        for (const ReportPlacement &placement : report.layout().page(page)) {
            const ReportBand &band = report.document().bands[std::size_t(placement.band)];
            if (band.kind == ReportBandKind::Detail) {
                ++lines;
                continue;
            }
            endLines();
            bands.append(bandTitle(band));
        }
        endLines();
        pages.append(bands);
    }
    return pages;
}

// The texts of a band in its order, as drawn for a row.
QStringList bandTexts(const ComposedReport &report, const ReportBand &band, qsizetype row = -1)
{
    QStringList texts;
    for (const ReportElement &element : band.elements)
        if (const auto *text = std::get_if<ReportText>(&element))
            texts.append(report.document().textOf(*text, band, row, 0, report.pageCount()));
    return texts;
}

// The text at a place of a band; a text made smaller to fit stands a little
// lower, on the line of the others.
const ReportText *textAt(const ReportBand &band, qreal x, qreal y)
{
    for (const ReportElement &element : band.elements)
        if (const auto *text = std::get_if<ReportText>(&element))
            if (qFuzzyCompare(text->box.x(), x) && text->box.y() >= y - 1e-6
                && text->box.y() < y + 1)
                return text;
    return nullptr;
}

QImage pagePicture(const ComposedReport &report, int page)
{
    constexpr int dpi = 150;
    QImage image(qRound(210 * dpi / 25.4), qRound(297 * dpi / 25.4), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    QPainter painter(&image);
    ReportPainter(report.document(), report.layout()).paintPage(painter, page);
    return image;
}

QColor colourAt(const QImage &image, qreal xMm, qreal yMm)
{
    return image.pixelColor(int(xMm * image.dotsPerMeterX() / 1000.0),
                            int(yMm * image.dotsPerMeterY() / 1000.0));
}

bool holdsColour(const QImage &image, const QColor &colour)
{
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

QString pdfText(const QString &fileName)
{
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", fileName, "-"});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QString fileText(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Translates a few words of the results, as a language file would.
class WordTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "AnalysisResults") != 0)
            return {};
        static const QHash<QByteArray, QString> words = {{"Incoming", "Eingehend"},
                                                         {"Outgoing", "Ausgehend"},
                                                         {"Others...", "Andere..."},
                                                         {"Mobile", "Mobil"}};
        return words.value(sourceText);
    }
    bool isEmpty() const override { return false; }
};

// The report windows as the client has them, with the input the main window
// would give and the number of times the report read it.
struct ReportWindows
{
    ReportWindows()
    {
        report.setInputSource([this] {
            ++inputsRead;
            return input;
        });
    }

    ReportInput input = sampleInput();
    int inputsRead = 0;
    TF_Report report;
    TF_Preview preview {report};
    TF_Print_Options options {report};
};

template<typename Dialog> Dialog *openDialog(QWidget &parent)
{
    for (Dialog *dialog : parent.findChildren<Dialog *>())
        if (dialog->isVisible())
            return dialog;
    return nullptr;
}

struct Run
{
    int exitCode = -1;
    QString err;
};

// pbxtallyctl report as cron would run it: no display, no platform chosen.
Run reportCommand(const QString &dataDir, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(name);
    process.setProcessEnvironment(environment);
    process.start(
        PBXTALLYCTL_PATH,
        QStringList {"report", "--data-dir", dataDir, "--from", "2026-03-01", "--to", "2026-03-31"}
            + arguments);
    Run run;
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

} // namespace

class TestReporting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void initialChoicesPrintEverySectionButTheDetails();
    void onlyCallStatistics();
    void onlyDetailedCallsShadesItsLines();
    void listTitlesCountTheirRows_data();
    void listTitlesCountTheirRows();
    void listsFollowOneAnotherAndEndWithTheirLastRow();
    void filterLineShowsThePhones_data();
    void filterLineShowsThePhones();
    void hourChartFollowsWithoutPageBreak();
    void chartPicturesShowTheSeries();
    void wordsOfTheResultsAreTranslated();
    void figureBlocksUseOneSizePerKind_data();
    void figureBlocksUseOneSizePerKind();

    void printOptionsStartWithTheInitialChoices();
    void printOptionsRefuseNoSection();
    void printOptionsPreviewTheChosenSections();
    void printOptionsAndReportGoInEitherOrder();

    void previewOpensOnPage1FittedThenKeepsTheZoom();
    void zoomFollowsItsRules_data();
    void zoomFollowsItsRules();
    void zoomFollowsTheViewSize();
    void pageNavigationStaysWithinThePages();
    void exportWritesTheReportAgain_data();
    void exportWritesTheReportAgain();
    void everyExportStartsWithAnEmptyName();
    void cancelledDialogsWriteNothing();
    void failedExportShowsTheErrorAndLeavesNoFile();
    void stoppedExportLeavesNoFile();
    void printingHonoursTheRangeAndTheCopies_data();
    void printingHonoursTheRangeAndTheCopies();

    void commandWritesEachFormat_data();
    void commandWritesEachFormat();
    void commandRefusesBadArguments_data();
    void commandRefusesBadArguments();
    void commandThatCannotWriteLeavesNoFile();
    void commandOnAFullDeviceNamesTheCause_data();
    void commandOnAFullDeviceNamesTheCause();
};

void TestReporting::initialChoicesPrintEverySectionButTheDetails()
{
    const auto report = composed(sampleInput(), initialReportSections());
    QCOMPARE(pagesOf(*report),
             (QList<QStringList> {
                 {"Calls statistics", "Outgoing calls by destination", "Outgoing calls by country",
                  "2 lines", "Incoming calls by country", "1 lines",
                  "Top 2 callers (outgoing calls)", "3 lines", "Missed incoming calls (2)",
                  "2 lines", "Top 3 longest duration calls", "3 lines"},
                 {"Chart by day", "Chart by hour"}}));
    // Every page has its framed header and footer.
    const ReportDocument &document = report->document();
    QCOMPARE(document.pageHeader.height, 26.2);
    QCOMPARE(document.pageFooter.height, 9.8);
    QVERIFY(document.pageFrame);
    QCOMPARE(document.title, "Calls Log Report");
    QCOMPARE(bandTexts(*report, document.pageFooter),
             (QStringList {"Calls Log Report", "Page: ", "1", "01/04/2026 08:30"}));
}

void TestReporting::onlyCallStatistics()
{
    const auto report = composed(sampleInput(), ReportSection::Stats);
    QCOMPARE(pagesOf(*report), QList<QStringList> {{"Calls statistics"}});

    // The four figures of each row, centred under their headings: a
    // duration of a day moved a little aside into the room its neighbours
    // leave, at full size.
    const ReportBand &block = report->document().bands.front();
    QCOMPARE(block.height, 49.7);
    const qreal columnsX[] = {30.9, 49.3, 69.2, 91.0};
    const qreal rowsY[] = {19.1, 25.4, 31.8, 38.9};
    const GridTable stats = sampleInput().HG_Stats;
    QStringList labels;
    for (const ReportElement &element : block.elements) {
        const auto *text = std::get_if<ReportText>(&element);
        if (!text || text->box.y() < 15)
            continue;
        if (text->alignment & Qt::AlignRight) {
            labels.append(text->text);
            continue;
        }
        const int row = int(std::find_if(std::begin(rowsY), std::end(rowsY),
                                         [&](qreal y) { return qAbs(y - text->box.y()) < 0.5; })
                            - std::begin(rowsY));
        const int column
            = int(std::min_element(std::begin(columnsX), std::end(columnsX),
                                   [&](qreal a, qreal b) {
                                       return qAbs(a - text->box.x()) < qAbs(b - text->box.x());
                                   })
                  - std::begin(columnsX));
        QVERIFY2(row < 4, qPrintable(text->text));
        QCOMPARE(text->text, stats.cell(column + 1, row + 1));
        QVERIFY2(qAbs(text->box.x() - columnsX[column]) < 2, qPrintable(text->text));
        QCOMPARE(text->alignment & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(text->font.pointSizeF(), 10.0);
    }
    QCOMPARE(labels, QStringList({"Incoming", "Outgoing", "Internal", "Total"}));

    // The pie stands right of the figures, in the statistics' colours.
    const QImage page = pagePicture(*report, 0);
    const qreal top = 10 + 26.2;
    bool incomingSlice = false;
    for (qreal x = 10 + 102.1; x < 10 + 186.8 && !incomingSlice; x += 0.5)
        for (qreal y = top + 16.7; y < top + 44.7 && !incomingSlice; y += 0.5)
            incomingSlice = colourAt(page, x, y) == QColor(255, 128, 64);
    QVERIFY(incomingSlice);
}

void TestReporting::onlyDetailedCallsShadesItsLines()
{
    const auto report = composed(sampleInput(), ReportSection::Details);
    QCOMPARE(pagesOf(*report), (QList<QStringList> {{"Calls details (3)", "3 lines"}}));
    const ReportBand &lines = report->document().bands.back();
    QCOMPARE(lines.height, 4.5);
    QCOMPARE(lines.frame, Qt::LeftEdge | Qt::RightEdge);
    QCOMPARE(bandTexts(*report, lines, 1),
             (QStringList {"1002", "2026/03/02", "09:00:00", "4", "Outgoing", "061200002", "201",
                           "201", "00:01:00"}));

    // On paper: white, grey, white, between the rules at the lines' edges.
    const QImage page = pagePicture(*report, 0);
    const qreal firstLine = 10 + 26.2 + 15.9;
    QCOMPARE(colourAt(page, 10 + 58, firstLine + 0.3), QColor(Qt::white));
    QCOMPARE(colourAt(page, 10 + 58, firstLine + 4.5 + 0.3), QColor(240, 240, 240));
    QCOMPARE(colourAt(page, 10 + 58, firstLine + 9 + 0.3), QColor(Qt::white));
    QCOMPARE(colourAt(page, 10 + 58, firstLine + 13.5 + 0.3), QColor(Qt::white));
}

void TestReporting::listTitlesCountTheirRows_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("lines");

    const QList<QStringList> fiveCallers = {{"101", "5"}, {"102", "4"}, {"103", "3"},
                                            {"104", "2"}, {"105", "1"}, {"Others...", "7"}};
    QTest::newRow("five top callers and the others")
        << int(ReportSection::TopCallers) << fiveCallers << "Top 5 callers (outgoing calls)" << 6;
    QTest::newRow("no outgoing call: only the others")
        << int(ReportSection::TopCallers) << QList<QStringList> {{"Others...", "0"}}
        << "Top 0 callers (outgoing calls)" << 1;
    QTest::newRow("missed calls") << int(ReportSection::Missed) << callRows(4).mid(0, 4)
                                  << "Missed incoming calls (4)" << 4;
    QTest::newRow("longest calls")
        << int(ReportSection::TopDuration) << callRows(10) << "Top 10 longest duration calls" << 10;
    // A grid without results holds one empty row: no call, no line.
    QTest::newRow("no missed call") << int(ReportSection::Missed) << QList<QStringList> {{}}
                                    << "Missed incoming calls (0)" << 0;
    QTest::newRow("no call at all")
        << int(ReportSection::Details) << QList<QStringList> {{}} << "Calls details (0)" << 0;
    QTest::newRow("no country") << int(ReportSection::IntlOutgoingCountries)
                                << QList<QStringList> {{}} << "Outgoing calls by country" << 0;
}

void TestReporting::listTitlesCountTheirRows()
{
    QFETCH(int, section);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QString, title);
    QFETCH(int, lines);

    ReportInput input = sampleInput();
    const auto fill = [&](GridTable &grid) {
        grid.setRowCount(1);
        for (const QStringList &row : rows)
            grid.appendRow(row);
    };
    fill(input.HG_Top_Outgoing_Callers);
    fill(input.HG_Missed);
    fill(input.HG_Top_Duration);
    fill(input.HG_Details);
    fill(input.HG_Intl_Outgoing_Countries);
    const auto report = composed(std::move(input), ReportSection(section));
    QStringList expected {title};
    if (lines > 0)
        expected.append(QStringLiteral("%1 lines").arg(lines));
    QCOMPARE(pagesOf(*report), QList<QStringList> {expected});
}

void TestReporting::listsFollowOneAnotherAndEndWithTheirLastRow()
{
    ReportInput input = sampleInput();
    input.HG_Details = table(ResultWords::detailsHeader(), callRows(120));
    const auto report
        = composed(std::move(input), ReportSection::TopDuration | ReportSection::Details);
    // 3 longest calls; 120 details over three pages, every page framed.
    QCOMPARE(pagesOf(*report),
             (QList<QStringList> {
                 {"Top 3 longest duration calls", "3 lines", "Calls details (120)", "43 lines"},
                 {"53 lines"},
                 {"24 lines"}}));
    // The last longest call is directly followed by the details heading.
    const auto firstPage = report->layout().page(0);
    QCOMPARE(firstPage[4].y, firstPage[3].y + 4.5f);
    // The last line is the table's last row.
    const auto lastPage = report->layout().page(2);
    QCOMPARE(bandTexts(*report, report->document().bands[3], lastPage.back().row).front(), "1120");
}

void TestReporting::filterLineShowsThePhones_data()
{
    QTest::addColumn<QString>("phones");
    QTest::addColumn<QString>("filterLine");
    QTest::newRow("all phones") << ""
                                << "";
    QTest::newRow("a list of phones") << "101, 12*"
                                      << "Caller / Dialed: 101, 12*";
    QTest::newRow("one phone") << "0612345678"
                               << "Caller / Dialed: 0612345678";
}

void TestReporting::filterLineShowsThePhones()
{
    QFETCH(QString, phones);
    QFETCH(QString, filterLine);
    ReportInput input = sampleInput();
    input.phones = phones;
    const auto report = composed(std::move(input), ReportSection::Stats);
    const ReportBand &header = report->document().pageHeader;
    QCOMPARE(textAt(header, 59.3, 14.0)->text, "From: 01/03/2026 To: 31/03/2026");
    QCOMPARE(textAt(header, 59.3, 19.8)->text, filterLine);
    QCOMPARE(textAt(header, 59.3, 6.9)->field, ReportField::ReportTitle);
    QCOMPARE(bandTexts(*report, header).mid(1),
             (QStringList {"Calls Log Report", "From: 01/03/2026 To: 31/03/2026", filterLine}));
}

void TestReporting::hourChartFollowsWithoutPageBreak()
{
    const auto hourOnly = composed(sampleInput(), ReportSection::Stats | ReportSection::ChartHours);
    QCOMPARE(pagesOf(*hourOnly), (QList<QStringList> {{"Calls statistics", "Chart by hour"}}));
    QCOMPARE(hourOnly->document().bands.back().frame, Qt::Edges());

    const auto both = composed(
        sampleInput(), ReportSection::Stats | ReportSection::ChartDays | ReportSection::ChartHours);
    QCOMPARE(pagesOf(*both),
             (QList<QStringList> {{"Calls statistics"}, {"Chart by day", "Chart by hour"}}));
    const ReportBand &days = both->document().bands[1];
    QCOMPARE(days.frame, Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
    QCOMPARE(days.height, 110.1);
}

void TestReporting::chartPicturesShowTheSeries()
{
    // Drawn at the box's size: as wide for its height as the box on paper.
    const QImage bars = barChartPicture({barChart(24)}, QSizeF(176.7, 92.6));
    QVERIFY(bars.width() >= 2000);
    QCOMPARE(qRound(100.0 * bars.width() / bars.height()), qRound(100 * 176.7 / 92.6));
    for (const SeriesColour &colour : {incomingColour, outgoingColour, internalColour})
        QVERIFY(holdsColour(bars, QColor(colour.red, colour.green, colour.blue)));

    const QImage pie = pieChartPicture(sampleInput().Chart_Stats, "Chart_Stats", QSizeF(84.7, 28));
    for (const SeriesColour &colour : {incomingColour, outgoingColour, internalColour})
        QVERIFY(holdsColour(pie, QColor(colour.red, colour.green, colour.blue)));

    // No run yet: the empty charts, drawn all the same.
    const QImage empty = barChartPicture({}, QSizeF(176.7, 92.6));
    QVERIFY(!empty.isNull());
    QVERIFY(!holdsColour(empty, QColor(255, 128, 64)));

    // A series hidden on the legend is left out of the picture, as on screen.
    const QImage withoutOutgoing
        = barChartPicture({barChart(24), {true, false, true}}, QSizeF(176.7, 92.6));
    QVERIFY(holdsColour(withoutOutgoing,
                        QColor(incomingColour.red, incomingColour.green, incomingColour.blue)));
    QVERIFY(!holdsColour(withoutOutgoing,
                         QColor(outgoingColour.red, outgoingColour.green, outgoingColour.blue)));
}

void TestReporting::wordsOfTheResultsAreTranslated()
{
    WordTranslator translator;
    QCoreApplication::installTranslator(&translator);
    const auto report
        = composed(sampleInput(),
                   ReportSection::IntlCalls | ReportSection::TopCallers | ReportSection::Details);
    // The report keeps the language it was made in.
    QCoreApplication::removeTranslator(&translator);

    const auto &bands = report->document().bands;
    QCOMPARE(textAt(bands[0], 24.3, 31.8)->text, "Mobil");
    // Callers are data, "Others..." a word.
    QCOMPARE(bandTexts(*report, bands[2], 0).front(), "101");
    QCOMPARE(bandTexts(*report, bands[2], 2).front(), "Andere...");
    QCOMPARE(bandTexts(*report, bands[4], 0)[4], "Eingehend");
    QCOMPARE(bandTexts(*report, bands[4], 1)[4], "Ausgehend");
}

void TestReporting::figureBlocksUseOneSizePerKind_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("longestDuration");
    QTest::addColumn<QString>("mostCalls");
    QTest::addColumn<int>("section");
    QTest::addColumn<qreal>("valueSize");

    // A year: durations of many days, long counts; the room beside a figure
    // that its neighbours leave free takes it at full size.
    for (const char *language : {"en", "fr", "de"}) {
        QTest::addRow("statistics of a year, %s", language)
            << language << "18 days 22:50:02"
            << "1888888" << int(ReportSection::Stats) << 10.0;
    }
    QTest::newRow("destinations of a year") << "de"
                                            << "18 days 22:50:02"
                                            << "4015" << int(ReportSection::IntlCalls) << 10.0;
    // Too long for any room: every figure of the block takes one smaller size.
    QTest::newRow("destinations of decades") << "en"
                                             << "12345 days 22:50:02"
                                             << "123456789" << int(ReportSection::IntlCalls) << 0.0;
}

void TestReporting::figureBlocksUseOneSizePerKind()
{
    QFETCH(QString, language);
    QFETCH(QString, longestDuration);
    QFETCH(QString, mostCalls);
    QFETCH(int, section);
    QFETCH(qreal, valueSize);
    std::vector<std::unique_ptr<QTranslator>> translators;
    for (const char *library : {"analysis", "reporting", "shared"}) {
        if (language == "en")
            break;
        auto translator = std::make_unique<QTranslator>();
        QVERIFY(translator->load(QString::fromLatin1(library) + u'_' + language, TRANSLATIONS_DIR));
        QCoreApplication::installTranslator(translator.get());
        translators.push_back(std::move(translator));
    }
    ReportInput input = sampleInput();
    input.HG_Stats = table(ResultWords::statsHeader(),
                           {{"Incoming", "1234567", "47.47 %", "9 days 23:13:59", "11"},
                            {"Outgoing", "654321", "100.00 %", longestDuration, "10"},
                            {"Internal", "3821", "19.17 %", "4 days 04:55:55", "6"},
                            {"Total", mostCalls, "100 %", longestDuration, "9"}});
    input.HG_Intl_Calls = table(ResultWords::destinationsHeader(),
                                {{"Local", mostCalls, "100.00 %", longestDuration},
                                 {"International", "1654", "24.88 %", "3 days 09:44:30"},
                                 {"Mobile", "979", "14.73 %", "1 day 23:31:45"}});
    const auto report = composed(input, ReportSections(section));
    translators.clear();

    // The texts of the block below its headings, by their line: the lines
    // are about 6.5 mm apart from the frame's top, a smaller text a little lower.
    const ReportBand &block = report->document().bands.front();
    QRectF frame;
    QMap<int, QList<const ReportText *>> lines;
    for (const ReportElement &element : block.elements) {
        if (const auto *shape = std::get_if<ReportShape>(&element);
            shape && shape->kind == ReportShape::Kind::Rectangle)
            frame = shape->box;
        if (const auto *text = std::get_if<ReportText>(&element); text && text->box.y() > 15)
            lines[qFloor((text->box.y() - frame.top()) / 6)].append(text);
    }
    QVERIFY(frame.isValid());
    // Measured as on paper, at 1200 dots per inch.
    QImage paper(1, 1, QImage::Format_RGB32);
    paper.setDotsPerMeterX(qRound(1200 / 0.0254));
    paper.setDotsPerMeterY(qRound(1200 / 0.0254));
    const auto extent = [&](const ReportText *text) {
        const qreal width
            = QFontMetricsF(text->font, &paper).horizontalAdvance(text->text) * 25.4 / 1200;
        const qreal left = text->alignment & Qt::AlignRight ? text->box.x() - width
            : text->alignment & Qt::AlignHCenter            ? text->box.x() - width / 2
                                                            : text->box.x();
        return std::pair(left, left + width);
    };
    QSet<qreal> labelSizes;
    QSet<qreal> valueSizes;
    for (const QList<const ReportText *> &line : std::as_const(lines)) {
        QCOMPARE(line.size() - 1, section == int(ReportSection::Stats) ? 4 : 3);
        labelSizes.insert(line.front()->font.pointSizeF());
        QVERIFY2(extent(line.front()).first >= 0, qPrintable(line.front()->text));
        QVERIFY2(extent(line.front()).second < frame.left(), qPrintable(line.front()->text));
        qreal right = frame.left();
        for (const ReportText *value : line.mid(1)) {
            valueSizes.insert(value->font.pointSizeF());
            // Inside the frame, clear of its left neighbour.
            QVERIFY2(extent(value).first > right, qPrintable(value->text));
            right = extent(value).second;
        }
        QVERIFY2(right < frame.right(), qPrintable(line.back()->text));
    }
    QCOMPARE(labelSizes, QSet<qreal>({10.0}));
    QCOMPARE(valueSizes.size(), 1);
    if (valueSize > 0)
        QCOMPARE(*valueSizes.begin(), valueSize);
    else
        QVERIFY(*valueSizes.begin() < 10);
}

void TestReporting::printOptionsStartWithTheInitialChoices()
{
    ReportWindows windows;
    QCOMPARE(windows.options.sections(), initialReportSections());
    QVERIFY(!windows.options.checkBox(ReportSection::Details)->isChecked());
    QCOMPARE(windows.options.checkBox(ReportSection::TopDuration)->text(),
             "Top Longest duration calls");
    QCOMPARE(windows.options.windowTitle(), "Print Preview");
    QVERIFY(windows.options.width() >= 245 && windows.options.height() >= 370);
    QCOMPARE(windows.options.minimumSize(), windows.options.maximumSize());
    for (const char *name : {"B_Preview", "B_Exit"}) {
        const auto *button = windows.options.findChild<QPushButton *>(name);
        QCOMPARE(button->toolTip(), button->accessibleName());
    }
}

void TestReporting::printOptionsRefuseNoSection()
{
    ReportWindows windows;
    windows.options.show();
    for (const ReportSection section : allReportSections)
        windows.options.checkBox(section)->setChecked(false);
    windows.options.findChild<QPushButton *>("B_Preview")->click();

    QMessageBox *message = openDialog<QMessageBox>(windows.options);
    QVERIFY(message);
    QCOMPARE(message->windowTitle(), "Printing options");
    QCOMPARE(message->text(), "You must choose at least one section to print !");
    QCOMPARE(message->icon(), QMessageBox::Critical);
    message->accept();
    QVERIFY(windows.options.isVisible());
    QVERIFY(!windows.preview.isVisible());
    QCOMPARE(windows.inputsRead, 0);
}

void TestReporting::printOptionsPreviewTheChosenSections()
{
    ReportWindows windows;
    windows.options.show();
    windows.options.checkBox(ReportSection::Stats)->setChecked(false);
    windows.options.checkBox(ReportSection::Details)->setChecked(true);
    windows.options.findChild<QPushButton *>("B_Preview")->click();

    QVERIFY(!windows.options.isVisible());
    QVERIFY(windows.preview.isVisible());
    QCOMPARE(windows.inputsRead, 1);
    const auto *view = windows.preview.findChild<ReportPageView *>("QRPreview1");
    QCOMPARE(view->pageNumber(), 1);
    QCOMPARE(view->pageCount(), 2);
    // The choices stay for the next time.
    QVERIFY(windows.options.checkBox(ReportSection::Details)->isChecked());
    QVERIFY(!windows.options.checkBox(ReportSection::Stats)->isChecked());
}

void TestReporting::printOptionsAndReportGoInEitherOrder()
{
    // As the main window holds them: the report is created first, so the
    // window deletes it first (AddressSanitizer sees any use of it after).
    {
        QWidget window;
        auto *report = new TF_Report(&window);
        new TF_Print_Options(*report, &window);
    }
    // The options go first: the report prints the initial sections again.
    TF_Report report;
    report.setInputSource(sampleInput);
    {
        const TF_Print_Options options(report);
        for (const ReportSection section : allReportSections)
            options.checkBox(section)->setChecked(section == ReportSection::Stats);
        report.PrepareReport();
        QCOMPARE(pagesOf(*report.generateReport()), QList<QStringList> {{"Calls statistics"}});
    }
    report.PrepareReport();
    QCOMPARE(pagesOf(*report.generateReport()),
             pagesOf(*composed(sampleInput(), initialReportSections())));
}

void TestReporting::previewOpensOnPage1FittedThenKeepsTheZoom()
{
    ReportWindows windows;
    windows.report.PreviewReport();
    TF_Preview &preview = windows.preview;
    QVERIFY(preview.isVisible());
    QVERIFY(preview.windowState() & Qt::WindowMaximized);
    QCOMPARE(preview.windowTitle(), "Holvex Print Preview");
    // A screen reader announces it as the window it is.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&preview);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Window);
    QCOMPARE(accessible->text(QAccessible::Name), "Holvex Print Preview");
    auto *view = preview.findChild<ReportPageView *>("QRPreview1");
    auto *zoom = preview.findChild<QComboBox *>("CB_Zoom");
    QCOMPARE(zoom->currentText(), "Zoom to fit");
    QCOMPARE(view->zoom(), view->fitZoom());
    QCOMPARE(view->pageNumber(), 1);
    QVERIFY(view->hasFocus() || !QGuiApplication::focusWindow());

    // The toolbar in its order, each hint as tool tip and accessible name.
    const QStringList hints = {"Exit",           "First Page",    "Previous Page",
                               "Next Page",      "Last Page",     "Print",
                               "Export to HTML", "Export to PDF", "Export to Microsoft Word"};
    const QStringList names = {"B_Exit",  "B_First",       "B_Prior",      "B_Next",      "B_Last",
                               "B_Print", "B_Export_HTML", "B_Export_PDF", "B_Export_Doc"};
    int left = zoom->x();
    for (qsizetype index = 0; index < names.size(); ++index) {
        const auto *button = preview.findChild<QToolButton *>(names[index]);
        QCOMPARE(button->toolTip(), hints[index]);
        QCOMPARE(button->accessibleName(), hints[index]);
        if (index > 0) {
            QVERIFY(button->x() > left);
            left = button->x();
        }
    }
    QCOMPARE(zoom->count(), 9);
    QCOMPARE(zoom->maxVisibleItems(), 9);
    QVERIFY(!(zoom->focusPolicy() & Qt::TabFocus));

    zoom->setCurrentText("150 %");
    view->setPageNumber(2);
    preview.close();
    windows.report.PreviewReport();
    QCOMPARE(view->pageNumber(), 1);
    QCOMPARE(view->zoom(), 150.0);
}

void TestReporting::zoomFollowsItsRules_data()
{
    QTest::addColumn<QString>("typed");
    // The zoom after 150 %: a number, "fit" or "width".
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<QString>("shown");

    QTest::newRow("an entry") << "200 %"
                              << "200"
                              << "200 %";
    QTest::newRow("fit") << "Zoom to fit"
                         << "fit"
                         << "Zoom to fit";
    QTest::newRow("width, typed in another case") << "zoom TO width"
                                                  << "width"
                                                  << "Zoom to width";
    QTest::newRow("a typed number") << "320 %"
                                    << "320"
                                    << "320 %";
    QTest::newRow("the smallest") << "2 %"
                                  << "2"
                                  << "2 %";
    QTest::newRow("the largest") << "2000 %"
                                 << "2000"
                                 << "2000 %";
    QTest::newRow("too small") << "1 %"
                               << "150"
                               << "1 %";
    QTest::newRow("too large") << "2001 %"
                               << "150"
                               << "2001 %";
    QTest::newRow("no number") << "big"
                               << "150"
                               << "big";
    QTest::newRow("a number without space") << "80%"
                                            << "80"
                                            << "80%";
}

void TestReporting::zoomFollowsItsRules()
{
    QFETCH(QString, typed);
    QFETCH(QString, zoom);
    QFETCH(QString, shown);

    ReportWindows windows;
    windows.report.PreviewReport();
    auto *view = windows.preview.findChild<ReportPageView *>("QRPreview1");
    auto *combo = windows.preview.findChild<QComboBox *>("CB_Zoom");
    combo->setCurrentIndex(combo->findText("150 %"));
    QCOMPARE(view->zoom(), 150.0);

    combo->setEditText(typed);
    QCOMPARE(combo->currentText(), shown);
    if (zoom == "fit")
        QCOMPARE(view->zoom(), view->fitZoom());
    else if (zoom == "width")
        QCOMPARE(view->zoom(), view->widthZoom());
    else
        QCOMPARE(view->zoom(), zoom.toDouble());
}

void TestReporting::zoomFollowsTheViewSize()
{
    ReportWindows windows;
    windows.report.PreviewReport();
    TF_Preview &preview = windows.preview;
    preview.showNormal();
    preview.resize(800, 700);
    auto *view = preview.findChild<ReportPageView *>("QRPreview1");
    auto *combo = preview.findChild<QComboBox *>("CB_Zoom");

    // Fitted: the whole page at 95 % of the largest zoom that shows it all.
    const qreal realWidth = 210 * view->logicalDpiX() / 25.4;
    const qreal realHeight = 297 * view->logicalDpiY() / 25.4;
    const QSize viewSize = view->maximumViewportSize();
    QCOMPARE(view->zoom(), 95 * qMin(viewSize.width() / realWidth, viewSize.height() / realHeight));
    preview.resize(1000, 900);
    QVERIFY(view->maximumViewportSize() != viewSize);
    QCOMPARE(view->zoom(), view->fitZoom());

    combo->setCurrentIndex(combo->count() - 1);
    QCOMPARE(view->zoom(), 90 * view->maximumViewportSize().width() / realWidth);
    preview.resize(900, 800);
    QCOMPARE(view->zoom(), 90 * view->maximumViewportSize().width() / realWidth);

    combo->setCurrentIndex(combo->findText("150 %"));
    preview.resize(800, 700);
    QCOMPARE(view->zoom(), 150.0);
    // Larger than the view: scroll bars that reach the whole page.
    QVERIFY(view->verticalScrollBar()->maximum() > 0);
    QVERIFY(view->horizontalScrollBar()->maximum() > 0);
}

void TestReporting::pageNavigationStaysWithinThePages()
{
    ReportWindows windows;
    windows.input.HG_Details = table(ResultWords::detailsHeader(), callRows(120));
    for (const ReportSection section : allReportSections)
        windows.options.checkBox(section)->setChecked(section == ReportSection::Details);
    windows.report.PreviewReport();
    TF_Preview &preview = windows.preview;
    auto *view = preview.findChild<ReportPageView *>("QRPreview1");
    QCOMPARE(view->pageCount(), 3);
    const auto click = [&](const char *name) {
        preview.findChild<QToolButton *>(name)->click();
        return view->pageNumber();
    };

    QCOMPARE(click("B_Prior"), 1);
    QCOMPARE(click("B_Next"), 2);
    QCOMPARE(click("B_Last"), 3);
    QCOMPARE(click("B_Next"), 3);
    QCOMPARE(click("B_Prior"), 2);
    QCOMPARE(click("B_First"), 1);
    view->setPageNumber(0);
    QCOMPARE(view->pageNumber(), 1);
    view->setPageNumber(4);
    QCOMPARE(view->pageNumber(), 1);
    QCOMPARE(preview.findChild<QLabel *>("L_Page")->text(), "Page 1 of 3");

    // A page change scrolls back to the top left corner.
    auto *combo = preview.findChild<QComboBox *>("CB_Zoom");
    combo->setCurrentIndex(combo->findText("300 %"));
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    QCOMPARE(click("B_Next"), 2);
    QCOMPARE(view->verticalScrollBar()->value(), 0);
    QCOMPARE(view->horizontalScrollBar()->value(), 0);
}

void TestReporting::exportWritesTheReportAgain_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("filter");
    QTest::newRow("HTML") << "B_Export_HTML"
                          << "htm"
                          << "HTML File (.htm) (*.htm)";
    QTest::newRow("PDF") << "B_Export_PDF"
                         << "pdf"
                         << "PDF File (.pdf) (*.pdf)";
    QTest::newRow("Word") << "B_Export_Doc"
                          << "Doc"
                          << "Word File (.doc) (*.doc)";
}

void TestReporting::exportWritesTheReportAgain()
{
    QFETCH(QString, button);
    QFETCH(QString, extension);
    QFETCH(QString, filter);

    ReportWindows windows;
    windows.options.checkBox(ReportSection::Details)->setChecked(true);
    windows.report.PreviewReport();
    // A new run after the preview: the export shows it.
    windows.input.HG_Details = table(ResultWords::detailsHeader(), callRows(70));

    windows.preview.findChild<QToolButton *>(button)->click();
    auto *dialog = openDialog<QFileDialog>(windows.preview);
    QVERIFY(dialog);
    QCOMPARE(dialog->objectName(), "SaveDialog1");
    QCOMPARE(dialog->windowTitle(), "Export report to a file");
    QCOMPARE(dialog->defaultSuffix(), extension);
    QCOMPARE(dialog->nameFilters(), QStringList {filter});
    QCOMPARE(dialog->selectedNameFilter(), filter);
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);

    QTemporaryDir dir;
    dialog->setDirectory(dir.path());
    dialog->selectFile("report");
    static_cast<QDialog *>(dialog)->accept();
    QCOMPARE(windows.inputsRead, 2);
    // Written on the export's thread; the name is taken once it is complete.
    const auto *exportButton = windows.preview.findChild<QToolButton *>(button);
    QVERIFY(!exportButton->isEnabled());
    QTRY_VERIFY(exportButton->isEnabled());
    const QString fileName = dir.filePath("report." + extension);
    QVERIFY2(QFileInfo::exists(fileName), qPrintable(fileName));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {"report." + extension});

    if (extension == "pdf") {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString text = pdfText(fileName);
        QVERIFY2(text.contains("Calls Log Report"), qPrintable(text));
        QVERIFY(text.contains("Calls details (70)"));
        QVERIFY(
            text.contains(QRegularExpression("1070\\s+2026/03/02\\s+09:00:00\\s+4\\s+Outgoing")));
    } else if (extension == "htm") {
        const QString html = fileText(fileName);
        QVERIFY(html.startsWith("<!DOCTYPE html>"));
        for (int row = 1; row <= 70; ++row)
            QVERIFY(html.contains(QStringLiteral("<td>%1</td>").arg(1000 + row)));
        QVERIFY(html.contains("Missed incoming calls (2)"));
    } else {
        const QString rtf = fileText(fileName);
        QVERIFY(rtf.startsWith("{\\rtf1"));
        QVERIFY(rtf.trimmed().endsWith('}'));
        QVERIFY(rtf.contains("Calls details (70)"));
        QVERIFY(rtf.contains("0612000070"));
    }
}

void TestReporting::everyExportStartsWithAnEmptyName()
{
    ReportWindows windows;
    windows.report.PreviewReport();
    QTemporaryDir first;
    QTemporaryDir second;
    const auto exportAs = [&](const char *button, const QString &typed) {
        windows.preview.findChild<QToolButton *>(button)->click();
        auto *dialog = openDialog<QFileDialog>(windows.preview);
        QVERIFY(dialog);
        auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
        QVERIFY(name);
        QCOMPARE(name->text(), QString());
        // Pasted: typed a key at a time, the dialog selects each folder on
        // the way as the path grows.
        name->setFocus();
        QApplication::clipboard()->setText(typed);
        QTest::keySequence(name, QKeySequence::Paste);
        static_cast<QDialog *>(dialog)->accept();
        const auto *exportButton = windows.preview.findChild<QToolButton *>(button);
        QTRY_VERIFY(exportButton->isEnabled());
    };

    windows.preview.findChild<QToolButton *>("B_Export_PDF")->click();
    openDialog<QFileDialog>(windows.preview)->setDirectory(first.path());
    openDialog<QFileDialog>(windows.preview)->reject();
    exportAs("B_Export_PDF", "first");
    QVERIFY(QFileInfo::exists(first.filePath("first.pdf")));
    // The next export opens in that folder, without the name typed there: a
    // full path typed is the file's name.
    exportAs("B_Export_HTML", second.filePath("again"));
    QVERIFY(QFileInfo::exists(second.filePath("again.htm")));
    windows.preview.findChild<QToolButton *>("B_Export_Doc")->click();
    auto *third = openDialog<QFileDialog>(windows.preview);
    QCOMPARE(third->directory().absolutePath(), QDir(second.path()).absolutePath());
    QCOMPARE(third->findChild<QLineEdit *>("fileNameEdit")->text(), QString());
    third->reject();
}

void TestReporting::cancelledDialogsWriteNothing()
{
    ReportWindows windows;
    windows.report.PreviewReport();
    QTemporaryDir dir;

    windows.preview.findChild<QToolButton *>("B_Export_PDF")->click();
    auto *save = openDialog<QFileDialog>(windows.preview);
    QVERIFY(save);
    save->setDirectory(dir.path());
    save->selectFile("report");
    save->reject();

    windows.preview.findChild<QToolButton *>("B_Print")->click();
    auto *print = openDialog<QPrintDialog>(windows.preview);
    QVERIFY(print);
    print->printer()->setOutputFileName(dir.filePath("printed.pdf"));
    print->reject();

    QCOMPARE(windows.inputsRead, 1);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    QVERIFY(windows.preview.isVisible());
}

void TestReporting::failedExportShowsTheErrorAndLeavesNoFile()
{
    ReportWindows windows;
    windows.report.PreviewReport();
    QTemporaryDir dir;
    // A folder already holds the chosen name.
    QVERIFY(QDir(dir.path()).mkdir("report.pdf"));
    const QString fileName = dir.filePath("report.pdf");

    windows.preview.findChild<QToolButton *>("B_Export_PDF")->click();
    auto *save = openDialog<QFileDialog>(windows.preview);
    QVERIFY(save);
    save->hide();
    emit save->fileSelected(fileName);

    QMessageBox *message = nullptr;
    QTRY_VERIFY((message = openDialog<QMessageBox>(windows.preview)));
    QCOMPARE(message->icon(), QMessageBox::Critical);
    QVERIFY2(message->text().contains(QDir::toNativeSeparators(fileName)),
             qPrintable(message->text()));
    message->accept();
    QVERIFY(windows.preview.isVisible());
    QVERIFY(QFileInfo(fileName).isDir());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void TestReporting::stoppedExportLeavesNoFile()
{
    ReportInput input = sampleInput();
    input.HG_Details = table(ResultWords::detailsHeader(), callRows(3000));
    const auto report = composed(std::move(input), ReportSection::Details);
    QTemporaryDir dir;
    const QString fileName = dir.filePath("report.pdf");
    ReportExport exporting;
    QSignalSpy progress(&exporting, &ReportExport::progressChanged);
    QSignalSpy finished(&exporting, &ReportExport::finished);
    QSignalSpy failed(&exporting, &ReportExport::failed);

    exporting.start(report, ReportFormat::Pdf, fileName);
    exporting.cancel();
    QVERIFY(failed.wait());
    QCOMPARE(failed.first().at(1).toBool(), true);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());

    // Not stopped: the pages are counted up to the last.
    exporting.start(report, ReportFormat::Pdf, fileName);
    QVERIFY(finished.wait());
    QCOMPARE(progress.last(), (QVariantList {report->pageCount(), report->pageCount()}));
    QVERIFY(QFileInfo(fileName).size() > 0);
    QVERIFY(!exporting.isRunning());
}

void TestReporting::printingHonoursTheRangeAndTheCopies_data()
{
    QTest::addColumn<int>("fromPage");
    QTest::addColumn<int>("toPage");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QList<int>>("printed");

    // The report has two pages.
    QTest::newRow("every page") << 0 << 0 << 1 << true << false << QList<int> {1, 2};
    QTest::newRow("page 2") << 2 << 2 << 1 << true << false << QList<int> {2};
    QTest::newRow("pages 2 to 5") << 2 << 5 << 1 << true << false << QList<int> {2};
    QTest::newRow("two copies collated") << 0 << 0 << 2 << true << false << QList<int> {1, 2, 1, 2};
    QTest::newRow("two copies page by page")
        << 0 << 0 << 2 << false << false << QList<int> {1, 1, 2, 2};
    QTest::newRow("three copies of page 1") << 1 << 1 << 3 << true << false << QList<int> {1, 1, 1};
    QTest::newRow("last page first") << 0 << 0 << 2 << true << true << QList<int> {2, 1, 2, 1};
    QTest::newRow("pages beyond the report") << 3 << 4 << 1 << true << false << QList<int> {};
}

void TestReporting::printingHonoursTheRangeAndTheCopies()
{
    QFETCH(int, fromPage);
    QFETCH(int, toPage);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(bool, reverse);
    QFETCH(QList<int>, printed);
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    ReportWindows windows;
    windows.report.PreviewReport();
    windows.preview.findChild<QToolButton *>("B_Print")->click();
    auto *print = openDialog<QPrintDialog>(windows.preview);
    QVERIFY(print);
    QVERIFY(print->testOption(QAbstractPrintDialog::PrintPageRange));
    QVERIFY(print->testOption(QAbstractPrintDialog::PrintCollateCopies));
    QCOMPARE(print->minPage(), 1);
    QCOMPARE(print->maxPage(), 2);

    // What the printer dialog sets up; the printer is a PDF file here.
    QTemporaryDir dir;
    const QString fileName = dir.filePath("printed.pdf");
    QPrinter &printer = *print->printer();
    printer.setOutputFileName(fileName);
    if (fromPage > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(fromPage, toPage);
    }
    printer.setCopyCount(copies);
    printer.setCollateCopies(collate);
    printer.setPageOrder(reverse ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
    print->hide();
    emit print->accepted();

    if (printed.isEmpty()) {
        // Nothing to print is said, and nothing is printed.
        QMessageBox *message = openDialog<QMessageBox>(windows.preview);
        QVERIFY(message);
        QCOMPARE(message->text(), "The pages chosen are not in the report: it ends with page 2.");
        message->accept();
        QVERIFY(!QFileInfo::exists(fileName));
        return;
    }
    // Each sheet of the file, by the page number in its footer.
    QList<int> sheets;
    const QRegularExpression pageNumber("Page: +(\\d+)");
    for (const QString &sheet : pdfText(fileName).split('\f', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = pageNumber.match(sheet);
        QVERIFY2(match.hasMatch(), qPrintable(sheet));
        sheets.append(match.captured(1).toInt());
    }
    QCOMPARE(sheets, printed);
}

void TestReporting::commandWritesEachFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("PDF") << "pdf";
    QTest::newRow("HTML") << "html";
    QTest::newRow("Rich Text") << "rtf";
}

void TestReporting::commandWritesEachFormat()
{
    QFETCH(QString, format);
    TestDataDir data;
    const QList<QStringList> calls
        = {{"1", "2026/03/02", "09:00:00", "3", "0", "0612345678", "201", "201", "00:02:00"},
           {"2", "2026/03/02", "09:10:00", "5", "1", "201", "0033123456", "", "00:04:00"},
           {"3", "2026/03/03", "11:00:00", "9", "0", "0698765432", "202", "", "00:00:00"}};
    for (const QStringList &call : calls)
        execStatement(data.callLog(),
                      "insert into Calls (Call_ID, Call_Date, Call_Time, Call_Rings, "
                      "Call_Direction, Call_Caller, Call_Dialed, Call_Pick_Up, Call_Duration) "
                      "values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      QVariantList(call.cbegin(), call.cend()));
    QTemporaryDir dir;
    const QString fileName = dir.filePath("report." + format);
    const Run run = reportCommand(
        data.path(),
        {"--format", format, "--output", fileName, "--sections", "CB_Missed,CB_Details"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    const QString text = format == "pdf" ? pdfText(fileName) : fileText(fileName);
    if (format == "pdf" && QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QVERIFY2(text.contains("Calls Log Report"), qPrintable(text));
    QVERIFY(text.contains("Missed incoming calls (1)"));
    QVERIFY(text.contains("Calls details (3)"));
    QVERIFY(text.contains("0698765432"));
    QVERIFY(!text.contains("Calls statistics"));
    if (format != "rtf")
        return;
    QVERIFY(text.startsWith("{\\rtf1"));
    // Read by another program, under the name the analyzer gives it.
    if (!richTextReaderFound())
        QSKIP("unrtf is not installed: the Rich Text is not read by another program");
    QVERIFY(QFile::rename(fileName, dir.filePath("report.doc")));
    const QString read = richTextAsRead(dir.filePath("report.doc"));
    QVERIFY2(read.contains("Calls Log Report"), qPrintable(read));
    QVERIFY(read.contains("Missed incoming calls (1)"));
    QVERIFY(read.contains("0698765432"));
}

void TestReporting::commandRefusesBadArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("an unknown section")
        << QStringList {"--format",   "pdf",        "--output",
                        "report.pdf", "--sections", "CB_Stats,CB_Totals"}
        << "Unknown section \"CB_Totals\" in --sections; the sections are: CB_Stats, "
           "CB_Intl_Calls, CB_Intl_Outgoing_Countries, CB_Intl_Incoming_Countries, "
           "CB_Top_Callers, CB_Missed, CB_Top_Duration, CB_Details, CB_Chart_Days, CB_Chart_Hours.";
    QTest::newRow("no output file") << QStringList {"--format", "html"}
                                    << "--format html writes a file: give it with --output.";
    QTest::newRow("sections of data")
        << QStringList {"--format", "json", "--sections", "CB_Stats"}
        << "--sections chooses the sections of the printed report (pdf, html, rtf).";
    QTest::newRow("an unknown format") << QStringList {"--format", "doc", "--output", "r.doc"}
                                       << "--format must be json, csv, pdf, html or rtf.";
}

void TestReporting::commandRefusesBadArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    TestDataDir data;
    QTemporaryDir dir;
    for (QString &argument : arguments)
        if (argument.contains('.'))
            argument = dir.filePath(argument);
    const Run run = reportCommand(data.path(), arguments);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err.trimmed().split('\n').last(), error);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void TestReporting::commandThatCannotWriteLeavesNoFile()
{
    TestDataDir data;
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("report.pdf"));
    const QString fileName = dir.filePath("report.pdf");
    const Run run = reportCommand(data.path(), {"--format", "pdf", "--output", fileName});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(fileName), qPrintable(run.err));
    QVERIFY(QFileInfo(fileName).isDir());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void TestReporting::commandOnAFullDeviceNamesTheCause_data()
{
    QTest::addColumn<QString>("format");
    for (const char *format : {"json", "csv", "pdf", "html", "rtf"})
        QTest::newRow(format) << QString::fromLatin1(format);
}

void TestReporting::commandOnAFullDeviceNamesTheCause()
{
    QFETCH(QString, format);
    TestDataDir data;
    execStatement(data.callLog(),
                  "insert into Calls values ('1', '2026/03/02', '09:00:00', '2', '0', "
                  "'0612345678', '101', '101', '00:01:00')");
    // A device is written as it is: a full one says so, and /dev/null stays
    // a device (a file renamed over it would break the system).
    const Run full = reportCommand(data.path(), {"--format", format, "--output", "/dev/full"});
    QCOMPARE(full.exitCode, 1);
    QVERIFY2(full.err.contains(qt_error_string(ENOSPC)), qPrintable(full.err));
    const Run discarded = reportCommand(data.path(), {"--format", format, "--output", "/dev/null"});
    QVERIFY2(discarded.exitCode == 0, qPrintable(discarded.err));
    QVERIFY(!QFileInfo("/dev/null").isFile());
    QVERIFY(QFileInfo::exists("/dev/null"));
}

QTEST_MAIN(TestReporting)
#include "tst_reporting.moc"
