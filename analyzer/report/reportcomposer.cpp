#include "report/reportcomposer.h"

#include "analysis/resulttexts.h"
#include "analysis/resultwords.h"
#include "components/translatedwords.h"
#include "report/chartpictures.h"
#include "report/reportlogo.h"
#include "report/resulttablesource.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLocale>

#include <algorithm>
#include <functional>
#include <limits>

namespace {

constexpr Qt::Edges allEdges = Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge;

// The logo's natural size in the page header, and its picture at 300 dpi.
constexpr QRectF logoBox(5.8, 4.8, 34.4, 12.2);
constexpr QSize logoPixels(406, 144);

constexpr qreal headerHeight = 26.2;
constexpr qreal footerHeight = 9.8;
constexpr qreal blockHeight = 49.7;
constexpr qreal listHeadingHeight = 15.9;
constexpr qreal lineHeight = 4.5;
// The top of an 8 pt text that sits in the middle of a line.
constexpr qreal lineTextTop = 0.6;
constexpr qreal chartHeight = 110.1;
// Room left of a figures block's row labels, and between a figure and its
// neighbour or the block's frame.
constexpr qreal labelMargin = 0.5;
constexpr qreal labelGap = 0.8;
constexpr qreal valueGap = 2;
// The smallest text of a figures block whose texts would not fit.
constexpr qreal smallestFigureSize = 6;
// The column of summed durations in the tables of counts.
constexpr int summedDurationColumn = 3;

// The cells of a table of counts that are shown in the interface language:
// those of its first column as given, and its summed durations.
std::vector<WordCells> countsWords(WordCells firstColumn)
{
    return {firstColumn, WordCells::None, WordCells::None, WordCells::Durations};
}
// A text of the page header ends before the header's right edge.
constexpr qreal headerTextRight = 189;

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
        return toMillimetres(m_metrics.horizontalAdvance(text));
    }
    qreal ascent() const { return toMillimetres(m_metrics.ascent()); }

private:
    // A device of 720 dots per inch measures in tenths of a point: fine
    // enough that a font a fraction of a point smaller measures smaller, as
    // it prints.
    static constexpr qreal dotsPerInch = 720;
    static qreal toMillimetres(qreal dots) { return dots * 25.4 / dotsPerInch; }
    static const QImage &pointDevice()
    {
        static const QImage image = [] {
            QImage device(1, 1, QImage::Format_RGB32);
            device.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
            device.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
            return device;
        }();
        return image;
    }

    QFontMetricsF m_metrics;
};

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
};

// Where the texts of a figures block stand: the row labels, right-aligned
// on one edge, and the values of each column, centred on one line. A label
// or a column that would run into its neighbour or the frame moves aside,
// all of its texts together, into the room left free; offsets are in
// millimetres from the layout's places. fits is false when the room is not
// enough.
struct BlockPlaces
{
    qreal labelOffset = 0;
    QList<qreal> columnOffsets;
    bool fits = true;
};

QList<qreal> widthsOf(const QStringList &texts, const QFont &font)
{
    const MillimetreMetrics metrics(font);
    QList<qreal> widths;
    for (const QString &text : texts)
        widths.append(metrics.width(text));
    return widths;
}

BlockPlaces placeLabels(const BlockLayout &layout, const QStringList &labels, const QFont &font)
{
    BlockPlaces places;
    // The labels keep their right edge as near to the layout's as they can.
    qreal low = 0;
    for (const qreal width : widthsOf(labels, font))
        low = std::max(low, labelMargin - (layout.labelRight - width));
    const qreal high = layout.frame.left() - labelGap - layout.labelRight;
    places.labelOffset = std::min(low, high);
    places.fits = low <= high;
    return places;
}

// The columns of values keep their places, or move as little as keeps every
// row's values apart and inside the frame: pushed right as far as a left
// neighbour or the frame's left edge asks, then pulled back from the
// frame's right edge.
BlockPlaces placeValues(const BlockLayout &layout, const QList<QStringList> &rows,
                        const QFont &font)
{
    constexpr qreal unbounded = std::numeric_limits<qreal>::infinity();
    const QList<qreal> &centres = layout.valueCentreX;
    const qsizetype columns = centres.size();
    // How much further apart than in the layout each column's centre must
    // stand from the next one's, and the frame's bounds on the offsets.
    QList<qreal> apart(columns - 1, -unbounded);
    qreal lowest = -unbounded;
    qreal highest = unbounded;
    for (const QStringList &values : rows) {
        const QList<qreal> widths = widthsOf(values, font);
        lowest = std::max(lowest, layout.frame.left() + valueGap - (centres[0] - widths[0] / 2));
        highest = std::min(highest,
                           layout.frame.right() - valueGap
                               - (centres[columns - 1] + widths[columns - 1] / 2));
        for (qsizetype column = 0; column + 1 < columns; ++column)
            apart[column] = std::max(apart[column],
                                     widths[column] / 2 + widths[column + 1] / 2 + valueGap
                                         - (centres[column + 1] - centres[column]));
    }
    BlockPlaces places;
    QList<qreal> &offsets = places.columnOffsets;
    offsets.resize(columns);
    for (qsizetype column = 0; column < columns; ++column)
        offsets[column]
            = std::max(0.0, column == 0 ? lowest : offsets[column - 1] + apart[column - 1]);
    for (qsizetype column = columns - 1; column >= 0; --column)
        offsets[column] = std::min(
            offsets[column], column == columns - 1 ? highest : offsets[column + 1] - apart[column]);
    places.fits = offsets[0] >= lowest;
    return places;
}

