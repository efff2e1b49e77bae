/*
 * Paints a laid-out report onto a paint device. The document gives the page size, bands and texts
 * in millimetres, the layout gives which band and row stand at what height on each page, and a
 * Scale turns millimetres into the device's pixels. paintAll sets the device's page to the
 * document's size with no margins, begins the painter and paints page after page, asking for a new
 * page before each but the first. paintPage draws the placed bands, clipping any that run into the
 * footer, then the page header, footer and frame over them. Font metrics are cached per font and
 * dropped when the device's vertical DPI changes.
 */
#include "components/reportpainter.h"

#include "shared/failure.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

// Millimetres to pixels of the painter's device.
struct ReportPainter::Scale
{
    // logicalDpi / 25.4 gives pixels per millimetre: at 96 dpi about 3.78, so a 10 mm box is about
    // 37.8 pixels wide.
    explicit Scale(const QPaintDevice &device)
        : x(device.logicalDpiX() / 25.4)
        , y(device.logicalDpiY() / 25.4)
    { }

    QPointF point(QPointF mm) const { return QPointF(mm.x() * x, mm.y() * y); }
    QRectF rect(const QRectF &mm) const
    {
        return QRectF(mm.x() * x, mm.y() * y, mm.width() * x, mm.height() * y);
    }
    // Lengths such as line widths use only the horizontal scale.
    qreal length(qreal mm) const { return mm * x; }

    qreal x;
    qreal y;
};

