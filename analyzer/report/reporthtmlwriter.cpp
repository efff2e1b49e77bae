/*
 * Turns a laid-out report into one HTML text written straight to a device. The head holds a style
 * sheet with a class for each band. Each detail band's style also fixes its column widths and cell
 * fonts, which are kept by band address. Each distinct picture is stored once as a base64 PNG
 * class. Then each page becomes a fixed-size div: the header at the content top, the body
 * placements in layout order, and the footer at the layout's footer top. Styles must be written
 * before any page, because the pages look up the column groups, cell lists and picture classes
 * that writing the styles fills in.
 */
#include "report/reporthtmlwriter.h"

#include "report/reportfile.h"
#include "report/reporttable.h"
#include "shared/failure.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHash>
#include <QTextStream>

namespace {

// Six significant digits, so 12.5 becomes "12.5mm" and 190 becomes "190mm".
QString mm(qreal value)
{
    return QString::number(value, 'g', 6) + QStringLiteral("mm");
}

// Gives #rrggbb; any alpha is dropped.
QString cssColor(const QColor &color)
{
    return color.name(QColor::HexRgb);
}

// The CSS font shorthand wants style and weight before size and family. A bold 10 pt Arial becomes
// "font:bold 10pt 'Arial',sans-serif;". Underline is not part of the shorthand, so it goes in its
// own declaration.
QString cssFont(const QFont &font)
{
    QString css = QStringLiteral("font:");
    if (font.italic())
        css += QStringLiteral("italic ");
    if (font.bold())
        css += QStringLiteral("bold ");
    css += QString::number(font.pointSizeF(), 'g', 4) + QStringLiteral("pt '") + font.family()
        + QStringLiteral("',sans-serif;");
    if (font.underline())
        css += QStringLiteral("text-decoration:underline;");
    return css;
}

// Right wins over centre. Left alignment adds nothing and relies on the CSS default. Vertical
// alignment is not written.
QString cssAlignment(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return QStringLiteral("text-align:right;");
    if (alignment & Qt::AlignHCenter)
        return QStringLiteral("text-align:center;");
    return {};
}

// Each edge of the band frame becomes its own solid black border of the document's line width.
QString cssFrame(Qt::Edges edges, qreal lineWidth)
{
    const QString line = mm(lineWidth) + QStringLiteral(" solid #000;");
    QString css;
    if (edges & Qt::TopEdge)
        css += QStringLiteral("border-top:") + line;
    if (edges & Qt::BottomEdge)
        css += QStringLiteral("border-bottom:") + line;
    if (edges & Qt::LeftEdge)
        css += QStringLiteral("border-left:") + line;
    if (edges & Qt::RightEdge)
        css += QStringLiteral("border-right:") + line;
    return css;
}

// Encodes the image as PNG in memory and inlines it, so the HTML file needs no files beside it.
QString pngDataUrl(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// Holds references to the document and layout, which must outlive the writer. It also keeps three
// caches filled by writeHead and read by writePage and writeRow.
class HtmlWriter
{
public:
    HtmlWriter(const ReportDocument &document, const ReportLayout &layout, QIODevice &device,
               const RunControl *control)
        : m_document(document)
        , m_layout(layout)
        , m_out(&device)
        , m_control(control)
        , m_content(document.contentRect())
    {
        // UTF-8 matches the meta charset written in the head.
        m_out.setEncoding(QStringConverter::Utf8);
    }

    void write()
    {
        // Head, then pages, then the closing tags. A stop request thrown after a page leaves the
        // document unclosed.
        writeHead();
        for (int page = 0; page < m_layout.pageCount(); ++page) {
            writePage(page);
            reportPageWritten(m_control, page, m_layout.pageCount());
        }
        m_out << "</body>\n</html>\n";
        m_out.flush();
        // The stream's status stays at its first write error, so one check after the flush covers
        // every write before it.
        if (m_out.status() != QTextStream::Ok)
            throw Failure(
                QCoreApplication::translate("ReportHtmlWriter", "Cannot write the HTML file: %1")
                    .arg(m_out.device()->errorString()));
    }

private:
    // Names the bands' and pictures' styles: the header and footer repeat on
    // every page, so their pictures are written once, in the style sheet.
    QString bandClass(const ReportBand &band) const
    {
        if (&band == &m_document.pageHeader)
            return QStringLiteral("bh");
        if (&band == &m_document.pageFooter)
            return QStringLiteral("bf");
        // Body bands are named by their index in bands, so the third band is "b2". The band must
        // be an element of that vector.
        return QStringLiteral("b") + QString::number(&band - m_document.bands.data());
    }

    void writeHead()
    {
        // Pages are positioned boxes of the page size, and bands and tables sit absolutely inside
        // them at the content's left and width. Print colour adjust keeps backgrounds and shaded
        // rows in print. @page with no margin lets the page div's own millimetres be the layout.
        // On screen the pages stand on grey with 8 mm gaps, which print removes.
        m_out << "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>"
              << m_document.title.toHtmlEscaped() << "</title>\n<style>\n"
              << "body{margin:0;background:#e0e0e0;-webkit-print-color-adjust:exact;"
                 "print-color-adjust:exact}\n"
              << ".page{position:relative;width:" << mm(m_document.pageSize.width())
              << ";height:" << mm(m_document.pageSize.height())
              << ";margin:8mm auto;background:#fff;overflow:hidden;page-break-after:always}\n"
              << ".frame,.band,table{position:absolute;box-sizing:border-box;left:"
              << mm(m_content.left()) << ";width:" << mm(m_content.width()) << "}\n"
              << ".frame{top:" << mm(m_content.top()) << ";height:" << mm(m_content.height())
              << ";border:" << mm(m_document.lineWidth) << " solid #000}\n"
              << ".band{overflow:hidden}\n.band>div{position:absolute;white-space:nowrap;"
                 "overflow:hidden;text-overflow:ellipsis;line-height:1.15}\n"
              << "table{border-collapse:collapse;table-layout:fixed}\n"
              << "td{padding:0;white-space:nowrap;overflow:hidden;text-overflow:ellipsis;"
                 "vertical-align:top;line-height:1.15}\n"
              << "@page{size:A4;margin:0}\n@media print{body{background:none}.page{margin:0}}\n";
        // Every band gets its style, and a detail band its column and cell caches, before any page
        // is written.
        writeBandStyle(m_document.pageHeader);
        writeBandStyle(m_document.pageFooter);
        for (const ReportBand &band : m_document.bands)
            writeBandStyle(band);
        m_out << "</style>\n</head>\n<body>\n";
    }

    void writeBandStyle(const ReportBand &band)
    {
        const QString name = bandClass(band);
        const QString frame = cssFrame(band.frame, m_document.lineWidth);
        // A band other than a detail band is one div class: height, background when valid, and
        // frame. Its pictures are registered here so each page only refers to them.
        if (band.kind != ReportBandKind::Detail) {
            m_out << '.' << name << "{height:" << mm(band.height) << ';';
            if (band.background.isValid())
                m_out << "background:" << cssColor(band.background) << ';';
            m_out << frame << "}\n";
            for (const ReportElement &element : band.elements)
                if (const auto *picture = std::get_if<ReportPicture>(&element))
                    writePictureStyle(*picture);
            return;
        }
        // A table per page of rows: the rows' height and shading, the
        // frame on the row's cells, each column's font and alignment.
        m_out << '.' << name << " tr{height:" << mm(band.height) << "}\n";
        // tr.s is more specific than tr, so the grey of odd rows wins over the band background.
        if (band.background.isValid())
            m_out << '.' << name << " tr{background:" << cssColor(band.background) << "}\n";
        if (band.alternateShading)
            m_out << '.' << name << " tr.s{background:" << cssColor(reportShadeColor) << "}\n";
        const QString line = mm(m_document.lineWidth) + QStringLiteral(" solid #000}\n");
        // Top and bottom borders go on every cell, left only on the first and right only on the
        // last. With collapsed borders a row reads as one framed box.
        if (band.frame & Qt::TopEdge)
            m_out << '.' << name << " td{border-top:" << line;
        if (band.frame & Qt::BottomEdge)
            m_out << '.' << name << " td{border-bottom:" << line;
        if (band.frame & Qt::LeftEdge)
            m_out << '.' << name << " td:first-child{border-left:" << line;
        if (band.frame & Qt::RightEdge)
            m_out << '.' << name << " td:last-child{border-right:" << line;
        // Each cell becomes a col of width right minus left. A cell without a text still takes its
        // column but gets no style.
        const std::vector<ReportTableCell> cells = reportTableCells(band, m_content.width());
        QString columns = QStringLiteral("<colgroup>");
        for (std::size_t index = 0; index < cells.size(); ++index) {
            const ReportTableCell &cell = cells[index];
            columns += QStringLiteral("<col style=\"width:") + mm(cell.right - cell.left)
                + QStringLiteral("\">");
            if (!cell.text)
                continue;
            // nth-child counts from 1, hence index + 1.
            m_out << '.' << name << " td:nth-child(" << index + 1 << "){"
                  << cssFont(cell.text->font) << cssAlignment(cell.text->alignment)
                  << "padding-top:" << mm(qMax<qreal>(cell.text->box.top(), 0)) << "}\n";
        }
        // Kept by band address for writePage and writeRow; the document must not change while
        // writing.
        m_tableColumns.insert(&band, columns + QStringLiteral("</colgroup>"));
        m_tableCells.insert(&band, cells);
    }

    void writePictureStyle(const ReportPicture &picture)
    {
        // Images sharing data share a cache key, so a header picture repeated on every page is
        // encoded only once.
        const qint64 key = picture.image.cacheKey();
        if (m_pictureClasses.contains(key))
            return;
        // Classes are numbered p0, p1 and so on in the order their images are first seen.
        const QString name = QStringLiteral("p") + QString::number(m_pictureClasses.size());
        m_pictureClasses.insert(key, name);
        // Stretched to 100% of both sides, as a picture fills its box.
        m_out << '.' << name << "{background:url(" << pngDataUrl(picture.image)
              << ") 0 0/100% 100% no-repeat}\n";
    }

    void writePage(int page)
    {
        m_out << "<div class=\"page\">\n";
        if (m_document.pageFrame)
            m_out << "<div class=\"frame\"></div>\n";
        if (m_document.pageHeader.height > 0)
            writeBand(m_document.pageHeader, m_content.top(), page);
        const auto placements = m_layout.page(page);
        // The index advances inside the loop. A band other than a detail band takes one placement.
        // A detail band takes the whole run of consecutive placements of that band as one table.
        // For bands 0, 2, 2, 3 this gives a div, a table of two rows, then a div.
        for (std::size_t index = 0; index < placements.size();) {
            const ReportPlacement &placement = placements[index];
            const ReportBand &band = m_document.bands[std::size_t(placement.band)];
            if (band.kind != ReportBandKind::Detail) {
                writeBand(band, placement.y, page);
                ++index;
                continue;
            }
            // Only the first placement's y is used. Later rows follow at the tr height.
            m_out << "<table class=\"" << bandClass(band) << "\" style=\"top:" << mm(placement.y)
                  << "\">" << m_tableColumns.value(&band) << '\n';
            for (; index < placements.size() && placements[index].band == placement.band; ++index)
                writeRow(band, placements[index].row, page);
            m_out << "</table>\n";
        }
        if (m_document.pageFooter.height > 0)
            writeBand(m_document.pageFooter, m_layout.footerTop(), page);
        m_out << "</div>\n";
    }

    void writeBand(const ReportBand &band, qreal top, int page)
    {
        m_out << "<div class=\"band " << bandClass(band) << "\" style=\"top:" << mm(top) << "\">\n";
        for (const ReportElement &element : band.elements) {
            if (const auto *text = std::get_if<ReportText>(&element))
                writeText(*text, m_document.textOf(*text, band, -1, page, m_layout.pageCount()));
            else if (const auto *shape = std::get_if<ReportShape>(&element))
                writeShape(*shape);
            else if (const auto *picture = std::get_if<ReportPicture>(&element))
                m_out << "<div class=\"" << m_pictureClasses.value(picture->image.cacheKey())
                      << "\" style=\"" << boxStyle(picture->box) << "\"></div>\n";
        }
        m_out << "</div>\n";
    }

    static QString boxStyle(const QRectF &box)
    {
        return QStringLiteral("left:") + mm(box.left()) + QStringLiteral(";top:") + mm(box.top())
            + QStringLiteral(";width:") + mm(box.width()) + QStringLiteral(";height:")
            + mm(box.height());
    }

    void writeText(const ReportText &element, const QString &text)
    {
        // An empty text writes no div at all.
        if (text.isEmpty())
            return;
        const QRectF &box = element.box;
        m_out << "<div style=\"top:" << mm(box.top()) << ';' << cssFont(element.font);
        // A box with width is placed by its left and width and aligned inside it. A box of width 0
        // is an anchor.
        if (box.width() > 0) {
            m_out << "left:" << mm(box.left()) << ";width:" << mm(box.width()) << ';'
                  << cssAlignment(element.alignment);
        } else if (element.alignment & Qt::AlignRight) {
            // The band spans the content width, so a content width of 190 and an x of 180 give
            // right:10mm, and the text ends at 180.
            m_out << "right:" << mm(m_content.width() - box.left()) << ';';
        } else if (element.alignment & Qt::AlignHCenter) {
            // Shifting by half its own width centres the text on x.
            m_out << "left:" << mm(box.left()) << ";transform:translateX(-50%);";
        } else {
            m_out << "left:" << mm(box.left()) << ';';
        }
        m_out << "\">" << text.toHtmlEscaped() << "</div>\n";
    }

    void writeShape(const ReportShape &shape)
    {
        const QString line = mm(shape.lineWidth) + QStringLiteral(" solid #000");
        // Border-box keeps the line inside the box's size.
        m_out << "<div style=\"box-sizing:border-box;" << boxStyle(shape.box) << ';';
        switch (shape.kind) {
        case ReportShape::Kind::Rectangle:
            m_out << "border:" << line << ';';
            if (shape.fill.isValid())
                m_out << "background:" << cssColor(shape.fill) << ';';
            break;
        // A line is the box's top or left border alone, so the rest of the box stays empty.
        case ReportShape::Kind::HorizontalLine:
            m_out << "border-top:" << line << ';';
            break;
        case ReportShape::Kind::VerticalLine:
            m_out << "border-left:" << line << ';';
            break;
        }
        m_out << "\"></div>\n";
    }

    void writeRow(const ReportBand &band, qsizetype row, int page)
    {
        // Shading follows the data row, not the row's place on the page: a page starting at row 51
        // starts grey, as backgroundOfRow gives.
        m_out << (band.alternateShading && row % 2 == 1 ? "<tr class=\"s\">" : "<tr>");
        for (const ReportTableCell &cell : m_tableCells[&band]) {
            m_out << "<td>";
            if (cell.text)
                m_out << m_document.textOf(*cell.text, band, row, page, m_layout.pageCount())
                             .toHtmlEscaped();
            m_out << "</td>";
        }
        m_out << "</tr>\n";
    }

    const ReportDocument &m_document;
    const ReportLayout &m_layout;
    QTextStream m_out;
    const RunControl *m_control;
    const QRectF m_content;
    // Image cache key to picture class.
    QHash<qint64, QString> m_pictureClasses;
    // Band to its colgroup markup.
    QHash<const ReportBand *, QString> m_tableColumns;
    // Band to its cells, in column order.
    QHash<const ReportBand *, std::vector<ReportTableCell>> m_tableCells;
};

} // namespace

void writeReportHtml(const ReportDocument &document, const ReportLayout &layout, QIODevice &device,
                     const RunControl *control)
{
    // A temporary writer per call; a Failure from the device or from a stop request propagates to
    // the caller.
    HtmlWriter(document, layout, device, control).write();
}
