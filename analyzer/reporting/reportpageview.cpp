/*
 * Paints one page of a composed report into a scroll area at a zoom in percent, through a
 * ReportPainter built from that report. The scroll ranges come from the zoomed page size plus a
 * margin on each side, so updateScrollBars runs whenever the zoom, the report or the viewport size
 * changes. paintEvent derives the page's origin from the same sizes and the bars' values, so
 * scrolling needs only a repaint.
 */
#include "reporting/reportpageview.h"

#include "report/composedreport.h"
#include "report/reportpainter.h"

#include <QPainter>
#include <QScrollBar>

namespace {

// Room around a page larger than the view.
constexpr int pageMargin = 8;

} // namespace

ReportPageView::ReportPageView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Dark);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setTracking(true);
}

ReportPageView::~ReportPageView() = default;

void ReportPageView::setReport(std::shared_ptr<const ComposedReport> report)
{
    // The old painter goes before the report it was built from is replaced.
    m_painter.reset();
    m_report = std::move(report);
    if (m_report)
        m_painter = std::make_unique<ReportPainter>(m_report->document(), m_report->layout());
    m_page = 0;
    updateScrollBars();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit pageChanged(pageNumber(), pageCount());
}

int ReportPageView::pageCount() const
{
    return m_report ? m_report->pageCount() : 0;
}

void ReportPageView::setPageNumber(int number)
{
    if (number < 1 || number > pageCount())
        return;
    m_page = number - 1;
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit pageChanged(pageNumber(), pageCount());
}

void ReportPageView::setZoom(qreal percent)
{
    m_zoom = percent;
    updateScrollBars();
    viewport()->update();
}

qreal ReportPageView::fitZoom() const
{
    const QSizeF page = realPageSize();
    const QSize view = maximumViewportSize();
    // This takes 95 times the smaller view-to-page ratio, measured on the viewport without scroll
    // bars. For example, a 600×800 view and a 794×1123 page give 95 × min(0.756, 0.712) ≈ 67.7.
    return 95 * qMin(view.width() / page.width(), view.height() / page.height());
}

qreal ReportPageView::widthZoom() const
{
    return 90 * maximumViewportSize().width() / realPageSize().width();
}

QSizeF ReportPageView::realPageSize() const
{
    // Without a report, an A4 size in millimetres is used; 25.4 mm per inch converts it to pixels
    // at the screen's logical DPI, so 210 mm at 96 DPI ≈ 794 px.
    const QSizeF millimetres = m_report ? m_report->document().pageSize : QSizeF(210, 297);
    return QSizeF(millimetres.width() * logicalDpiX() / 25.4,
                  millimetres.height() * logicalDpiY() / 25.4);
}

QSizeF ReportPageView::zoomedPageSize() const
{
    return realPageSize() * (m_zoom / 100);
}

void ReportPageView::updateScrollBars()
{
    const QSizeF page = zoomedPageSize();
    const QSize view = viewport()->size();
    const auto fit = [](QScrollBar *bar, qreal extent, int shown) {
        // The range is how far the page plus a margin on each side exceeds the view, never below
        // 0; a 1000 px page in a 600 px view gives 0 to 416.
        bar->setRange(0, qMax(0, qCeil(extent) + 2 * pageMargin - shown));
        bar->setPageStep(shown);
        bar->setSingleStep(qMax(1, shown / 20));
    };
    fit(horizontalScrollBar(), page.width(), view.width());
    fit(verticalScrollBar(), page.height(), view.height());
}

void ReportPageView::paintEvent(QPaintEvent *)
{
    if (!m_painter)
        return;
    const QSizeF page = zoomedPageSize();
    const QSize view = viewport()->size();
    const auto origin = [](qreal extent, int shown, const QScrollBar *bar) {
        // A page that fits with its margins is centred and the bar is ignored; otherwise the page
        // starts one margin in, shifted by the bar's value.
        if (extent + 2 * pageMargin <= shown)
            return (shown - extent) / 2;
        return qreal(pageMargin - bar->value());
    };
    QPainter painter(viewport());
    // Chart pictures drawn much smaller than their size stay legible.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(origin(page.width(), view.width(), horizontalScrollBar()),
                      origin(page.height(), view.height(), verticalScrollBar()));
    painter.scale(m_zoom / 100, m_zoom / 100);
    m_painter->paintPage(painter, m_page);
}

void ReportPageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void ReportPageView::scrollContentsBy(int, int)
{
    viewport()->update();
}
