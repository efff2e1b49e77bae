/*
 * Paints the logo in a fixed 344 by 122 unit design space, scaled to the requested pixels, with
 * filled bars and round-capped strokes on white.
 */
#include "report/reportlogo.h"

#include <QPainter>

namespace {

constexpr qreal designWidth = 344;
constexpr qreal designHeight = 122;

} // namespace

QImage reportLogo(const QSize &pixels)
{
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Width and height scale separately, so a size of another shape stretches the drawing.
    painter.scale(pixels.width() / designWidth, pixels.height() / designHeight);

    const QColor ink(40, 52, 72);
    const QColor directions[] = {QColor(255, 128, 64), QColor(130, 155, 254), QColor(252, 209, 36)};
    constexpr qreal baseline = 104;
    for (int bar = 0; bar < 3; ++bar) {
        // The bars are 34, 61 and 88 units high at x 16, 56 and 96, all standing on the baseline.
        const qreal height = 34 + bar * 27;
        painter.fillRect(QRectF(16 + bar * 40, baseline - height, 32, height), directions[bar]);
    }
    painter.fillRect(QRectF(8, baseline, 128, 5), ink);

    painter.setPen(QPen(ink, 10, Qt::SolidLine, Qt::RoundCap));
    for (int stroke = 0; stroke < 4; ++stroke) {
        const qreal x = 178 + stroke * 36;
        painter.drawLine(QPointF(x, 22), QPointF(x, baseline));
    }
    painter.drawLine(QPointF(160, 92), QPointF(306, 34));
    return image;
}
