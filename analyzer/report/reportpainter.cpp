/*
 * Draws report pages in millimetres on any paint device. paintPage walks a page's placements,
 * clipping a band that runs past the footer, then draws the page header, footer and frame. Each
 * band's elements go through a PageCanvas, which converts millimetres to device pixels. The canvas
 * gathers consecutive texts of one font into a single glyph run, drawn before the next non-text
 * drawing or at the end of the page. Fonts are measured once per device resolution and kept across
 * pages.
 */
#include "report/reportpainter.h"

#include "report/reportfile.h"
#include "shared/failure.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRawFont>

#include <array>
#include <memory>
#include <numeric>

namespace {

// Both the cached measures and the drawText fallback use this copy, so a text is drawn as it was
// measured.
QFont withoutShaping(QFont font)
{
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setKerning(false);
    return font;
}

// A font as the painter draws it, with its measures on one device.
struct DrawnFont
{
    DrawnFont(const QFont &font, const QPaintDevice *device)
        : font(withoutShaping(font))
        , metrics(this->font, device)
    {
        // Only a font sized in points gets raw glyph tables; a pixel-sized font reports a negative
        // point size, keeps an invalid raw font and goes through QFontMetricsF and drawText.
        if (this->font.pointSizeF() > 0) {
            raw = QRawFont::fromFont(this->font);
            // Points to device pixels: a 10 point font at 300 dpi is 10 × 300 / 72 ≈ 41.7 pixels.
            raw.setPixelSize(this->font.pointSizeF() * device->logicalDpiY() / 72);
        }
        if (raw.isValid()) {
            // The string holds code points U+0000 to U+00FF, so each table index is a Latin-1
            // code; value() leaves 0 where the font returns nothing, and glyph 0 marks a missing
            // character.
            QString latin1(int(latin1Glyphs.size()), Qt::Uninitialized);
            for (std::size_t code = 0; code < latin1Glyphs.size(); ++code)
                latin1[code] = QChar(char16_t(code));
            const QList<quint32> glyphs = raw.glyphIndexesForString(latin1);
            const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
            for (std::size_t code = 0; code < latin1Glyphs.size(); ++code) {
                latin1Glyphs[code] = glyphs.value(qsizetype(code));
                latin1Advances[code] = advances.value(qsizetype(code)).x();
            }
        } else {
            // Without raw glyphs only the advances are filled, hasGlyphsOf always refuses, and
            // every text goes through drawText.
            for (std::size_t code = 0; code < latin1Advances.size(); ++code)
                latin1Advances[code] = metrics.horizontalAdvance(QChar(char16_t(code)));
        }
    }

    // Without kerning, a Latin-1 text is as wide as its characters: adding
    // them up spares shaping every text twice, to measure and to draw.
    qreal width(const QString &text) const
    {
        qreal sum = 0;
        for (const QChar character : text) {
            // One character beyond Latin-1 sends the whole text to QFontMetricsF to be measured as
            // a string.
            if (character.unicode() >= latin1Advances.size())
                return metrics.horizontalAdvance(text);
            sum += latin1Advances[character.unicode()];
        }
        return sum;
    }

    // Whether the text can be drawn glyph by glyph from the tables. A run of
    // glyphs would draw its underline from the origin of the page.
    bool hasGlyphsOf(const QString &text) const
    {
        if (!raw.isValid() || font.underline() || font.strikeOut())
            return false;
        for (const QChar character : text)
            if (character.unicode() >= latin1Glyphs.size()
                || latin1Glyphs[character.unicode()] == 0)
                return false;
        return true;
    }

