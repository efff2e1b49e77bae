/*
 * Writes the laid-out report as a Rich Text document. The constructor first gathers every font
 * family and colour, because the header's tables must come before a body that refers to them by
 * index. write() emits the header with page geometry and the page header and footer bands. It then
 * walks the layout's placements page by page: each band becomes one table row whose cells hold its
 * texts and pictures, and detail rows reuse a row format cached per band. Output is buffered and
 * written in chunks of about 64 KiB; a failed write throws Failure.
 */
#include "report/reportrtfwriter.h"

#include "report/reportfile.h"
#include "report/reporttable.h"
#include "shared/failure.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QStringList>

#include <algorithm>

namespace {

int twips(qreal mm)
{
    // 1440 twips an inch: 10 mm is 10 × 1440 / 25.4 ≈ 566.9, rounded to 567.
    return qRound(mm * 1440 / 25.4);
}

QByteArray number(qint64 value)
{
    return QByteArray::number(value);
}

// Rich Text is 7-bit: other characters as Unicode escapes, each followed by
// the character of the Windows-1252 code page declared in the header for
// readers that know none (its Latin-1 part; "?" for the others), as a hex
// escape: some readers take a plain "?" there for the start of a word.
QByteArray escaped(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        // Backslash and braces are Rich Text syntax and get a backslash; control characters other
        // than tab and line feed are dropped.
        if (code == '\\' || code == '{' || code == '}') {
            out += '\\';
            out += char(code);
        } else if (code == '\t') {
            out += "\\tab ";
        } else if (code == '\n') {
            out += "\\line ";
        } else if (code < 0x20) {
            continue;
        } else if (code < 0x80) {
            out += char(code);
        } else {
            out += "\\u" + number(qint16(code)) + "\\'";
            const uchar fallback = code >= 0xa0 && code <= 0xff ? uchar(code) : uchar('?');
            out += QByteArray::number(fallback, 16).rightJustified(2, '0');
        }
    }
    return out;
}

class RtfWriter
{
public:
    RtfWriter(const ReportDocument &document, const ReportLayout &layout, QIODevice &device,
              const RunControl *control)
        : m_document(document)
        , m_layout(layout)
        , m_device(device)
        , m_control(control)
        , m_width(document.contentRect().width())
    {
        collectFontsAndColors();
    }

    void write()
    {
        writeHead();
        // Whether anything has been written yet, so that no break is written before the first
        // band.
        bool pending = false;
        for (int page = 0; page < m_layout.pageCount(); ++page) {
            for (const ReportPlacement &placement : m_layout.page(page)) {
                // The break test takes row 0 of a detail band, or row -1 of any other band, so a
                // detail band breaks once and not before each of its rows.
                const ReportBand &band = m_document.bands[std::size_t(placement.band)];
                // The word processor makes its own pages: only the breaks the
                // report asks for are written.
                if (band.pageBreakBefore && pending && placement.row <= 0)
                    m_out += "\\pard\\plain\\fs2\\page\\par\n";
                if (band.kind == ReportBandKind::Detail)
                    writeRow(band, placement.row);
                else
                    writeBand(band);
                pending = true;
                flushIfFull();
            }
            reportPageWritten(m_control, page, m_layout.pageCount());
        }
        // A one-point paragraph ends the last table row before the document group closes.
        m_out += "\\pard\\plain\\fs2\\par\n}\n";
        flush();
    }

private:
    template<typename Visit> void forEachBand(Visit visit) const
    {
        visit(m_document.pageHeader);
        visit(m_document.pageFooter);
        for (const ReportBand &band : m_document.bands)
            visit(band);
    }

    void collectFontsAndColors()
    {
        // Colour 1 is black; the empty first entry of the table, index 0, is the automatic colour.
        // A new colour takes the size read before insertion plus one: black gets 1, the next
        // colour 2, and so on.
        m_colors.insert(QColor(Qt::black).rgb(), 1);
        const auto color = [this](const QColor &value) {
            if (value.isValid() && !m_colors.contains(value.rgb()))
                m_colors.insert(value.rgb(), int(m_colors.size()) + 1);
        };
        // Added ahead of the bands' backgrounds, whether or not any band uses it.
        color(reportShadeColor);
        forEachBand([&](const ReportBand &band) {
            color(band.background);
            for (const ReportElement &element : band.elements)
                if (const auto *text = std::get_if<ReportText>(&element))
                    if (!m_fonts.contains(text->font.family()))
                        m_fonts.append(text->font.family());
        });
        if (m_fonts.isEmpty())
            m_fonts.append(QStringLiteral("Arial"));
    }

