/*
 * Tests the banded report engine directly, without the composer. A hand-built ReportDocument, with
 * a framed page header and footer, a heading, detail lines fed from a GridTable and sometimes
 * chart bands, is laid out by ReportLayout, painted by ReportPainter into images, and written as
 * PDF, HTML and Rich Text. The layout tests read each page's placements as band and row indices,
 * and the painting tests sample pixels at positions in millimetres. The file tests write through
 * writeFileAtomically and check both the content and that a failed or stopped write leaves no new
 * file and keeps an older one. Two checks need outside programs and skip without them.
 */
#include "analysis/atomicfile.h"
#include "analysis/runcontrol.h"
#include "report/reporthtmlwriter.h"
#include "report/reportlayout.h"
#include "report/reportpainter.h"
#include "report/reportpdfwriter.h"
#include "report/reportrtfwriter.h"
#include "report/reporttable.h"
#include "shared/failure.h"
#include "support/filesizelimit.h"
#include "support/richtextreader.h"

#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <cerrno>
#include <optional>

namespace {

// Heights in millimetres, shared by the band builders and the expected positions. The body they
// leave is 277 - 26.2 - 9.8 = 241 mm.
constexpr qreal headerHeight = 26.2;
constexpr qreal footerHeight = 9.8;
constexpr qreal headingHeight = 15.9;
constexpr qreal lineHeight = 4.5;
// 277 mm of content less the header and the footer.
constexpr qreal bodyHeight = 277 - headerHeight - footerHeight;

ReportText fixedText(qreal x, qreal y, const QString &text, int pointSize = 10, bool bold = false)
{
    // The box has no size, only its top-left place.
    QFont font(QStringLiteral("Arial"), pointSize);
    font.setBold(bold);
    return ReportText {.box = QRectF(x, y, 0, 0), .text = text, .font = font};
}

// Callers "Caller 1" to "Caller N"; the second's name needs escaping in
// every format.
std::shared_ptr<const ReportDataSource> callRows(int count)
{
    // Call IDs run from 1001. Row 2's caller name holds the angle brackets, ampersand, braces and
    // accented letters that HTML and Rich Text must escape.
    GridTable table(QStringList {"Call ID", "Date", "Caller", "Duration"});
    for (int row = 1; row <= count; ++row)
        table.appendRow({QString::number(1000 + row), "2026/03/01",
                         row == 2 ? QStringLiteral("Caller 2 <Désirée & {Zoë}>")
                                  : QStringLiteral("Caller %1").arg(row),
                         "00:01:00"});
    // Wrapped in a shared source, so a band can keep the rows after this function returns.
    return std::make_shared<GridTableReportSource>(std::move(table));
}

ReportBand heading(const QString &title)
{
    // Framed on all four edges and 15.9 mm high. The column titles at y 10.8 start at the same x
    // as the line columns below them.
    ReportBand band {.kind = ReportBandKind::ColumnHeading,
                     .height = headingHeight,
                     .frame = Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge};
    QFont font(QStringLiteral("Arial"), 12);
    font.setBold(true);
    font.setUnderline(true);
    band.elements.push_back(
        ReportText {.box = QRectF(4.2, 2.6, 0, 0), .text = title, .font = font});
    band.elements.push_back(fixedText(1.6, 10.8, "Call ID", 10, true));
    band.elements.push_back(fixedText(17.5, 10.8, "Date", 10, true));
    band.elements.push_back(fixedText(84.1, 10.8, "Caller", 10, true));
    band.elements.push_back(fixedText(173.0, 10.8, "Duration", 10, true));
    return band;
}

ReportBand lines(std::shared_ptr<const ReportDataSource> source)
{
    // Shading alternates from row to row. Only the left and right edges are ruled, so consecutive
    // lines join into one column frame.
    ReportBand band {.kind = ReportBandKind::Detail,
                     .height = lineHeight,
                     .alternateShading = true,
                     .frame = Qt::LeftEdge | Qt::RightEdge,
                     .source = std::move(source)};
    const QFont font(QStringLiteral("Arial"), 8);
    // Each text spans its column's left to right edge; column 2, for example, runs from 84.1 to
    // 113 mm, 28.9 mm wide. The texts carry no words of their own: their column index picks the
    // data source's column.
    const qreal lefts[] = {1.6, 17.5, 84.1, 173.0};
    const qreal rights[] = {17.0, 34.0, 113.0, 189.0};
    for (int column = 0; column < 4; ++column)
        band.elements.push_back(
            ReportText {.box = QRectF(lefts[column], 0.5, rights[column] - lefts[column], 0),
                        .column = column,
                        .font = font});
    return band;
}

ReportBand chart(const QString &title, bool newPage)
{
    // 110.1 mm high. newPage asks for a page break before the band.
    ReportBand band {.kind = ReportBandKind::Summary, .height = 110.1, .pageBreakBefore = newPage};
    band.elements.push_back(fixedText(4.2, 2.6, title, 12, true));
    // A plain-coloured 400 by 200 picture drawn into a 176.7 by 92.6 mm box, so the painting tests
    // can recognise its colour.
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(QColor(30, 90, 200));
    band.elements.push_back(
        ReportPicture {.box = QRectF(6.6, 10.6, 176.7, 92.6), .image = picture});
    return band;
}

// A report like the product's: framed page header and footer, list sections
// and charts.
ReportDocument callsReport()
{
    ReportDocument document;
    document.title = "Calls Log Report";
    document.printedAt = QDateTime(QDate(2026, 3, 31), QTime(17, 45));
    document.pageHeader.height = headerHeight;
    document.pageHeader.frame = Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge;
    // A plain red 344 by 122 logo drawn into a 34.4 by 12.2 mm box.
    QImage logo(344, 122, QImage::Format_ARGB32);
    logo.fill(QColor(200, 40, 40));
    document.pageHeader.elements.push_back(
        ReportPicture {.box = QRectF(5.8, 4.8, 34.4, 12.2), .image = logo});
    QFont titleFont(QStringLiteral("Arial"), 14);
    titleFont.setBold(true);
    // The title comes from the ReportTitle field, not a fixed text. The footer repeats it, so each
    // PDF page shows the title twice.
    document.pageHeader.elements.push_back(ReportText {
        .box = QRectF(59.3, 6.9, 0, 0), .field = ReportField::ReportTitle, .font = titleFont});
    document.pageHeader.elements.push_back(
        fixedText(59.3, 14.0, "From: 01/03/2026 To: 31/03/2026"));

    document.pageFooter.height = footerHeight;
    // The footer is framed on the same edges as the header.
    document.pageFooter.frame = document.pageHeader.frame;
    const QFont small(QStringLiteral("Arial"), 8);
    document.pageFooter.elements.push_back(ReportText {
        .box = QRectF(2.1, 2.6, 0, 0), .field = ReportField::ReportTitle, .font = small});
    document.pageFooter.elements.push_back(fixedText(80.2, 2.6, "Page: ", 8));
    // The page number and print time are fields resolved for each page. The print time is
    // right-aligned on x 187.8.
    document.pageFooter.elements.push_back(ReportText {
        .box = QRectF(88.9, 2.6, 0, 0), .field = ReportField::PageNumber, .font = small});
    document.pageFooter.elements.push_back(ReportText {.box = QRectF(187.8, 3.2, 0, 0),
                                                       .field = ReportField::PrintDateTime,
                                                       .font = small,
                                                       .alignment = Qt::AlignRight});
    return document;
}

ReportDocument listReport(int rows)
{
    ReportDocument document = callsReport();
    // Band 0 is the heading and band 1 the lines, indices that the expected layouts use.
    document.bands.push_back(heading("Calls details (" + QString::number(rows) + ")"));
    document.bands.push_back(lines(callRows(rows)));
    return document;
}

// Every page as "band:row" texts, the page header and footer left out.
QStringList pagesOf(const ReportLayout &layout)
{
    // Three rows on one page read "0 1:0 1:1 1:2": the heading, then band 1's rows 0 to 2.
    QStringList pages;
    for (int page = 0; page < layout.pageCount(); ++page) {
        QStringList placed;
        for (const ReportPlacement &placement : layout.page(page))
            placed += placement.row < 0
                ? QString::number(placement.band)
                : QStringLiteral("%1:%2").arg(placement.band).arg(placement.row);
        pages += placed.join(' ');
    }
    return pages;
}

// Page coordinates in millimetres to pixels of a picture of the page.
QPoint pixelAt(const QImage &image, qreal xMm, qreal yMm)
{
    // At 300 dpi, 10 mm gives 10*11811/1000 ≈ 118 pixels.
    return QPoint(int(xMm * image.dotsPerMeterX() / 1000.0),
                  int(yMm * image.dotsPerMeterY() / 1000.0));
}

QImage pagePicture(const ReportDocument &document, const ReportLayout &layout, int page, int dpi)
{
    const int dotsPerMeter = qRound(dpi / 0.0254);
    QImage image(qRound(210 * dpi / 25.4), qRound(297 * dpi / 25.4), QImage::Format_RGB32);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // The image is filled with magenta first, so any spot the painter leaves untouched shows up;
    // the white outside the content proves the page itself is painted.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    ReportPainter(document, layout).paintPage(painter, page);
    return image;
}

// The text of a PDF file as pdftotext reads it, page by page.
QStringList pdfPages(const QString &fileName)
{
    QProcess pdftotext;
    // -layout keeps each line's columns on one text line, as the regular expressions below expect.
    // "-" sends the text to standard output.
    pdftotext.start("pdftotext", {"-layout", fileName, "-"});
    // No result within 60 s, or a non-zero exit, gives an empty list, which then fails the page
    // count.
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return {};
    // pdftotext ends each page with a form feed. Splitting on it leaves an empty last piece, which
    // is dropped.
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace

// The banded engine: layout, painting and the PDF, HTML and Rich Text files.
class TestReportEngine : public QObject
{
    Q_OBJECT

private slots:
    void layoutKeepsBandOrderAndShadesRows();
    // Each _data slot fills the QTest table that the slot of the same name reads with QFETCH.
    void layoutFlowsRowsOntoPages_data();
    void layoutFlowsRowsOntoPages();
    void layoutBreaksPages();
    void pagePictureShowsShadingFrameAndPictures();
    void longTextIsShortenedToItsBox();
    void tableCellsKeepTextPlaces_data();
    void tableCellsKeepTextPlaces();
    void pdfHoldsEveryPageWithItsTexts();
    void unwritableFileGivesAnErrorAndNoFile();
    void stoppedExportLeavesNoFile_data();
    void stoppedExportLeavesNoFile();
    void fullDiskNamesTheCauseAndKeepsTheOlderFile_data();
    void fullDiskNamesTheCauseAndKeepsTheOlderFile();
    void htmlHoldsEveryRow();
    void rtfIsBalancedRichText();
    void rtfReadsInAnIndependentReader();
};

void TestReportEngine::layoutKeepsBandOrderAndShadesRows()
{
    const ReportDocument document = listReport(3);
    const ReportLayout layout(document);
    // The heading and all three rows of band 1 fit on one page.
    QCOMPARE(pagesOf(layout), QStringList {"0 1:0 1:1 1:2"});
    const auto placed = layout.page(0);
    // The heading starts below the header at 10 + 26.2 = 36.2 mm. The first row starts at 52.1 mm,
    // and the third row at 52.1 + 2*4.5 = 61.1 mm.
    QCOMPARE(placed[0].y, float(10 + headerHeight));
    QCOMPARE(placed[1].y, float(10 + headerHeight + headingHeight));
    QCOMPARE(placed[3].y, float(10 + headerHeight + headingHeight + 2 * lineHeight));
    // The footer's top is 287 - 9.8 = 277.2 mm. Every band must end above it.
    QCOMPARE(layout.footerTop(), 287 - footerHeight);

    const ReportBand &rows = document.bands[1];
    // Shading alternates starting with white: even rows white, odd rows grey 240.
    QCOMPARE(rows.backgroundOfRow(0), QColor(Qt::white));
    QCOMPARE(rows.backgroundOfRow(1), QColor(240, 240, 240));
    QCOMPARE(rows.backgroundOfRow(2), QColor(Qt::white));
}

void TestReportEngine::layoutFlowsRowsOntoPages_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("rowsPerPage");

    // Below the heading, the first page holds 50 lines; the next ones 53.
    const int firstPage = int((bodyHeight - headingHeight) / lineHeight);
    const int laterPage = int(bodyHeight / lineHeight);
    QCOMPARE(firstPage, 50);
    QCOMPARE(laterPage, 53);
    // With no rows, the heading alone still makes a page.
    QTest::newRow("no rows") << 0 << QList<int> {0};
    QTest::newRow("three rows") << 3 << QList<int> {3};
    QTest::newRow("first page full") << 50 << QList<int> {50};
    QTest::newRow("one row more") << 51 << QList<int> {50, 1};
    QTest::newRow("two full pages") << 103 << QList<int> {50, 53};
    // 160 = 50 + 53 + 53 + 4.
    QTest::newRow("four pages") << 160 << QList<int> {50, 53, 53, 4};
}

void TestReportEngine::layoutFlowsRowsOntoPages()
{
    QFETCH(int, rows);
    QFETCH(QList<int>, rowsPerPage);

    const ReportDocument document = listReport(rows);
    const ReportLayout layout(document);
    QCOMPARE(layout.pageCount(), rowsPerPage.size());
    qint64 nextRow = 0;
    for (int page = 0; page < layout.pageCount(); ++page) {
        int rowsOnPage = 0;
        for (const ReportPlacement &placement : layout.page(page)) {
            // The 1e-3 allows for placements held as float.
            QVERIFY(placement.y + document.bands[placement.band].height
                    <= layout.footerTop() + 1e-3);
            // Bands without a row, such as the heading, are left out of the row count.
            if (placement.row < 0)
                continue;
            // Every row once, in order, and each page's rows start at the top.
            QCOMPARE(placement.row, nextRow++);
            // On later pages the first row sits directly under the header, at 36.2 mm.
            if (page > 0 && rowsOnPage == 0)
                QCOMPARE(placement.y, float(10 + headerHeight));
            ++rowsOnPage;
        }
        QCOMPARE(rowsOnPage, rowsPerPage[page]);
    }
    QCOMPARE(nextRow, qint64(rows));
}

void TestReportEngine::layoutBreaksPages()
{
    // The day chart asks for a new page, the hour chart follows below it when
    // it fits, and a chart that does not fit goes to the next page.
    ReportDocument charts = listReport(3);
    charts.bands.push_back(chart("Chart by day", true));
    charts.bands.push_back(chart("Chart by hour", false));
    charts.bands.push_back(chart("Chart by week", false));
    // The day chart opens page 2. The hour chart fits below it, since 36.2 + 2*110.1 = 256.4 ≤
    // 277.2. A third chart would end at 366.5 and goes to page 3.
    QCOMPARE(pagesOf(ReportLayout(charts)), (QStringList {"0 1:0 1:1 1:2", "2 3", "4"}));

    // A page break asked for on an empty page makes no blank page.
    ReportDocument chartsOnly = callsReport();
    chartsOnly.bands.push_back(chart("Chart by day", true));
    // The first band asks for a break, but the page holds nothing yet, so one page results.
    QCOMPARE(pagesOf(ReportLayout(chartsOnly)), QStringList {"0"});

    // A heading whose first row would not fit moves on with it: 46 rows
    // leave 18.1 mm below them, room for the heading but not for a line below it.
    ReportDocument twoLists = listReport(46);
    twoLists.bands.push_back(heading("Missed incoming calls (2)"));
    twoLists.bands.push_back(lines(callRows(2)));
    QCOMPARE(ReportLayout(twoLists).pageCount(), 2);
    // Page 2 starts with band 2, the second heading.
    QCOMPARE(ReportLayout(twoLists).page(1).front().band, 2);

    // A band higher than a page gets a page of its own instead of looping.
    ReportDocument tall = listReport(1);
    // The 400 mm band exceeds the 241 mm body. It is placed alone on page 2, and the chart after
    // it goes to page 3.
    tall.bands.push_back(ReportBand {.height = 400});
    tall.bands.push_back(chart("Chart by hour", false));
    QCOMPARE(pagesOf(ReportLayout(tall)), (QStringList {"0 1:0", "2", "3"}));
}

void TestReportEngine::pagePictureShowsShadingFrameAndPictures()
{
    const ReportDocument document = listReport(3);
    const ReportLayout layout(document);
    // Painted at 300 dpi, so 1 mm is about 11.8 pixels.
    const QImage page = pagePicture(document, layout, 0, 300);

    // The three lines below the heading, on a stretch that holds no text.
    const qreal firstLine = 10 + headerHeight + headingHeight;
    const qreal textless = 10 + 60;
    QCOMPARE(page.pixelColor(pixelAt(page, textless, firstLine + 0.5 * lineHeight)),
             QColor(Qt::white));
    QCOMPARE(page.pixelColor(pixelAt(page, textless, firstLine + 1.5 * lineHeight)),
             QColor(240, 240, 240));
    QCOMPARE(page.pixelColor(pixelAt(page, textless, firstLine + 2.5 * lineHeight)),
             QColor(Qt::white));
    // Outside the content: the white page, not the background of the picture.
    QCOMPARE(page.pixelColor(pixelAt(page, 5, 5)), QColor(Qt::white));
    // The frame around the content and the lines' vertical rule at the right.
    QCOMPARE(page.pixelColor(pixelAt(page, 10, 150)), QColor(Qt::black));
    QCOMPARE(page.pixelColor(pixelAt(page, 200, firstLine + 1.5 * lineHeight)), QColor(Qt::black));
    QCOMPARE(page.pixelColor(pixelAt(page, 200, 150)), QColor(Qt::black));
    // The logo stretched into its box in the page header.
    QCOMPARE(page.pixelColor(pixelAt(page, 10 + 5.8 + 1, 10 + 4.8 + 1)), QColor(200, 40, 40));
    QCOMPARE(page.pixelColor(pixelAt(page, 10 + 5.8 + 33, 10 + 4.8 + 11)), QColor(200, 40, 40));
    QCOMPARE(page.pixelColor(pixelAt(page, 10 + 5.8 + 35, 10 + 4.8 + 11)), QColor(Qt::white));

    // The same page drawn at a quarter of the resolution and zoomed four
    // times looks the same: the preview draws through a scaled painter.
    QImage zoomed(page.size(), QImage::Format_RGB32);
    zoomed.setDotsPerMeterX(qRound(75 / 0.0254));
    zoomed.setDotsPerMeterY(qRound(75 / 0.0254));
    {
        QPainter painter(&zoomed);
        painter.scale(4, 4);
        ReportPainter(document, layout).paintPage(painter, 0);
    }
    QCOMPARE(zoomed.pixelColor(pixelAt(page, textless, firstLine + 1.5 * lineHeight)),
             QColor(240, 240, 240));
    QCOMPARE(zoomed.pixelColor(pixelAt(page, 10 + 5.8 + 33, 10 + 4.8 + 11)), QColor(200, 40, 40));
}

void TestReportEngine::longTextIsShortenedToItsBox()
{
    // Drawn in full, the text would run on to about 60 mm.
    ReportDocument document = callsReport();
    // The page now has only a 10 mm header, an empty footer and no frame, so nothing else inks the
    // probed strip.
    document.pageHeader = ReportBand {.kind = ReportBandKind::PageHeader, .height = 10};
    document.pageFooter = ReportBand {};
    document.pageFrame = false;
    document.pageHeader.elements.push_back(ReportText {
        .box = QRectF(0, 2, 20, 0), .text = QString(40, QChar('W')), .font = QFont("Arial", 10)});
    const ReportLayout layout(document);
    const QImage page = pagePicture(document, layout, 0, 300);
    // Any pixel darker than mid grey between the two x positions, in the strip 10 to 20 mm down,
    // counts as ink.
    const auto inked = [&](qreal fromMm, qreal toMm) {
        for (int x = pixelAt(page, fromMm, 0).x(); x < pixelAt(page, toMm, 0).x(); ++x)
            for (int y = pixelAt(page, 0, 10).y(); y < pixelAt(page, 0, 20).y(); ++y)
                if (qGray(page.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    // Ink stays inside the box, with nothing from 30.2 mm on.
    QVERIFY(inked(10, 30));
    QVERIFY(!inked(30.2, 80));
}

void TestReportEngine::tableCellsKeepTextPlaces_data()
{
    QTest::addColumn<QList<QRectF>>("boxes");
    QTest::addColumn<QList<int>>("alignments");
    // Each cell as "left-right:text" in millimetres, "-" for an empty cell.
    QTest::addColumn<QStringList>("cells");

    // A left text's cell reaches to the next text's left edge. The last cell reaches to the band's
    // width of 190. The stretch before the first text is an empty cell.
    QTest::newRow("left texts reach to the next")
        << QList<QRectF> {QRectF(1.6, 0, 15, 0), QRectF(17.5, 0, 16, 0)}
        << QList<int> {Qt::AlignLeft, Qt::AlignLeft}
        << QStringList {"0-1.6:-", "1.6-17.5:0", "17.5-190:1"};
    // The right text keeps its box, 48.2 to 55.6 (48.2 + 7.4). The left text before it reaches up
    // to 48.2, and the gap from 55.6 to 61.4 stays an empty cell.
    QTest::newRow("a right text reaches back, the gap after it stays")
        << QList<QRectF> {QRectF(34.4, 0, 13, 0), QRectF(48.2, 0, 7.4, 0), QRectF(61.4, 0, 20, 0)}
        << QList<int> {Qt::AlignLeft, Qt::AlignRight, Qt::AlignLeft}
        << QStringList {"0-34.4:-", "34.4-48.2:0", "48.2-55.6:1", "55.6-61.4:-", "61.4-190:2"};
    // The centred text keeps exactly 33.9 to 51.7 (33.9 + 17.8), leaving empty cells on both
    // sides.
    QTest::newRow("a centred text keeps its box")
        << QList<QRectF> {QRectF(33.9, 0, 17.8, 0), QRectF(84.1, 0, 0, 0)}
        << QList<int> {Qt::AlignHCenter, Qt::AlignLeft}
        << QStringList {"0-33.9:-", "33.9-51.7:0", "51.7-84.1:-", "84.1-190:1"};
    // Cells are ordered by position, not element order. Text 1's box runs to 105, but its cell
    // stops at 100, where text 0 starts.
    QTest::newRow("texts in any order, overlapping")
        << QList<QRectF> {QRectF(100, 0, 100, 0), QRectF(10, 0, 95, 0)}
        << QList<int> {Qt::AlignLeft, Qt::AlignLeft}
        << QStringList {"0-10:-", "10-100:1", "100-190:0"};
}

void TestReportEngine::tableCellsKeepTextPlaces()
{
    QFETCH(QList<QRectF>, boxes);
    QFETCH(QList<int>, alignments);
    QFETCH(QStringList, cells);

    ReportBand band {.kind = ReportBandKind::Detail, .height = lineHeight};
    // A shape as wide as the band. The cells are asked for over the same 190 mm.
    band.elements.push_back(ReportShape {.box = QRectF(0, 0, 190, 0)});
    for (qsizetype index = 0; index < boxes.size(); ++index)
        band.elements.push_back(ReportText {.box = boxes[index],
                                            .column = int(index),
                                            .alignment = Qt::Alignment(alignments[index])});
    QStringList found;
    for (const ReportTableCell &cell : reportTableCells(band, 190))
        found += QStringLiteral("%1-%2:%3")
                     .arg(cell.left)
                     .arg(cell.right)
                     .arg(cell.text ? QString::number(cell.text->column) : QStringLiteral("-"));
    QCOMPARE(found, cells);
}

void TestReportEngine::pdfHoldsEveryPageWithItsTexts()
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    // 60 rows give 50 on page 1 and 10 on page 2. The chart's break puts it on page 3.
    ReportDocument document = listReport(60);
    document.bands.push_back(chart("Chart by day", true));
    const ReportLayout layout(document);
    QCOMPARE(layout.pageCount(), 3);

    QTemporaryDir dir;
    const QString fileName = dir.filePath("report.pdf");
    writeFileAtomically(fileName,
                        [&](QIODevice &device) { writeReportPdf(document, layout, device); });
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    // A PDF header and compressed streams.
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.contains("/FlateDecode"));

    const QStringList pages = pdfPages(fileName);
    QCOMPARE(pages.size(), 3);
    // Formatted with the default locale's short format, as the footer's print time field is
    // expected to be.
    const QString printedAt = QLocale().toString(document.printedAt, QLocale::ShortFormat);
    for (int page = 0; page < pages.size(); ++page) {
        // Each page shows the title twice, in the header and in the footer.
        QVERIFY2(pages[page].count("Calls Log Report") == 2, qPrintable(pages[page]));
        QVERIFY(pages[page].contains(QStringLiteral("Page: %1").arg(page + 1)));
        QVERIFY(pages[page].contains(printedAt));
    }
    QVERIFY(pages[0].contains("Calls details (60)"));
    QVERIFY(pages[0].contains(QRegularExpression("1001\\s+2026/03/01\\s+Caller 1\\s+00:01:00")));
    // The trailing space makes "Caller 50" end there: the last row of page 1.
    QVERIFY(pages[0].contains("Caller 50 "));
    QVERIFY(!pages[0].contains("Caller 51"));
    QVERIFY(pages[1].contains("Caller 51"));
    QVERIFY(pages[1].contains("Caller 60"));
    QVERIFY(pages[2].contains("Chart by day"));
}

void TestReportEngine::unwritableFileGivesAnErrorAndNoFile()
{
    const ReportDocument document = listReport(3);
    const ReportLayout layout(document);
    QTemporaryDir dir;
    const QString missingFolder = dir.filePath("missing/report.pdf");
    try {
        // The folder does not exist, so writing fails with a Failure whose text names the path,
        // and no file appears.
        writeFileAtomically(missingFolder,
                            [&](QIODevice &device) { writeReportPdf(document, layout, device); });
        QFAIL("a file in a missing folder was reported written");
    } catch (const Failure &failure) {
        QVERIFY2(failure.text().contains(missingFolder), qPrintable(failure.text()));
    }
    QVERIFY(!QFileInfo::exists(missingFolder));

    // A folder under the chosen name stays a folder.
    QVERIFY(QDir(dir.path()).mkdir("taken.pdf"));
    // A folder already holds the name. The write throws, the folder stays, and no file at all is
    // left beside it.
    QVERIFY_THROWS_EXCEPTION(Failure,
                             writeFileAtomically(dir.filePath("taken.pdf"), [&](QIODevice &device) {
                                 writeReportPdf(document, layout, device);
                             }));
    QVERIFY(QFileInfo(dir.filePath("taken.pdf")).isDir());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

using ReportWriter
    = void (*)(const ReportDocument &, const ReportLayout &, QIODevice &, const RunControl *);
// Registered so a writer function pointer can be a QTest data column.
Q_DECLARE_METATYPE(ReportWriter)

namespace {

ReportDocument exportedReport()
{
    // 120 rows over 50 + 53 + 17, then the chart on a fourth page.
    ReportDocument document = listReport(120);
    document.bands.push_back(chart("Chart by day", true));
    return document;
}

QByteArray written(const ReportDocument &document, ReportWriter write)
{
    const ReportLayout layout(document);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // No RunControl is given, so the writer runs to its end into memory.
    write(document, layout, buffer, nullptr);
    return buffer.data();
}

} // namespace

void TestReportEngine::stoppedExportLeavesNoFile_data()
{
    QTest::addColumn<ReportWriter>("write");
    QTest::newRow("PDF") << ReportWriter(writeReportPdf);
    QTest::newRow("HTML") << ReportWriter(writeReportHtml);
    QTest::newRow("Rich Text") << ReportWriter(writeReportRtf);
}

void TestReportEngine::stoppedExportLeavesNoFile()
{
    QFETCH(ReportWriter, write);
    const ReportDocument document = exportedReport();
    const ReportLayout layout(document);
    // Four pages, so progress reports a total of 4.
    QCOMPARE(layout.pageCount(), 4);
    QTemporaryDir dir;
    const QString fileName = dir.filePath("report");

    // The pages are followed as they are written, and a stop asked for
    // after the second ends the export there.
    RunControl control;
    QList<qint64> pages;
    // Progress is reported after each page. Cancelling on the second makes the writer throw, so
    // only pages 1 and 2 are seen.
    control.progress = [&](qint64 done, qint64 total) {
        QCOMPARE(total, 4);
        pages += done;
        if (done == 2)
            control.cancel();
    };
    QVERIFY_THROWS_EXCEPTION(Failure, writeFileAtomically(fileName, [&](QIODevice &device) {
                                 write(document, layout, device, &control);
                             }));
    QCOMPARE(pages, (QList<qint64> {1, 2}));
    // The stopped export leaves no file in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());

    // A RunControl that is never cancelled lets the same export finish.
    RunControl unstopped;
    writeFileAtomically(fileName,
                        [&](QIODevice &device) { write(document, layout, device, &unstopped); });
    QVERIFY(QFileInfo(fileName).size() > 0);
}

void TestReportEngine::fullDiskNamesTheCauseAndKeepsTheOlderFile_data()
{
    QTest::addColumn<ReportWriter>("write");
    QTest::addColumn<QString>("disk");
    // Three formats times three disks gives nine rows.
    const std::pair<const char *, ReportWriter> writers[]
        = {{"PDF", writeReportPdf}, {"HTML", writeReportHtml}, {"Rich Text", writeReportRtf}};
    for (const auto &[format, writer] : writers) {
        // Full at once, full half way through, and a device that is always full.
        for (const char *disk : {"full", "half full", "/dev/full"})
            QTest::addRow("%s, %s", format, disk) << writer << QString::fromLatin1(disk);
    }
}

void TestReportEngine::fullDiskNamesTheCauseAndKeepsTheOlderFile()
{
    QFETCH(ReportWriter, write);
    QFETCH(QString, disk);
    const ReportDocument document = exportedReport();
    const ReportLayout layout(document);
    // The full output's size in memory sets the limit for "half full".
    const qsizetype size = written(document, write).size();
    QTemporaryDir dir;
    // A path starting with "/" names a device that is written directly. Any other disk name writes
    // a file in the temporary folder, after an older report is written there.
    const bool device = disk.startsWith('/');
    const QString fileName = device ? disk : dir.filePath("report");
    if (!device) {
        QFile older(fileName);
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("older report");
    }

    QString error;
    {
        // The limit is zero bytes for "full", half the output for "half full", and none for the
        // device. It lives only until the closing brace, before the file is read back.
        std::optional<FileSizeLimit> full;
        if (!device)
            full.emplace(disk == "full" ? 0 : rlim_t(size / 2));
        try {
            writeFileAtomically(
                fileName, [&](QIODevice &output) { write(document, layout, output, nullptr); });
        } catch (const Failure &failure) {
            error = failure.text();
        }
    }
    // On the device the cause is the system's text for ENOSPC. Otherwise it is the text that
    // FileSizeLimit gives.
    const QString cause = device ? qt_error_string(ENOSPC) : FileSizeLimit::cause();
    QVERIFY2(error.contains(cause), qPrintable(error));
    // The device has no older file to compare.
    if (device)
        return;
    QFile older(fileName);
    QVERIFY(older.open(QIODevice::ReadOnly));
    QCOMPARE(older.readAll(), QByteArray("older report"));
    // Only the older "report" remains: nothing half-written is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {"report"});
}

void TestReportEngine::htmlHoldsEveryRow()
{
    const ReportDocument document = exportedReport();
    const QString html = QString::fromUtf8(written(document, writeReportHtml));
    QVERIFY(html.startsWith("<!DOCTYPE html>"));
    QVERIFY(html.contains("<title>Calls Log Report</title>"));
    // Every page with its header and footer, every row once, in order.
    QCOMPARE(html.count("<div class=\"page\">"), ReportLayout(document).pageCount());
    QCOMPARE(html.count("Page: "), 4);
    // Only the 120 lines become table rows. Every second one, 60 in all, has the shaded class "s".
    QCOMPARE(html.count("<tr"), 120);
    QCOMPARE(html.count("<tr class=\"s\">"), 60);
    // Each row's cell is searched from the previous one's position and must lie further on, so the
    // rows appear once and in order. Row 2's markup characters appear as entities.
    qsizetype from = 0;
    for (int row = 1; row <= 120; ++row) {
        const QString cell = row == 2
            ? QStringLiteral("<td>Caller 2 &lt;Désirée &amp; {Zoë}&gt;</td>")
            : QStringLiteral("<td>Caller %1</td>").arg(row);
        const qsizetype at = html.indexOf(cell, from);
        QVERIFY2(at > from, qPrintable(cell));
        from = at;
    }
    // The logo once for all pages, and the chart.
    QCOMPARE(html.count("data:image/png;base64,"), 2);
    QVERIFY(html.contains("Chart by day"));
}

void TestReportEngine::rtfIsBalancedRichText()
{
    const QByteArray rtf = written(exportedReport(), writeReportRtf);
    QVERIFY(rtf.startsWith("{\\rtf1"));
    // Brace depth is counted with backslash escapes skipped, so escaped braces do not count. The
    // outer group may only close on the last byte that is not whitespace.
    int depth = 0;
    for (qsizetype at = 0; at < rtf.size(); ++at) {
        const char character = rtf[at];
        if (character == '\\')
            ++at;
        else if (character == '{')
            ++depth;
        else if (character == '}' && --depth == 0)
            QCOMPARE(at, rtf.trimmed().size() - 1);
        QVERIFY(depth >= 0);
        // Every byte must be below 0x80, so non-ASCII letters must be escaped.
        QVERIFY2(uchar(character) < 0x80, "Rich Text is 7-bit");
    }
    QCOMPARE(depth, 0);
    // A table row per line, the heading and the chart; the header and the
    // footer once, with the page number as a field.
    QCOMPARE(rtf.count("\\row"), 120 + 2 + 2);
    QCOMPARE(rtf.count("{\\header "), 1);
    QVERIFY(rtf.contains("{\\field{\\*\\fldinst PAGE}"));
    QVERIFY(rtf.contains("Caller 120"));
    QVERIFY(rtf.contains("Caller 2 <D\\u233\\'e9sir\\u233\\'e9e & \\{Zo\\u235\\'eb\\}>"));
    QCOMPARE(rtf.count("\\pict\\pngblip"), 2);
    // Only the chart's requested break becomes a page break. The pages the lines fill are not
    // broken in the file.
    QCOMPARE(rtf.count("\\page\\par"), 1);
}

void TestReportEngine::rtfReadsInAnIndependentReader()
{
    if (!richTextReaderFound())
        QSKIP("unrtf is not installed: the Rich Text is not read by another program");
    QTemporaryDir dir;
    const ReportDocument document = exportedReport();
    const ReportLayout layout(document);
    // Rich Text written under a .doc name and then read back by another program.
    writeFileAtomically(dir.filePath("report.doc"),
                        [&](QIODevice &device) { writeReportRtf(document, layout, device); });
    const QString text = richTextAsRead(dir.filePath("report.doc"));
    QVERIFY2(text.contains("Calls Log Report"), qPrintable(text));
    QVERIFY(text.contains("Caller 120"));
    // The escaped name reads back with its accents, braces and markup characters intact.
    QVERIFY(text.contains(QStringLiteral("Caller 2 <Désirée & {Zoë}>")));
    QVERIFY(text.contains("Chart by day"));
}

std::unique_ptr<QObject> newTestReportEngine()
{
    return std::make_unique<TestReportEngine>();
}

#include "tst_reportengine.moc"
