/*
 * Puts a chart view inside a widget with no margins, and turns off the view's rubber band,
 * dragging and animation. Tooltip events from the view's viewport pass through eventFilter, so the
 * text last set by showTip is the tip that appears. paperPicture reworks the same view for paper
 * and renders the widget into an image. A language change reaches derived controls through
 * retranslate.
 */
#include "components/chartcontrol.h"

#include "components/plaintext.h"

#include <QChartView>
#include <QCursor>
#include <QEvent>
#include <QGraphicsLayout>
#include <QHelpEvent>
#include <QImage>
#include <QLegend>
#include <QToolTip>
#include <QVBoxLayout>

ChartControl::ChartControl(QWidget *parent)
    : QWidget(parent)
    , m_view(new QChartView(this))
{
    // The view fills the widget with no margin, so the widget's size is the chart's size;
    // paperPicture relies on this when it resizes the widget.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    m_view->setRubberBand(QChartView::NoRubberBand);
    m_view->setDragMode(QGraphicsView::NoDrag);
    m_view->setRenderHint(QPainter::Antialiasing);
    QChart *shown = m_view->chart();
    shown->setAnimationOptions(QChart::NoAnimation);
    shown->setBackgroundRoundness(0);
    // Help events would otherwise go to the chart's items, which have no tips.
    m_view->viewport()->installEventFilter(this);
}

QImage ChartControl::paperPicture(const QSizeF &millimetres, qreal dotsPerInch)
{
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setBackgroundBrush(Qt::white);
    chart()->layout()->setContentsMargins(0, 0, 0, 0);
    chart()->setBackgroundVisible(false);
    // The legend of a small chart on paper holds all its entries.
    QFont legendFont = chart()->legend()->font();
    legendFont.setPointSizeF(7);
    chart()->legend()->setFont(legendFont);
    chart()->legend()->setContentsMargins(0, 0, 0, 0);

    // The size in pixels at the screen's logical resolution: 100 mm at 96 dpi gives 100 / 25.4 *
    // 96 = 377.95, so 378 pixels.
    const qreal dpi = logicalDpiX();
    const QSize size(qRound(millimetres.width() / 25.4 * dpi),
                     qRound(millimetres.height() / 25.4 * dpi));
    // The widget can then be resized and rendered without ever appearing as a window.
    setAttribute(Qt::WA_DontShowOnScreen);
    resize(size);
    // Applies the new size to the view before rendering, not at the next event loop pass.
    layout()->activate();

    // At least 1: 300 dpi over 96 gives 3.125, so a 378-pixel width becomes 1181. A request below
    // the screen's resolution keeps the screen's pixel size.
    const qreal ratio = qMax<qreal>(1, dotsPerInch / dpi);
    QImage image(QSize(qRound(size.width() * ratio), qRound(size.height() * ratio)),
                 QImage::Format_RGB32);
    // The widget is laid out at logical size and drawn scaled up into the larger image. The ratio
    // goes back to 1 afterwards, so callers get the image in its real pixels.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    render(&image);
    image.setDevicePixelRatio(1);
    return image;
}

QChart *ChartControl::chart() const
{
    return m_view->chart();
}

void ChartControl::showTip(const QString &label, qint64 value)
{
    // The text is kept so that later tooltip events from the viewport show the same tip. It is
    // also shown at once at the cursor.
    m_tip = PlainText::forToolTip(tr("%1: %2").arg(label, QString::number(value)));
    QToolTip::showText(QCursor::pos(), m_tip, m_view->viewport());
}

void ChartControl::hideTip()
{
    // With the text empty, the filter hides the tip on the next help events.
    m_tip.clear();
    QToolTip::hideText();
}

void ChartControl::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

bool ChartControl::eventFilter(QObject *watched, QEvent *event)
{
    // Only the viewport's tooltip events are taken. Returning true consumes them.
    if (watched == m_view->viewport() && event->type() == QEvent::ToolTip) {
        if (m_tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), m_tip,
                               m_view->viewport());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