    void writeHead()
    {
        m_out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        for (qsizetype index = 0; index < m_fonts.size(); ++index)
            m_out
                += "{\\f" + number(index) + "\\fswiss\\fcharset0 " + escaped(m_fonts[index]) + ";}";
        m_out += "}\n{\\colortbl;";
        QList<QRgb> colors(m_colors.size());
        for (auto it = m_colors.cbegin(); it != m_colors.cend(); ++it)
            colors[it.value() - 1] = it.key();
        for (const QRgb rgb : colors)
            m_out += "\\red" + number(qRed(rgb)) + "\\green" + number(qGreen(rgb)) + "\\blue"
                + number(qBlue(rgb)) + ';';
        m_out += "}\n{\\info{\\title " + escaped(m_document.title) + "}}\n";
        // The top margin is the page margin plus the header height plus 20 twips: with 15 mm and a
        // 20 mm header, 1984 + 20 = 2004 twips. \headery places the header at the page margin
        // itself.
        const QMarginsF &margins = m_document.margins;
        // The header and footer stand in the margins; the body starts below them.
        m_out += "\\paperw" + number(twips(m_document.pageSize.width())) + "\\paperh"
            + number(twips(m_document.pageSize.height())) + "\\margl"
            + number(twips(margins.left())) + "\\margr" + number(twips(margins.right())) + "\\margt"
            + number(twips(margins.top() + m_document.pageHeader.height) + 20) + "\\margb"
            + number(twips(margins.bottom() + m_document.pageFooter.height) + 20) + "\\headery"
            + number(twips(margins.top())) + "\\footery" + number(twips(margins.bottom()))
            + "\\sectd\n";
        // A header or footer of zero height is not written; otherwise its band table is followed
        // by a one-point paragraph that closes the group.
        if (m_document.pageHeader.height > 0) {
            m_out += "{\\header ";
            writeBand(m_document.pageHeader);
            m_out += "\\pard\\plain\\fs2\\par}\n";
        }
        if (m_document.pageFooter.height > 0) {
            m_out += "{\\footer ";
            writeBand(m_document.pageFooter);
            m_out += "\\pard\\plain\\fs2\\par}\n";
        }
    }

    QByteArray rowStart(const ReportBand &band) const
    {
        // No gap between cells, the row starting at the left margin, and, through the minus sign
        // of \trrh, exactly the band's height.
        QByteArray row = "\\trowd\\trgaph0\\trleft0\\trrh-" + number(twips(band.height));
        if (band.kind != ReportBandKind::Detail)
            row += "\\trkeep";
        if (band.kind == ReportBandKind::ColumnHeading)
            row += "\\trkeepfollow";
        return row;
    }

    QByteArray cellFormat(Qt::Edges edges, const QColor &background) const
    {
        // Each border is a single line of the document's line width. A non-white background takes
        // its colour index, or 0 (the automatic colour) when that colour was never collected.
        const QByteArray line = "\\brdrs\\brdrw" + number(twips(m_document.lineWidth));
        QByteArray format;
        if (edges & Qt::TopEdge)
            format += "\\clbrdrt" + line;
        if (edges & Qt::LeftEdge)
            format += "\\clbrdrl" + line;
        if (edges & Qt::BottomEdge)
            format += "\\clbrdrb" + line;
        if (edges & Qt::RightEdge)
            format += "\\clbrdrr" + line;
        if (background.isValid() && background != Qt::white)
            format += "\\clcbpat" + number(m_colors.value(background.rgb()));
        return format;
    }

    QByteArray fontFormat(const QFont &font) const
    {
        // Sizes are in half points, so 9 pt gives \fs18; the trailing space ends the control word
        // before the text.
        QByteArray format = "\\f" + number(m_fonts.indexOf(font.family())) + "\\fs"
            + number(qRound(font.pointSizeF() * 2));
        if (font.bold())
            format += "\\b";
        if (font.italic())
            format += "\\i";
        if (font.underline())
            format += "\\ul";
        return format + ' ';
    }

    // A text of a band; the page number and count as fields, so that each
    // page of the word processor shows its own.
    QByteArray textRun(const ReportText &text, const ReportBand &band, qsizetype row) const
    {
        QByteArray run = '{' + fontFormat(text.font);
        // PAGE and NUMPAGES are filled in by the word processor; the results written here are a
        // placeholder 1 and the layout's page count.
        if (text.field == ReportField::PageNumber)
            run += "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}";
        else if (text.field == ReportField::PageCount)
            run += "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt " + number(m_layout.pageCount())
                + "}}";
        else
            run += escaped(m_document.textOf(text, band, row, 0, m_layout.pageCount()));
        return run + '}';
    }

