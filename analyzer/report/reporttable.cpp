#include "report/reporttable.h"

#include <algorithm>

namespace {

// Narrower gaps are rounding, not room between texts.
constexpr qreal smallestGap = 0.05;

} // namespace

std::vector<ReportTableCell> reportTableCells(const ReportBand &band, qreal width)
{
    std::vector<const ReportText *> texts;
    for (const ReportElement &element : band.elements)
        if (const auto *text = std::get_if<ReportText>(&element))
            texts.push_back(text);
    std::stable_sort(texts.begin(), texts.end(), [](const ReportText *a, const ReportText *b) {
        return a->box.left() < b->box.left();
    });

    std::vector<ReportTableCell> cells;
    qreal x = 0;
    for (std::size_t index = 0; index < texts.size() && x < width; ++index) {
        const ReportText *text = texts[index];
        const bool left = !(text->alignment & (Qt::AlignRight | Qt::AlignHCenter));
        const bool right = text->alignment & Qt::AlignRight;
        // A text aligned right may start anywhere before its box, and one
        // aligned left may end anywhere after it: the gaps go to them.
        qreal start = qMax(text->box.left(), x);
        if (right)
            start = x;
        else if (start - x > smallestGap)
            cells.push_back({x, start, nullptr});
        const qreal next = index + 1 < texts.size() ? texts[index + 1]->box.left() : width;
        const qreal end = left || text->box.width() <= 0 ? next : text->box.right();
        const qreal stop = qBound(start + smallestGap, end, width);
        cells.push_back({start, stop, text});
        x = stop;
    }
    if (width - x > smallestGap)
        cells.push_back({x, width, nullptr});
    return cells;
}
