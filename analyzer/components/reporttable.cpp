/*
 * Turns a band's texts into table cells from left to right, each cell starting where the one
 * before ended, with empty cells for gaps wider than smallestGap.
 */
#include "components/reporttable.h"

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
        // A text that overlaps the one before starts where that one ends, so cells never overlap.
        const qreal left = qMax(text->box.left(), x);
        if (left - x > smallestGap)
            cells.push_back({x, left, nullptr});
        const qreal next = index + 1 < texts.size() ? texts[index + 1]->box.left() : width;
        const qreal end = text->box.width() > 0 ? text->box.right() : next;
        // Each cell is at least smallestGap wide and ends at the band's width at most. E.g. texts
        // of width 0 at 0 and 30 in a band 100 wide give cells 0–30 and 30–100.
        const qreal right = qBound(left + smallestGap, end, width);
        cells.push_back({left, right, text});
        x = right;
    }
    if (width - x > smallestGap)
        cells.push_back({x, width, nullptr});
    return cells;
}