    // Where a text or picture stands across the band, in millimetres.
    std::pair<qreal, qreal> extentOf(const ReportElement &element, const ReportBand &band) const
    {
        if (const auto *picture = std::get_if<ReportPicture>(&element))
            return {picture->box.left(), picture->box.right()};
        const auto &text = std::get<ReportText>(element);
        // A box of zero width has no extent of its own, so the text is measured from its anchor at
        // the box's left.
        if (text.box.width() > 0)
            return {text.box.left(), text.box.right()};
        // A measure at 254 dots per inch: ten dots a millimetre.
        static const QImage measure = [] {
            QImage image(1, 1, QImage::Format_RGB32);
            image.setDotsPerMeterX(10000);
            image.setDotsPerMeterY(10000);
            return image;
        }();
        const qreal width = QFontMetricsF(text.font, &measure)
                                .horizontalAdvance(m_document.textOf(text, band, -1, 0, 1))
            / 10;
        const qreal x = text.box.left();
        // The anchor is the right end of a right-aligned text, the middle of a centred one and the
        // left end otherwise.
        if (text.alignment & Qt::AlignRight)
            return {x - width, x};
        if (text.alignment & Qt::AlignHCenter)
            return {x - width / 2, x + width / 2};
        return {x, x + width};
    }

    struct BandCell
    {
        qreal left;
        qreal right;
        std::vector<const ReportElement *> elements;
    };

    // A word processor cannot set a text beside a picture that stands in
    // its own paragraph: a band with pictures is cut into cells at the gaps
    // beside its pictures. Texts side by side stay in one cell, on lines with
    // tab stops, so that the texts of a line stay on it.
    std::vector<BandCell> cellsOf(const ReportBand &band) const
    {
        const bool pictures = std::any_of(band.elements.begin(), band.elements.end(),
                                          [](const ReportElement &element) {
                                              return std::holds_alternative<ReportPicture>(element);
                                          });
        std::vector<std::pair<std::pair<qreal, qreal>, const ReportElement *>> placed;
        for (const ReportElement &element : band.elements)
            if (!std::holds_alternative<ReportShape>(element))
                placed.push_back({extentOf(element, band), &element});
        // Without pictures, or with nothing to place, the band is one cell of the full content
        // width.
        if (!pictures || placed.empty()) {
            BandCell whole {0, m_width, {}};
            for (const auto &[extent, element] : placed)
                whole.elements.push_back(element);
            return {whole};
        }
        std::stable_sort(placed.begin(), placed.end(), [](const auto &a, const auto &b) {
            return a.first.first < b.first.first;
        });
        std::vector<BandCell> cells;
        qreal reach = 0;
        bool cellHasPicture = false;
        for (const auto &[extent, element] : placed) {
            const bool picture = std::holds_alternative<ReportPicture>(*element);
            // A new cell starts at an element lying wholly right of everything before it, when
            // that element or the current cell holds a picture. With a picture at 0–40 mm and a
            // text at 50–150 mm, the first cell ends at 45 mm, midway in the gap. A text at 160 mm
            // then joins the text's cell, since neither holds a picture.
            if (cells.empty() || (extent.first > reach && (picture || cellHasPicture))) {
                if (!cells.empty())
                    cells.back().right = (reach + extent.first) / 2;
                cells.push_back({cells.empty() ? 0 : cells.back().right, m_width, {}});
                cellHasPicture = false;
            }
            cells.back().elements.push_back(element);
            cellHasPicture = cellHasPicture || picture;
            reach = qMax(reach, extent.second);
        }
        return cells;
    }

    // A band with its elements at their places: cells of the band's height,
    // texts of one height on one line with tab stops where they stand.
    void writeBand(const ReportBand &band)
    {
        const std::vector<BandCell> cells = cellsOf(band);
        std::vector<qreal> rights;
        for (const BandCell &cell : cells)
            rights.push_back(cell.right);
        m_out += rowDefinition(band, rights, band.background);
        for (const BandCell &cell : cells)
            writeCell(cell, band);
        m_out += "\\row\n";
    }