namespace {

QPen linePen(qreal width)
{
    return QPen(QBrush(Qt::black), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

void paintFrame(QPainter &painter, const QRectF &rect, Qt::Edges edges, const QPen &pen)
{
    // No edges draw nothing and leave the painter's pen as it was.
    if (!edges)
        return;
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // All four edges draw as one rectangle, so its corners meet with the pen's miter join instead
    // of as four separate lines.
    if (edges == (Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge)) {
        painter.drawRect(rect);
        return;
    }
    if (edges & Qt::TopEdge)
        painter.drawLine(rect.topLeft(), rect.topRight());
    if (edges & Qt::BottomEdge)
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    if (edges & Qt::LeftEdge)
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
    if (edges & Qt::RightEdge)
        painter.drawLine(rect.topRight(), rect.bottomRight());
}

void paintShape(QPainter &painter, const QRectF &box, const ReportShape &shape, qreal lineWidth)
{
    painter.setPen(linePen(lineWidth));
    switch (shape.kind) {
    case ReportShape::Kind::Rectangle:
        // An invalid fill colour means the outline alone.
        painter.setBrush(shape.fill.isValid() ? QBrush(shape.fill) : QBrush(Qt::NoBrush));
        painter.drawRect(box);
        break;
    case ReportShape::Kind::HorizontalLine:
        painter.drawLine(box.topLeft(), box.topRight());
        break;
    case ReportShape::Kind::VerticalLine:
        painter.drawLine(box.topLeft(), box.bottomLeft());
        break;
    }
}

} // namespace

ReportPainter::ReportPainter(const ReportDocument &document, const ReportLayout &layout)
    : m_document(document)
    , m_layout(layout)
{ }

void ReportPainter::paintPage(QPainter &painter, int page) const
{
    const Scale scale(*painter.device());
    const QRectF content = m_document.contentRect();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // White under everything, over the whole page from its corner and not only the content
    // rectangle.
    painter.fillRect(scale.rect(QRectF(QPointF(0, 0), m_document.pageSize)), Qt::white);

    const qreal footerTop = m_layout.footerTop();
    for (const ReportPlacement &placement : m_layout.page(page)) {
        const ReportBand &band = m_document.bands[std::size_t(placement.band)];
        // A band that passes the footer's top by more than 1e-3 mm is clipped there; the tolerance
        // keeps rounding from clipping a band that ends exactly at the footer. E.g. footer at 270
        // mm and a 15 mm band at 260 mm: the clip is 10 mm high.
        const bool overhangs = placement.y + band.height > footerTop + 1e-3;
        if (overhangs)
            painter.setClipRect(scale.rect(
                QRectF(content.left(), placement.y, content.width(), footerTop - placement.y)));
        paintBand(painter, scale, band, placement.row, QPointF(content.left(), placement.y), page);
        if (overhangs)
            painter.setClipping(false);
    }
    // Header and footer paint after the bands, with row -1, so they stand above any band that
    // reaches them.
    if (m_document.pageHeader.height > 0)
        paintBand(painter, scale, m_document.pageHeader, -1, content.topLeft(), page);
    if (m_document.pageFooter.height > 0)
        paintBand(painter, scale, m_document.pageFooter, -1, QPointF(content.left(), footerTop),
                  page);
    // The frame goes last, over everything on the page.
    if (m_document.pageFrame)
        paintFrame(painter, scale.rect(content),
                   Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge,
                   linePen(scale.length(m_document.lineWidth)));
    painter.restore();
}

void ReportPainter::paintAll(QPagedPaintDevice &device) const
{
    QPageLayout pageLayout(QPageSize(m_document.pageSize, QPageSize::Millimeter),
                           QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
    // Full-page mode puts the painter's origin at the paper's corner instead of inside margins,
    // which is where paintPage's millimetre coordinates start.
    pageLayout.setMode(QPageLayout::FullPageMode);
    device.setPageLayout(pageLayout);
    QPainter painter;
    if (!painter.begin(&device))
        throw Failure(tr("The report cannot be printed: the printer or the file did not start."));
    for (int page = 0; page < m_layout.pageCount(); ++page) {
        // The first page exists once begin() succeeds; each later one has to be asked for, and a
        // refused one stops the report, named by its number from 1.
        if (page > 0 && !device.newPage())
            throw Failure(tr("The report cannot be printed: page %1 did not start.").arg(page + 1));
        paintPage(painter, page);
    }
    if (!painter.end())
        throw Failure(tr("The report cannot be printed: the printer or the file did not finish."));
}

void ReportPainter::paintBand(QPainter &painter, const Scale &scale, const ReportBand &band,
                              qsizetype row, QPointF topLeft, int page) const
{
    const QRectF rect
        = scale.rect(QRectF(topLeft, QSizeF(m_document.contentRect().width(), band.height)));
    const QColor background = band.backgroundOfRow(row);
    // The page is white already: a white band costs nothing in a PDF of
    // twenty thousand pages.
    if (background.isValid() && background != Qt::white)
        painter.fillRect(rect, background);

    for (const ReportElement &element : band.elements) {
        if (const auto *text = std::get_if<ReportText>(&element)) {
            paintText(painter, scale, *text,
                      m_document.textOf(*text, band, row, page, m_layout.pageCount()), topLeft);
        } else if (const auto *shape = std::get_if<ReportShape>(&element)) {
            // Element boxes are relative to the band's top-left corner, so each is moved by it
            // before scaling.
            paintShape(painter, scale.rect(shape->box.translated(topLeft)), *shape,
                       scale.length(shape->lineWidth));
        } else if (const auto *picture = std::get_if<ReportPicture>(&element)) {
            painter.drawImage(scale.rect(picture->box.translated(topLeft)), picture->image);
        }
    }
    // The band's frame is drawn over its texts and shapes.
    paintFrame(painter, rect, band.frame, linePen(scale.length(m_document.lineWidth)));
}

void ReportPainter::paintText(QPainter &painter, const Scale &scale, const ReportText &element,
                              const QString &text, QPointF topLeft) const
{
    if (text.isEmpty())
        return;
    const QFontMetricsF &metrics = metricsOf(element.font, painter);
    const QRectF box = scale.rect(element.box.translated(topLeft));
    QString shown = text;
    // A text wider than a box of positive width is cut with an ellipsis at its right; a box of
    // width 0 lets the text run on. The width is measured again after eliding, so that alignment
    // uses what is shown.
    qreal width = metrics.horizontalAdvance(shown);
    if (box.width() > 0 && width > box.width()) {
        shown = metrics.elidedText(text, Qt::ElideRight, box.width());
        width = metrics.horizontalAdvance(shown);
    }
    // Right alignment wins over centring; neither means left.
    qreal x = box.left();
    if (element.alignment & Qt::AlignRight)
        x = box.right() - width;
    else if (element.alignment & Qt::AlignHCenter)
        x = box.center().x() - width / 2;
    qreal top = box.top();
    // The text moves down only when the box is taller than a line: in a 20 px box with 14 px
    // lines, bottom alignment moves it 6 px and centring 3 px. A shorter box keeps the text at its
    // top.
    const qreal room = box.height() - metrics.height();
    if (room > 0 && (element.alignment & Qt::AlignBottom))
        top += room;
    else if (room > 0 && (element.alignment & Qt::AlignVCenter))
        top += room / 2;
    // The font is set only when it differs, sparing a change for each of thousands of texts.
    if (painter.font() != element.font)
        painter.setFont(element.font);
    painter.setPen(Qt::black);
    // drawText takes the baseline, hence the top plus the ascent.
    painter.drawText(QPointF(x, top + metrics.ascent()), shown);
}

const QFontMetricsF &ReportPainter::metricsOf(const QFont &font, const QPainter &painter) const
{
    // Metrics measured for one resolution are wrong for another, so the whole cache goes when the
    // DPI changes. The reference returned holds only until the next call that clears or inserts.
    const int dpi = painter.device()->logicalDpiY();
    if (dpi != m_metricsDpi) {
        m_metrics.clear();
        m_metricsDpi = dpi;
    }
    auto found = m_metrics.find(font);
    if (found == m_metrics.end())
        found = m_metrics.insert(font, QFontMetricsF(font, painter.device()));
    return *found;
}