// The font of a kind of texts: the given one, or one size smaller for all
// of them when they do not fit even moved aside.
QFont fittingFont(QFont font, const std::function<bool(const QFont &)> &fits)
{
    constexpr qreal step = 0.25;
    while (!fits(font) && font.pointSizeF() > smallestFigureSize)
        font.setPointSizeF(std::max(smallestFigureSize, font.pointSizeF() - step));
    return font;
}

void addBlockFigures(ReportBand &band, const BlockLayout &layout, const QStringList &headings,
                     const QStringList &labels, const GridTable &table)
{
    band.elements.push_back(ReportShape {.box = layout.frame});
    const QFont bold = reportFont(10, true);
    for (qsizetype column = 0; column < headings.size(); ++column)
        band.elements.push_back(
            anchoredText(layout.headingX[column], 11.1, headings[column], bold));

    QStringList labelTexts;
    QList<QStringList> rows;
    for (qsizetype row = 0; row < labels.size(); ++row) {
        labelTexts.append(translatedResultWord(labels[row]));
        QStringList values;
        for (qsizetype column = 0; column < layout.valueCentreX.size(); ++column) {
            const bool inTable = row < table.rowCount() && column + 1 < table.columnCount();
            const int cell = int(column + 1);
            values.append(!inTable ? QString()
                              : cell == summedDurationColumn
                              ? ResultTexts::duration(table.text(row, cell))
                              : table.text(row, cell));
        }
        rows.append(values);
    }

    const QFont labelFont = fittingFont(
        bold, [&](const QFont &font) { return placeLabels(layout, labelTexts, font).fits; });
    const QFont regular = reportFont(10);
    const QFont valueFont = fittingFont(
        regular, [&](const QFont &font) { return placeValues(layout, rows, font).fits; });
    const BlockPlaces labelPlaces = placeLabels(layout, labelTexts, labelFont);
    const BlockPlaces valuePlaces = placeValues(layout, rows, valueFont);
    // A smaller text stands on the line of the others.
    const qreal labelLowered
        = MillimetreMetrics(bold).ascent() - MillimetreMetrics(labelFont).ascent();
    const qreal valueLowered
        = MillimetreMetrics(regular).ascent() - MillimetreMetrics(valueFont).ascent();
    for (qsizetype row = 0; row < labels.size(); ++row) {
        band.elements.push_back(anchoredText(layout.labelRight + labelPlaces.labelOffset,
                                             layout.labelY[row] + labelLowered, labelTexts[row],
                                             labelFont, Qt::AlignRight));
        for (qsizetype column = 0; column < layout.valueCentreX.size(); ++column)
            band.elements.push_back(anchoredText(
                layout.valueCentreX[column] + valuePlaces.columnOffsets[column],
                layout.valueY[row] + valueLowered, rows[row][column], valueFont, Qt::AlignHCenter));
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

QString ReportComposer::dateLine(const QDate &from, const QDate &to, const QString &site)
{
    const QLocale locale;
    const QString period = tr("From: %1 To: %2")
                               .arg(locale.toString(from, QLocale::ShortFormat),
                                    locale.toString(to, QLocale::ShortFormat));
    // The report of one site says so; the report of every site says nothing.
    return site.isEmpty() ? period : tr("%1 Site: %2").arg(period, site);
}

QString ReportComposer::filterLine(const QString &phones)
{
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
        const int callers = int(qMax<qsizetype>(rows->rowCount() - 1, 0));
        addList(document, tr("Top %n callers (outgoing calls)", nullptr, callers),
                topCallerColumns(), rows, {});
    }
    if (sections & ReportSection::Missed) {
        const auto rows = table(input.HG_Missed);
        addList(document, tr("Missed incoming calls (%1)").arg(rows->rowCount()), missedColumns(),
                rows, {});
    }
    const std::vector<WordCells> callWords {WordCells::None, WordCells::None, WordCells::None,
                                            WordCells::None, WordCells::All};
    if (sections & ReportSection::TopDuration) {
        const auto rows = table(input.HG_Top_Duration, callWords);
        addList(document, tr("Top %n longest duration calls", nullptr, int(rows->rowCount())),
                callColumns(), rows, {});
    }
    if (sections & ReportSection::Details) {
        const auto rows = table(input.HG_Details, callWords);
        addList(document, tr("Calls details (%1)").arg(rows->rowCount()), callColumns(), rows,
                Qt::LeftEdge | Qt::RightEdge);
    }
    if (sections & ReportSection::ChartDays)
        document.bands.push_back(chartBand(tr("Chart by day"), input.Chart_Days, true));
    if (sections & ReportSection::ChartHours)
        document.bands.push_back(chartBand(tr("Chart by hour"), input.Chart_Hours, false));
    if (sections & ReportSection::FollowUp) {
        // The age, the return's time and the wait are durations or times.
        const auto rows
            = table(input.HG_Follow_Up,
                    {WordCells::None, WordCells::None, WordCells::None, WordCells::None,
                     WordCells::Durations, WordCells::None, WordCells::None, WordCells::Durations});
        addList(document, tr("Missed callers followed up (%1)").arg(rows->rowCount()),
                followUpColumns(), rows, {});
    }
    if (sections & ReportSection::ByExtension) {
        const auto rows = table(input.HG_By_Extension,
                                {WordCells::None, WordCells::None, WordCells::None, WordCells::None,
                                 WordCells::None, WordCells::None, WordCells::None,
                                 WordCells::Durations, WordCells::Durations});
        addList(document, tr("Calls by extension (%1)").arg(rows->rowCount()), byExtensionColumns(),
                rows, {});
    }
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
    header.elements.push_back(ReportText {.box = QRectF(59.3, 6.9, 0, 0),
                                          .field = ReportField::ReportTitle,
                                          .font = reportFont(14, true)});
    const auto line = [&](qreal y, const QString &text) {
        header.elements.push_back(ReportText {.box = QRectF(59.3, y, headerTextRight - 59.3, 0),
                                              .text = text,
                                              .font = reportFont(10)});
    };
    line(14.0, dateLine(input.dateFrom, input.dateTo, input.site));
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
    footer.elements.push_back(anchoredText(80.2, 2.6, tr("Page: "), small));
    footer.elements.push_back(ReportText {
        .box = QRectF(88.9, 2.6, 0, 0), .field = ReportField::PageNumber, .font = small});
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
    ReportBand heading {
        .kind = ReportBandKind::ColumnHeading, .height = listHeadingHeight, .frame = allEdges};
    heading.elements.push_back(sectionTitle(title));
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
    columns.last().valueRight = 189.5;
    return columns;
}

QList<ReportComposer::ListColumn> ReportComposer::followUpColumns()
{
    return {
        {tr("Number"), 1.6, 1.6, 27.0},           {tr("Missed"), 27.3, 27.3, 38.0, Qt::AlignRight},
        {tr("First missed"), 40.0, 40.0, 70.0},   {tr("Last missed"), 70.3, 70.3, 100.3},
        {tr("Age"), 100.6, 100.6, 118.0},         {tr("Returned"), 118.3, 118.3, 148.3},
        {tr("Returned by"), 148.6, 148.6, 174.0}, {tr("Wait"), 174.3, 174.3, 189.5}};
}

QList<ReportComposer::ListColumn> ReportComposer::byExtensionColumns()
{
    return {{tr("Extension"), 1.6, 1.6, 40.0},
            {tr("Answered"), 40.3, 40.3, 56.0, Qt::AlignRight},
            {tr("Missed"), 56.3, 56.3, 70.0, Qt::AlignRight},
            {tr("Rate"), 70.3, 70.3, 88.0, Qt::AlignRight},
            {tr("Rings"), 88.3, 88.3, 100.0, Qt::AlignRight},
            {tr("Rings 90%"), 100.3, 100.3, 115.0, Qt::AlignRight},
            {tr("Outgoing"), 115.3, 115.3, 130.0, Qt::AlignRight},
            {tr("Talk in"), 132.0, 132.0, 152.0},
            {tr("Talk out"), 152.3, 152.3, 174.0},
            {tr("Internal"), 174.3, 174.3, 189.5, Qt::AlignRight}};
}

QList<ReportComposer::ListColumn> ReportComposer::callColumns()
{
    return {{tr("Call ID"), 1.6, 1.6, 17.2},      {tr("Date"), 17.5, 17.5, 34.1},
            {tr("Time"), 34.4, 34.4, 47.9},       {tr("Rings"), 48.2, 48.2, 55.6, Qt::AlignRight},
            {tr("Direction"), 61.4, 61.4, 83.8},  {tr("Caller"), 84.1, 84.1, 113.5},
            {tr("Dialed"), 113.8, 113.8, 143.1},  {tr("Pick up"), 143.4, 143.4, 172.7},
            {tr("Duration"), 173.0, 173.0, 189.5}};
}