    void writeCell(const BandCell &cell, const ReportBand &band)
    {
        struct Line
        {
            qreal top;
            std::vector<const ReportText *> texts;
            const ReportPicture *picture = nullptr;
        };
        std::vector<Line> lines;
        for (const ReportElement *element : cell.elements) {
            if (const auto *text = std::get_if<ReportText>(element)) {
                // Texts whose tops lie within 1 mm share a line; a picture always takes a line of
                // its own.
                const auto same = std::find_if(lines.begin(), lines.end(), [&](const Line &line) {
                    return !line.picture && qAbs(line.top - text->box.top()) < 1.0;
                });
                if (same != lines.end())
                    same->texts.push_back(text);
                else
                    lines.push_back({text->box.top(), {text}});
            } else if (const auto *picture = std::get_if<ReportPicture>(element)) {
                lines.push_back({picture->box.top(), {}, picture});
            }
        }
        std::stable_sort(lines.begin(), lines.end(),
                         [](const Line &a, const Line &b) { return a.top < b.top; });

        qreal y = 0;
        for (const Line &line : lines) {
            // Space before is the gap between the previous line's bottom and this line's top,
            // never negative: a line at 8 mm after a 4 mm line at 2 mm gets 2 mm.
            m_out += "\\pard\\plain\\intbl\\sb" + number(twips(qMax<qreal>(line.top - y, 0)));
            if (line.picture) {
                writePicture(*line.picture, cell.left);
                y = line.top + line.picture->box.height();
            } else {
                y = line.top + writeTexts(line.texts, band, cell.left);
            }
            m_out += &line == &lines.back() ? "\\cell\n" : "\\par\n";
        }
        // An empty cell still ends, so the row keeps as many cells as its definition.
        if (lines.empty())
            m_out += "\\pard\\plain\\intbl\\cell\n";
    }

    // Returns the line's height in millimetres.
    qreal writeTexts(std::vector<const ReportText *> texts, const ReportBand &band, qreal cellLeft)
    {
        // The tab stop is the text's anchor relative to the cell: the right edge for right-aligned
        // text, the centre for centred, the left edge otherwise.
        const auto stop = [cellLeft](const ReportText *text) {
            const QRectF &box = text->box;
            if (text->alignment & Qt::AlignRight)
                return box.right() - cellLeft;
            if (text->alignment & Qt::AlignHCenter)
                return box.center().x() - cellLeft;
            return box.left() - cellLeft;
        };
        std::stable_sort(texts.begin(), texts.end(), [&](const ReportText *a, const ReportText *b) {
            return stop(a) < stop(b);
        });
        qreal points = 0;
        QByteArray stops;
        QByteArray runs;
        int lastStop = 0;
        for (const ReportText *text : texts) {
            points = qMax(points, text->font.pointSizeF());
            const int at = twips(stop(text));
            // Only a stop right of the last one gets a tab. A text at the cell's left edge (stop
            // 0), or at a stop already used, runs on after the text before it.
            if (at > lastStop) {
                if (text->alignment & Qt::AlignRight)
                    stops += "\\tqr";
                else if (text->alignment & Qt::AlignHCenter)
                    stops += "\\tqc";
                stops += "\\tx" + number(at);
                runs += "\\tab";
                lastStop = at;
            }
            runs += textRun(*text, band, -1);
        }
        // The line is as high as its largest font plus 15 percent: 10 pt is 3.53 mm, 4.06 mm after
        // the increase, or 230 twips; \sl with a minus sign and \slmult0 makes that spacing exact.
        const qreal height = points * 25.4 / 72 * 1.15;
        m_out += "\\sl-" + number(twips(height)) + "\\slmult0" + stops + ' ' + runs;
        return height;
    }

    void writePicture(const ReportPicture &picture, qreal cellLeft)
    {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The image goes out as PNG in hexadecimal: \picw and \pich give its pixels, and the goal
        // values its printed size in twips.
        picture.image.save(&buffer, "PNG");
        m_out += "\\li" + number(twips(picture.box.left() - cellLeft)) + "{\\pict\\pngblip\\picw"
            + number(picture.image.width()) + "\\pich" + number(picture.image.height())
            + "\\picwgoal" + number(twips(picture.box.width())) + "\\pichgoal"
            + number(twips(picture.box.height())) + '\n';
        const QByteArray hex = png.toHex();
        // Lines of 128 hex digits (64 bytes), with a flush check after each, so a large picture is
        // written out as it goes.
        for (qsizetype from = 0; from < hex.size(); from += 128) {
            m_out += hex.mid(from, 128);
            m_out += '\n';
            flushIfFull();
        }
        m_out += '}';
    }