    QFont font;
    QFontMetricsF metrics;
    QRawFont raw;
    std::array<quint32, 256> latin1Glyphs {};
    std::array<qreal, 256> latin1Advances {};
};

QPen linePen(qreal width)
{
    // Square caps and mitre joins let separate edge lines meet at full corners.
    return QPen(QBrush(Qt::black), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

} // namespace

// The fonts of the elements as drawn on the current device. Report texts are
// short lines of names and figures, drawn without the shaping and kerning
// that their script does not need: a PDF of a million lines takes half the
// time. Measuring a font is costly and a report uses a handful of them.
class ReportPainter::Fonts
{
public:
    // Measures depend on resolution, so the whole cache is dropped when the vertical dpi differs
    // from the last call's, as between a preview screen and a 300 dpi PDF. Entries are keyed by
    // the element's font, before shaping is turned off.
    const DrawnFont &of(const QFont &font, const QPaintDevice *device)
    {
        const int dpi = device->logicalDpiY();
        if (dpi != m_dpi) {
            m_fonts.clear();
            m_dpi = dpi;
        }
        auto found = m_fonts.find(font);
        if (found == m_fonts.end())
            found = m_fonts.insert(font, std::make_shared<const DrawnFont>(font, device));
        return **found;
    }

private:
    // Held by pointer: a page keeps the font of the texts it gathers while
    // the table grows.
    QHash<QFont, std::shared_ptr<const DrawnFont>> m_fonts;
    int m_dpi = 0;
};

// The painter of one page, drawing in millimetres.
class ReportPainter::PageCanvas
{
public:
    // Device pixels per millimetre: 300 dpi gives 300 / 25.4 ≈ 11.81.
    PageCanvas(QPainter &painter, Fonts &fonts)
        : m_painter(painter)
        , m_fonts(fonts)
        , m_x(painter.device()->logicalDpiX() / 25.4)
        , m_y(painter.device()->logicalDpiY() / 25.4)
    { }

    QRectF rect(const QRectF &mm) const
    {
        return QRectF(mm.x() * m_x, mm.y() * m_y, mm.width() * m_x, mm.height() * m_y);
    }

    void fill(const QRectF &mm, const QColor &color)
    {
        // Gathered texts are drawn first, so a later fill, line or picture covers them just as if
        // each text had been drawn at once.
        flushGlyphs();
        m_painter.fillRect(rect(mm), color);
    }
    void clip(const QRectF &mm)
    {
        // Texts gathered before the clip must not be cut by it.
        flushGlyphs();
        m_painter.setClipRect(rect(mm));
    }
    void unclip()
    {
        // Texts gathered inside the clip are drawn while it still holds.
        flushGlyphs();
        m_painter.setClipping(false);
    }

    void frame(const QRectF &mm, Qt::Edges edges, qreal lineWidth)
    {
        flushGlyphs();
        if (!edges)
            return;
        const QRectF box = rect(mm);
        m_painter.setPen(linePen(lineWidth * m_x));
        m_painter.setBrush(Qt::NoBrush);
        // All four edges go out as one rectangle instead of four lines.
        if (edges == (Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge)) {
            m_painter.drawRect(box);
            return;
        }
        if (edges & Qt::TopEdge)
            m_painter.drawLine(box.topLeft(), box.topRight());
        if (edges & Qt::BottomEdge)
            m_painter.drawLine(box.bottomLeft(), box.bottomRight());
        if (edges & Qt::LeftEdge)
            m_painter.drawLine(box.topLeft(), box.bottomLeft());
        if (edges & Qt::RightEdge)
            m_painter.drawLine(box.topRight(), box.bottomRight());
    }

    void shape(const ReportShape &shape, QPointF topLeft)
    {
        flushGlyphs();
        const QRectF box = rect(shape.box.translated(topLeft));
        m_painter.setPen(linePen(shape.lineWidth * m_x));
        switch (shape.kind) {
        case ReportShape::Kind::Rectangle:
            m_painter.setBrush(shape.fill.isValid() ? QBrush(shape.fill) : QBrush(Qt::NoBrush));
            m_painter.drawRect(box);
            break;
        case ReportShape::Kind::HorizontalLine:
            // Lines follow the top or the left edge of their box; the other side only sets the
            // length.
            m_painter.drawLine(box.topLeft(), box.topRight());
            break;
        case ReportShape::Kind::VerticalLine:
            m_painter.drawLine(box.topLeft(), box.bottomLeft());
            break;
        }
    }

    void picture(const ReportPicture &picture, QPointF topLeft)
    {
        flushGlyphs();
        m_painter.drawImage(rect(picture.box.translated(topLeft)), picture.image);
    }

    void text(const ReportText &element, const QString &text, QPointF topLeft)
    {
        // An empty text returns before any flush, leaving the pending glyphs and the painter's
        // font untouched.
        if (text.isEmpty())
            return;
        const DrawnFont &drawn = m_fonts.of(element.font, m_painter.device());
        const QRectF box = rect(element.box.translated(topLeft));
        QString shown = text;
        qreal width = drawn.width(shown);
        // A box of zero width is unbounded; otherwise a wider text is cut with an ellipsis and
        // measured again for alignment.
        if (box.width() > 0 && width > box.width()) {
            shown = drawn.metrics.elidedText(text, Qt::ElideRight, box.width());
            width = drawn.width(shown);
        }
        qreal x = box.left();
        if (element.alignment & Qt::AlignRight)
            x = box.right() - width;
        else if (element.alignment & Qt::AlignHCenter)
            x = box.center().x() - width / 2;
        qreal top = box.top();
        // The line moves down only when the box is taller than it. A 5 mm box at 300 dpi is about
        // 59 pixels, so a centred 40-pixel line starts 9.5 pixels down. A shorter box keeps the
        // top, and the text overflows below.
        const qreal room = box.height() - drawn.metrics.height();
        if (room > 0 && (element.alignment & Qt::AlignBottom))
            top += room;
        else if (room > 0 && (element.alignment & Qt::AlignVCenter))
            top += room / 2;
        const qreal baseline = top + drawn.metrics.ascent();
        // Glyph positions use the same advances as width() above, so aligned texts land exactly
        // where they were measured.
        if (drawn.hasGlyphsOf(shown)) {
            addGlyphs(drawn, shown, QPointF(x, baseline));
            return;
        }
        flushGlyphs();
        // Font and pen are set only when the fallback font changes, sparing a state change for
        // each text in the same font.
        if (&drawn != m_currentFont) {
            m_painter.setFont(drawn.font);
            m_painter.setPen(Qt::black);
            m_currentFont = &drawn;
        }
        m_painter.drawText(QPointF(x, baseline), shown);
    }

    // Draws the texts gathered since the last drawing of anything else.
    void flushGlyphs()
    {
        if (m_glyphs.isEmpty())
            return;
        // Positions are absolute device coordinates, so the run is drawn from the origin; the
        // black pen colours the glyphs.
        QGlyphRun run;
        run.setRawFont(m_glyphFont->raw);
        run.setGlyphIndexes(m_glyphs);
        run.setPositions(m_positions);
        m_painter.setPen(Qt::black);
        m_painter.drawGlyphRun(QPointF(0, 0), run);
        m_glyphs.clear();
        m_positions.clear();
    }

private:
    // The texts of a band in one font go out as one run of glyphs: a PDF
    // writes each text with its own state around it, and a million rows of
    // nine cells made that a third of the file and of the time.
    void addGlyphs(const DrawnFont &drawn, const QString &text, QPointF origin)
    {
        // A run has a single raw font, so a text in another font ends the run gathered so far.
        if (&drawn != m_glyphFont)
            flushGlyphs();
        m_glyphFont = &drawn;
        qreal x = origin.x();
        for (const QChar character : text) {
            m_glyphs.append(drawn.latin1Glyphs[character.unicode()]);
            m_positions.append(QPointF(x, origin.y()));
            x += drawn.latin1Advances[character.unicode()];
        }
    }

    QPainter &m_painter;
    Fonts &m_fonts;
    // Compared by address; entries of Fonts keep their address while the cache holds them.
    const DrawnFont *m_currentFont = nullptr;
    const DrawnFont *m_glyphFont = nullptr;
    QList<quint32> m_glyphs;
    QList<QPointF> m_positions;
    qreal m_x;
    qreal m_y;
};

ReportPainter::ReportPainter(const ReportDocument &document, const ReportLayout &layout)
    : m_document(document)
    , m_layout(layout)
    , m_fonts(std::make_unique<Fonts>())
{ }

// Defined here, where Fonts is complete, since unique_ptr must be able to destroy it.
ReportPainter::~ReportPainter() = default;

void ReportPainter::paintPage(QPainter &painter, int page) const
{
    // Restored at the end, so the caller's font, pen and clip survive. The canvas lives for one
    // page; the font cache lasts across pages.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    PageCanvas canvas(painter, *m_fonts);
    // paintBand leaves white backgrounds unpainted and relies on this white page.
    canvas.fill(QRectF(QPointF(0, 0), m_document.pageSize), Qt::white);

    const QRectF content = m_document.contentRect();
    const qreal footerTop = m_layout.footerTop();
    for (const ReportPlacement &placement : m_layout.page(page)) {
        const ReportBand &band = m_document.bands[std::size_t(placement.band)];
        // Only a band placed at the top of a page and taller than the body runs past the footer.
        // It is clipped so the footer stays clear; the 1e-3 mm margin absorbs float rounding of y.
        const bool overhangs = placement.y + band.height > footerTop + 1e-3;
        if (overhangs)
            canvas.clip(
                QRectF(content.left(), placement.y, content.width(), footerTop - placement.y));
        paintBand(canvas, band, placement.row, QPointF(content.left(), placement.y), page);
        if (overhangs)
            canvas.unclip();
    }
    if (m_document.pageHeader.height > 0)
        paintBand(canvas, m_document.pageHeader, -1, content.topLeft(), page);
    if (m_document.pageFooter.height > 0)
        paintBand(canvas, m_document.pageFooter, -1, QPointF(content.left(), footerTop), page);
    if (m_document.pageFrame)
        canvas.frame(content, Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge,
                     m_document.lineWidth);
    // Texts still gathered would be lost with the canvas, so they are drawn before the state is
    // restored.
    canvas.flushGlyphs();
    painter.restore();
}

void ReportPainter::paintAll(QPagedPaintDevice &device, const RunControl *control) const
{
    QList<int> pages(m_layout.pageCount());
    std::iota(pages.begin(), pages.end(), 0);
    paintPages(device, pages, control);
}

void ReportPainter::paintPages(QPagedPaintDevice &device, const QList<int> &pages,
                               const RunControl *control) const
{
    QPageLayout pageLayout(QPageSize(m_document.pageSize, QPageSize::Millimeter),
                           QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
    // Full-page mode puts the painter's origin at the paper corner; the document's own margins
    // place the content.
    pageLayout.setMode(QPageLayout::FullPageMode);
    device.setPageLayout(pageLayout);
    QPainter painter;
    if (!painter.begin(&device))
        throw Failure(tr("The report cannot be printed: the printer or the file did not start."));
    for (qsizetype sheet = 0; sheet < pages.size(); ++sheet) {
        const int page = pages[sheet];
        // begin() already opened the first sheet, so newPage is called only before each later one.
        if (sheet > 0 && !device.newPage())
            throw Failure(tr("The report cannot be printed: page %1 did not start.").arg(page + 1));
        paintPage(painter, page);
        // Progress counts sheets rather than page numbers, so a page listed twice is reported
        // twice.
        reportPageWritten(control, int(sheet), int(pages.size()));
    }
    if (!painter.end())
        throw Failure(tr("The report cannot be printed: the printer or the file did not finish."));
}

void ReportPainter::paintBand(PageCanvas &canvas, const ReportBand &band, qsizetype row,
                              QPointF topLeft, int page) const
{
    const QRectF rect(topLeft, QSizeF(m_document.contentRect().width(), band.height));
    const QColor background = band.backgroundOfRow(row);
    // The page is white already: a white band costs nothing in a PDF of
    // twenty thousand pages.
    if (background.isValid() && background != Qt::white)
        canvas.fill(rect, background);

    for (const ReportElement &element : band.elements) {
        // Elements are drawn in list order, so a later one covers an earlier one. Texts receive
        // the page number and page count for their fields.
        if (const auto *text = std::get_if<ReportText>(&element))
            canvas.text(*text, m_document.textOf(*text, band, row, page, m_layout.pageCount()),
                        topLeft);
        else if (const auto *shape = std::get_if<ReportShape>(&element))
            canvas.shape(*shape, topLeft);
        else if (const auto *picture = std::get_if<ReportPicture>(&element))
            canvas.picture(*picture, topLeft);
    }
    canvas.frame(rect, band.frame, m_document.lineWidth);
}
