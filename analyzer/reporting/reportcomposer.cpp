/*
 * Builds a ReportDocument from the analysis results: a framed page header and footer, then one or
 * two bands for each ticked section in report order, placed in millimetres from each band's top
 * left. Figure blocks are placed by hand from BlockLayout tables; a list becomes a column heading
 * band followed by one detail band whose texts name a source column; charts become pictures. Texts
 * are Arial, measured on a 72 dpi image so point sizes convert straight to millimetres. Each grid
 * reaches its band through a ResultTableSource that takes it over.
 */
#include "reporting/reportcomposer.h"

#include "analysis/resulttexts.h"
#include "analysis/resultwords.h"
#include "components/translatedwords.h"
#include "reporting/chartpictures.h"
#include "reporting/reportlogo.h"
#include "reporting/resulttablesource.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLocale>

namespace {

// The frame of the header, the footer, each list heading and the day chart.
constexpr Qt::Edges allEdges = Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge;

// The logo's natural size in the page header, and its picture at 300 dpi.
constexpr QRectF logoBox(5.8, 4.8, 34.4, 12.2);
// The box's 34.4 by 12.2 mm at 300 dpi: 34.4 / 25.4 × 300 ≈ 406 and 12.2 / 25.4 × 300 ≈ 144.
constexpr QSize logoPixels(406, 144);

constexpr qreal headerHeight = 26.2;
constexpr qreal footerHeight = 9.8;
// Band heights in millimetres; a list's detail band is one line of lineHeight, taken once per row
// of its source.
constexpr qreal blockHeight = 49.7;
constexpr qreal listHeadingHeight = 15.9;
constexpr qreal lineHeight = 4.5;
// The top of an 8 pt text that sits in the middle of a line.
constexpr qreal lineTextTop = 0.6;
constexpr qreal chartHeight = 110.1;
// Room left of a figures block's row labels.
constexpr qreal labelMargin = 1;
// The column of summed durations in the tables of counts.
constexpr int summedDurationColumn = 3;

// The cells of a table of counts that are shown in the interface language:
// those of its first column as given, and its summed durations.
std::vector<WordCells> countsWords(WordCells firstColumn)
{
    // The fourth entry lines up with summedDurationColumn (3); columns past the vector's end hold
    // no words.
    return {firstColumn, WordCells::None, WordCells::None, WordCells::Durations};
}
// A text of the page header ends before the header's right edge.
constexpr qreal headerTextRight = 189;

// The pie stands right of the figures frame, which ends at 99.4 mm for the statistics (20.6 +
// 78.8).
constexpr QRectF blockPieBox(102.1, 16.7, 84.7, 28.0);
constexpr QRectF chartBox(6.6, 10.6, 176.7, 92.6);

QFont reportFont(qreal points, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont sectionTitleFont()
{
    QFont font = reportFont(12, true);
    font.setUnderline(true);
    return font;
}

// A text that starts at x, or ends or is centred there as its alignment
// says, never shortened.
ReportText anchoredText(qreal x, qreal y, const QString &text, const QFont &font,
                        Qt::Alignment alignment = Qt::AlignLeft)
{
    // The box has no size, so x alone fixes the place as the alignment says; AlignTop is always
    // added, so y is the text's top.
    return ReportText {.box = QRectF(x, y, 0, 0),
                       .text = text,
                       .font = font,
                       .alignment = alignment | Qt::AlignTop};
}

// The measures of a font in millimetres.
class MillimetreMetrics
{
public:
    explicit MillimetreMetrics(const QFont &font)
        : m_metrics(font, &pointDevice())
    { }

    qreal width(const QString &text) const
    {
        // horizontalAdvance on the 72 dpi image gives points.
        return toMillimetres(m_metrics.horizontalAdvance(text));
    }
    qreal ascent() const { return toMillimetres(m_metrics.ascent()); }

private:
    // 72 points make 25.4 mm, so 10 points are 10 × 25.4 / 72 ≈ 3.53 mm.
    static qreal toMillimetres(qreal points) { return points * 25.4 / 72; }
    // A device of 72 dots per inch measures in points.
    static const QImage &pointDevice()
    {
        // Made once, on first use; a function-local static is initialised only once, even when
        // several threads reach it.
        static const QImage image = [] {
            QImage device(1, 1, QImage::Format_RGB32);
            // 72 / 0.0254 ≈ 2834.6 dots per metre, rounded to 2835, which is 72 dpi.
            device.setDotsPerMeterX(qRound(72 / 0.0254));
            device.setDotsPerMeterY(qRound(72 / 0.0254));
            return device;
        }();
        return image;
    }

    QFontMetricsF m_metrics;
};

// The font of a figure in a column of this width: smaller when the figure
// would not fit, as a duration of many days would not, down to 6 points.
QFont fittedFont(const QString &text, QFont font, qreal width)
{
    constexpr qreal smallestSize = 6;
    constexpr qreal headroom = 0.95;
    const qreal needed = MillimetreMetrics(font).width(text);
    // The size scales with the room, taking width as proportional to size and keeping 5% free.
    // Example: a 10 pt text needing 30 mm in a 25 mm column gets 10 × 25 × 0.95 / 30 ≈ 7.9 pt; a
    // result under 6 pt stops at 6 pt even if still too wide.
    if (needed > width * headroom)
        font.setPointSizeF(qMax(smallestSize, font.pointSizeF() * width * headroom / needed));
    return font;
}

ReportText sectionTitle(const QString &text)
{
    return anchoredText(4.2, 2.6, text, sectionTitleFont());
}

// A figures block: its headings, its row labels right-aligned and the cells
// of its table centred under the headings, columns 1 on of rows 1 on, in a
// rectangle.
struct BlockLayout
{
    QList<qreal> headingX;
    qreal labelRight;
    QList<qreal> labelY;
    QList<qreal> valueCentreX;
    QList<qreal> valueY;
    QRectF frame;

    // The room of a column's figures: up to halfway to the next column, or
    // to the frame, on either side of their centre.
    qreal valueWidth(qsizetype column) const
    {
        const qreal centre = valueCentreX[column];
        // The first column's left limit is the frame. Example, statistics column 1: centres 30.9,
        // 49.3 and 69.2 give limits 40.1 and 59.25, so the room is 2 × min(9.2, 9.95) = 18.4 mm.
        const qreal left = column > 0 ? (valueCentreX[column - 1] + centre) / 2 : frame.left();
        const qreal right = column + 1 < valueCentreX.size()
            ? (centre + valueCentreX[column + 1]) / 2
            : frame.right();
        return 2 * qMin(centre - left, right - centre);
    }
};

void addBlockFigures(ReportBand &band, const BlockLayout &layout, const QStringList &headings,
                     const QStringList &labels, const GridTable &table)
{
    const QFont bold = reportFont(10, true);
    const QFont regular = reportFont(10);
    // The frame goes in before the texts, so it comes first in the band's elements.
    band.elements.push_back(ReportShape {.box = layout.frame});
    for (qsizetype column = 0; column < headings.size(); ++column)
        band.elements.push_back(
            anchoredText(layout.headingX[column], 11.1, headings[column], bold));
    // A smaller text stands on the line of the others.
    const auto fitted = [](qreal x, qreal y, const QString &text, const QFont &font, qreal width,
                           Qt::Alignment alignment) {
        const QFont shown = fittedFont(text, font, width);
        // The drop in ascent moves a shrunk text down so its baseline meets that of the full-size
        // texts beside it.
        const qreal lowered = MillimetreMetrics(font).ascent() - MillimetreMetrics(shown).ascent();
        return anchoredText(x, y + lowered, text, shown, alignment);
    };
    for (qsizetype row = 0; row < labels.size(); ++row) {
        // A label is translated here and may use the room from labelMargin to labelRight, its
        // right edge.
        band.elements.push_back(fitted(layout.labelRight, layout.labelY[row],
                                       translatedResultWord(labels[row]), bold,
                                       layout.labelRight - labelMargin, Qt::AlignRight));
        for (qsizetype column = 0; column < layout.valueCentreX.size(); ++column) {
            // Block row r, column c reads table cell (c + 1, r + 1), since table row 0 and column
            // 0 hold headings and labels. A slot past the table's end still gets an element, with
            // empty text.
            const bool inTable = row + 1 < table.rowCount() && column + 1 < table.columnCount();
            const int cell = int(column + 1);
            const QString value = !inTable     ? QString()
                : cell == summedDurationColumn ? ResultTexts::duration(table.cell(cell, row + 1))
                                               : table.cell(cell, row + 1);
            band.elements.push_back(fitted(layout.valueCentreX[column], layout.valueY[row], value,
                                           regular, layout.valueWidth(column), Qt::AlignHCenter));
        }
    }
}

} // namespace

// A column of a list: its heading at the heading's left edge, and the box
// its values stand in on each line.
struct ReportComposer::ListColumn
{
    QString heading;
    qreal headingX;
    qreal valueLeft;
    qreal valueRight;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool headingBold = true;
};

QString ReportComposer::title()
{
    return tr("Calls Log Report");
}

QString ReportComposer::dateLine(const QDate &from, const QDate &to)
{
    // A default QLocale, so the dates follow the locale in force when this runs, in its short
    // format.
    const QLocale locale;
    return tr("From: %1 To: %2")
        .arg(locale.toString(from, QLocale::ShortFormat),
             locale.toString(to, QLocale::ShortFormat));
}

QString ReportComposer::filterLine(const QString &phones)
{
    // No phones give an empty string, so the header's second line is still added, as an empty
    // text.
    return phones.isEmpty() ? QString() : tr("Caller / Dialed: %1").arg(phones);
}

ReportDocument ReportComposer::compose(ReportInput input, ReportSections sections,
                                       const QDateTime &printedAt)
{
    ReportDocument document;
    document.title = title();
    document.printedAt = printedAt;
    addPageHeader(document, input);
    addPageFooter(document);

    // Takes the grid by reference and moves out of it, so each grid of input is emptied once its
    // section is made; input came by value, so the caller's copy keeps its grids.
    const auto table = [](GridTable &grid, std::vector<WordCells> words = {}) {
        return std::make_shared<ResultTableSource>(std::move(grid), std::move(words));
    };
    if (sections & ReportSection::Stats)
        document.bands.push_back(statsBlock(input));
    if (sections & ReportSection::IntlCalls)
        document.bands.push_back(destinationsBlock(input));
    if (sections & ReportSection::IntlOutgoingCountries)
        addList(document, tr("Outgoing calls by country"), countryColumns(),
                table(input.HG_Intl_Outgoing_Countries, countsWords(WordCells::None)), {});
    if (sections & ReportSection::IntlIncomingCountries)
        addList(document, tr("Incoming calls by country"), countryColumns(),
                table(input.HG_Intl_Incoming_Countries, countsWords(WordCells::None)), {});
    if (sections & ReportSection::TopCallers) {
        // The last line is "Others...", not one of the top callers.
        const auto rows = table(input.HG_Top_Outgoing_Callers, countsWords(WordCells::LastOnly));
        // The Others line is left out of the count: 11 lines give 10 callers, and no lines give 0.
        const int callers = int(qMax<qsizetype>(rows->rowCount() - 1, 0));
        addList(document, tr("Top %n callers (outgoing calls)", nullptr, callers),
                topCallerColumns(), rows, {});
    }
    if (sections & ReportSection::Missed) {
        const auto rows = table(input.HG_Missed);
        // The heading counts the lines as the source lists them, so a grid with one empty data row
        // shows (0).
        addList(document, tr("Missed incoming calls (%1)").arg(rows->rowCount()), missedColumns(),
                rows, {});
    }
    // Table column 4 is shown in the interface language; list column 4 is Direction, and each list
    // text reads the table column of its own index.
    const std::vector<WordCells> callWords {WordCells::None, WordCells::None, WordCells::None,
                                            WordCells::None, WordCells::All};
    if (sections & ReportSection::TopDuration) {
        const auto rows = table(input.HG_Top_Duration, callWords);
        addList(document, tr("Top %n longest duration calls", nullptr, int(rows->rowCount())),
                callColumns(), rows, {});
    }
    if (sections & ReportSection::Details) {
        const auto rows = table(input.HG_Details, callWords);
        // Only the details' lines are framed at their sides; the other lists pass no edges.
        addList(document, tr("Calls details (%1)").arg(rows->rowCount()), callColumns(), rows,
                Qt::LeftEdge | Qt::RightEdge);
    }
    if (sections & ReportSection::ChartDays)
        document.bands.push_back(chartBand(tr("Chart by day"), input.Chart_Days, true));
    if (sections & ReportSection::ChartHours)
        document.bands.push_back(chartBand(tr("Chart by hour"), input.Chart_Hours, false));
    return document;
}

void ReportComposer::addPageHeader(ReportDocument &document, const ReportInput &input)
{
    ReportBand &header = document.pageHeader;
    header.height = headerHeight;
    header.frame = allEdges;
    header.elements.push_back(ReportPicture {logoBox, reportLogo(logoPixels)});
    // The product's name, the same in every language.
    header.elements.push_back(anchoredText(23.0, 18.0, QStringLiteral("Call Ringledger"),
                                           reportFont(8, true), Qt::AlignHCenter));
    // The title is a field, as in the footer; compose sets document.title before the header is
    // built.
    header.elements.push_back(ReportText {.box = QRectF(59.3, 6.9, 0, 0),
                                          .field = ReportField::ReportTitle,
                                          .font = reportFont(14, true)});
    const auto line = [&](qreal y, const QString &text) {
        // These lines have a width, from 59.3 to headerTextRight: 189 − 59.3 = 129.7 mm.
        header.elements.push_back(ReportText {.box = QRectF(59.3, y, headerTextRight - 59.3, 0),
                                              .text = text,
                                              .font = reportFont(10)});
    };
    line(14.0, dateLine(input.dateFrom, input.dateTo));
    line(19.8, filterLine(input.phones));
}

void ReportComposer::addPageFooter(ReportDocument &document)
{
    ReportBand &footer = document.pageFooter;
    footer.height = footerHeight;
    footer.frame = allEdges;
    const QFont small = reportFont(8);
    footer.elements.push_back(ReportText {
        .box = QRectF(2.1, 2.6, 0, 0), .field = ReportField::ReportTitle, .font = small});
    // Page: starts at 80.2 and the number at 88.9, a fixed 8.7 mm on, whatever the translation's
    // length.
    footer.elements.push_back(anchoredText(80.2, 2.6, tr("Page: "), small));
    footer.elements.push_back(ReportText {
        .box = QRectF(88.9, 2.6, 0, 0), .field = ReportField::PageNumber, .font = small});
    // Right-aligned, so the date and time end at 187.8 mm whatever their length.
    footer.elements.push_back(ReportText {.box = QRectF(187.8, 3.2, 0, 0),
                                          .field = ReportField::PrintDateTime,
                                          .font = small,
                                          .alignment = Qt::AlignRight | Qt::AlignTop});
}

ReportBand ReportComposer::statsBlock(const ReportInput &input)
{
    ReportBand band {.kind = ReportBandKind::Summary, .height = blockHeight};
    band.elements.push_back(sectionTitle(tr("Calls statistics")));
    // Above the Total row.
    band.elements.push_back(ReportShape {.kind = ReportShape::Kind::HorizontalLine,
                                         .box = QRectF(20.6, 37.5, 78.8, 0)});
    // Four headings and four value columns, for table columns 1 to 4; the four rows are directions
    // 0 to 2 and the total.
    const BlockLayout layout {.headingX = {22.2, 47.9, 61.9, 86.3},
                              .labelRight = 18.5,
                              .labelY = {19.1, 25.1, 31.8, 38.9},
                              .valueCentreX = {30.9, 49.3, 69.2, 91.0},
                              .valueY = {19.1, 25.4, 31.8, 38.9},
                              .frame = QRectF(20.6, 16.7, 78.8, 28.0)};
    addBlockFigures(band, layout, {tr("Total calls"), tr("%"), tr("Duration"), tr("Rings")},
                    {ResultWords::direction(0), ResultWords::direction(1),
                     ResultWords::direction(2), ResultWords::total()},
                    input.HG_Stats);
    band.elements.push_back(ReportPicture {
        blockPieBox,
        pieChartPicture(input.Chart_Stats, QStringLiteral("Chart_Stats"), blockPieBox.size())});
    return band;
}

ReportBand ReportComposer::destinationsBlock(const ReportInput &input)
{
    ReportBand band {.kind = ReportBandKind::Summary, .height = blockHeight};
    band.elements.push_back(sectionTitle(tr("Outgoing calls by destination")));
    const BlockLayout layout {.headingX = {28.0, 53.7, 67.7},
                              .labelRight = 24.3,
                              .labelY = {19.1, 25.4, 31.8},
                              .valueCentreX = {36.8, 55.1, 75.0},
                              .valueY = {19.1, 25.4, 31.8},
                              .frame = QRectF(26.5, 16.7, 63.8, 21.7)};
    addBlockFigures(band, layout, {tr("Total calls"), tr("%"), tr("Duration")},
                    ResultWords::destinations(), input.HG_Intl_Calls);
    band.elements.push_back(
        ReportPicture {blockPieBox,
                       pieChartPicture(input.Chart_Intl_Calls, QStringLiteral("Chart_Intl_Calls"),
                                       blockPieBox.size())});
    return band;
}

void ReportComposer::addList(ReportDocument &document, const QString &title,
                             const QList<ListColumn> &columns,
                             std::shared_ptr<ReportDataSource> rows, Qt::Edges lineFrame)
{
    // The heading band carries the section title and the column headings; it goes in before the
    // lines so each list's heading precedes its rows.
    ReportBand heading {
        .kind = ReportBandKind::ColumnHeading, .height = listHeadingHeight, .frame = allEdges};
    heading.elements.push_back(sectionTitle(title));
    // One band stands for every row of the source: its texts name a column rather than holding
    // text.
    ReportBand lines {.kind = ReportBandKind::Detail,
                      .height = lineHeight,
                      .alternateShading = true,
                      .frame = lineFrame,
                      .source = std::move(rows)};
    const QFont lineFont = reportFont(8);
    for (qsizetype column = 0; column < columns.size(); ++column) {
        const ListColumn &list = columns[column];
        heading.elements.push_back(
            anchoredText(list.headingX, 10.8, list.heading, reportFont(10, list.headingBold)));
        // Top at lineTextTop places an 8 pt text midway in the 4.5 mm line; the box spans the
        // column's value room, so its alignment works within it.
        lines.elements.push_back(ReportText {
            .box = QRectF(list.valueLeft, lineTextTop, list.valueRight - list.valueLeft, 0),
            .column = int(column),
            .font = lineFont,
            .alignment = list.alignment | Qt::AlignTop});
    }
    document.bands.push_back(std::move(heading));
    document.bands.push_back(std::move(lines));
}

ReportBand ReportComposer::chartBand(const QString &title, const ReportBarChart &chart,
                                     bool firstOfPage)
{
    // The day chart starts a page and is framed; the hour chart follows
    // whatever comes before it.
    ReportBand band {.kind = ReportBandKind::Summary,
                     .height = chartHeight,
                     .frame = firstOfPage ? allEdges : Qt::Edges(),
                     .pageBreakBefore = firstOfPage};
    band.elements.push_back(sectionTitle(title));
    band.elements.push_back(ReportPicture {chartBox, barChartPicture(chart, chartBox.size())});
    return band;
}

QList<ReportComposer::ListColumn> ReportComposer::countryColumns()
{
    // The top-caller columns with the first heading renamed, and the first two headings not bold.
    QList<ListColumn> columns = topCallerColumns();
    columns[0].heading = tr("Country");
    columns[0].headingBold = false;
    columns[1].headingBold = false;
    return columns;
}

QList<ReportComposer::ListColumn> ReportComposer::topCallerColumns()
{
    return {{tr("Caller"), 1.6, 1.6, 33.6},
            {tr("Total Calls"), 33.9, 33.9, 51.7, Qt::AlignHCenter},
            {tr("%"), 63.8, 52.0, 79.0, Qt::AlignHCenter},
            {tr("Duration"), 84.1, 79.3, 103.5, Qt::AlignHCenter}};
}

QList<ReportComposer::ListColumn> ReportComposer::missedColumns()
{
    QList<ListColumn> columns = callColumns();
    // Call ID, Date, Time, Rings, Caller, Dialed; the last reaches to the end.
    columns.remove(7, 2);
    columns.remove(4);
    // Dialed then reaches 189.5 mm, where the Duration column ended.
    columns.last().valueRight = 189.5;
    return columns;
}

QList<ReportComposer::ListColumn> ReportComposer::callColumns()
{
    // Heading x equals value left for every column; Rings alone is right-aligned, so its numbers
    // end at 55.6 mm.
    return {{tr("Call ID"), 1.6, 1.6, 17.2},      {tr("Date"), 17.5, 17.5, 34.1},
            {tr("Time"), 34.4, 34.4, 47.9},       {tr("Rings"), 48.2, 48.2, 55.6, Qt::AlignRight},
            {tr("Direction"), 61.4, 61.4, 83.8},  {tr("Caller"), 84.1, 84.1, 113.5},
            {tr("Dialed"), 113.8, 113.8, 143.1},  {tr("Pick up"), 143.4, 143.4, 172.7},
            {tr("Duration"), 173.0, 173.0, 189.5}};
}