    // The definition of a band's row: its cells, the band's frame around
    // them, all of a background.
    QByteArray rowDefinition(const ReportBand &band, const std::vector<qreal> &cellRights,
                             const QColor &background) const
    {
        QByteArray definition = rowStart(band);
        for (std::size_t index = 0; index < cellRights.size(); ++index) {
            // Top and bottom edges go on every cell, the left only on the first and the right only
            // on the last, so together the cells draw the band's frame.
            Qt::Edges edges = band.frame & (Qt::TopEdge | Qt::BottomEdge);
            if (index == 0)
                edges |= band.frame & Qt::LeftEdge;
            if (index + 1 == cellRights.size())
                edges |= band.frame & Qt::RightEdge;
            definition
                += cellFormat(edges, background) + "\\cellx" + number(twips(cellRights[index]));
        }
        return definition + '\n';
    }

    // A detail row: its definition, plain or shaded, then one paragraph
    // setting for the row and each cell's alignment and font.
    struct DetailFormat
    {
        QByteArray plainRow;
        QByteArray shadedRow;
        std::vector<ReportTableCell> cells;
        std::vector<QByteArray> cellStarts;
    };

    const DetailFormat &detailFormat(const ReportBand &band)
    {
        auto found = m_details.find(&band);
        if (found != m_details.end())
            return *found;
        const std::vector<ReportTableCell> cells = reportTableCells(band, m_width);
        std::vector<qreal> rights;
        for (const ReportTableCell &cell : cells)
            rights.push_back(cell.right);
        // Two row definitions, with the backgrounds of rows 0 and 1; writeRow chooses between
        // them.
        DetailFormat format {rowDefinition(band, rights, band.backgroundOfRow(0)),
                             rowDefinition(band, rights, band.backgroundOfRow(1)),
                             cells,
                             {}};
        qreal top = 0;
        for (const ReportTableCell &cell : format.cells) {
            QByteArray start;
            if (cell.text) {
                // The row's single paragraph setting uses the lowest text top in the band as its
                // space before.
                top = qMax(top, cell.text->box.top());
                if (cell.text->alignment & Qt::AlignRight)
                    start += "\\qr";
                else if (cell.text->alignment & Qt::AlignHCenter)
                    start += "\\qc";
                else
                    start += "\\ql";
                // The group opened with the font is closed after the text in writeRow; a cell
                // without text opens none.
                start += '{' + fontFormat(cell.text->font);
            }
            format.cellStarts.push_back(start);
        }
        format.plainRow += "\\pard\\plain\\intbl\\sb" + number(twips(top));
        format.shadedRow += "\\pard\\plain\\intbl\\sb" + number(twips(top));
        return *m_details.insert(&band, format);
    }

    void writeRow(const ReportBand &band, qsizetype row)
    {
        const DetailFormat &format = detailFormat(band);
        // A row whose background equals row 0's takes the plain definition and any other row the
        // shaded one, so only two backgrounds are told apart.
        m_out += band.backgroundOfRow(row) == band.backgroundOfRow(0) ? format.plainRow
                                                                      : format.shadedRow;
        for (std::size_t index = 0; index < format.cells.size(); ++index) {
            m_out += format.cellStarts[index];
            if (const ReportText *text = format.cells[index].text)
                m_out
                    += escaped(m_document.textOf(*text, band, row, 0, m_layout.pageCount())) + '}';
            m_out += "\\cell ";
        }
        m_out += "\\row\n";
    }

    void flushIfFull()
    {
        // Writing out at 64 KiB keeps memory bounded however many rows the report has.
        if (m_out.size() >= (1 << 16))
            flush();
    }

    void flush()
    {
        // A short write throws with the device's error text, leaving the buffer unwritten.
        if (m_device.write(m_out) != m_out.size())
            throw Failure(QCoreApplication::translate("ReportRtfWriter",
                                                      "Cannot write the Rich Text file: %1")
                              .arg(m_device.errorString()));
        m_out.clear();
    }

    const ReportDocument &m_document;
    const ReportLayout &m_layout;
    QIODevice &m_device;
    const RunControl *m_control;
    const qreal m_width;
    QByteArray m_out;
    // A family's position in this list is its number in the font table.
    QStringList m_fonts;
    QHash<QRgb, int> m_colors;
    QHash<const ReportBand *, DetailFormat> m_details;
};

} // namespace

void writeReportRtf(const ReportDocument &document, const ReportLayout &layout, QIODevice &device,
                    const RunControl *control)
{
    RtfWriter(document, layout, device, control).write();
}
