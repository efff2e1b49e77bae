/*
 * Computes page breaks for the body bands in one downward pass. Each printed band, and each row of
 * a detail band, becomes a placement at the running height. A new page starts when the next
 * placement would pass the footer top. Pages are stored as start indexes into one flat vector of
 * placements, so page() only has to slice it.
 */
#include "report/reportlayout.h"

namespace {

// Heights add up in floating point: a band that ends exactly at the footer
// must still fit.
constexpr qreal fitSlack = 1e-4;

// What must fit below a band for it to stay on the page: a column heading
// takes the first row of its detail band along.
qreal heightToFit(const std::vector<ReportBand> &bands, std::size_t index)
{
    const ReportBand &band = bands[index];
    if (band.kind != ReportBandKind::ColumnHeading || index + 1 == bands.size())
        return band.height;
    const ReportBand &next = bands[index + 1];
    // A page break or a band with no rows after the heading leaves nothing to keep it with.
    if (next.kind != ReportBandKind::Detail || next.pageBreakBefore || next.printCount() == 0)
        return band.height;
    // With 10 mm left above the footer, a 6 mm heading and a 5 mm first row need 11 mm, so both
    // move to the next page together.
    return band.height + next.height;
}

} // namespace

ReportLayout::ReportLayout(const ReportDocument &document)
{
    const QRectF content = document.contentRect();
    const qreal bodyTop = content.top() + document.pageHeader.height;
    m_footerTop = content.bottom() - document.pageFooter.height;

    qsizetype placements = 0;
    for (const ReportBand &band : document.bands)
        placements += band.printCount();
    m_placements.reserve(std::size_t(placements));

    qreal y = bodyTop;
    bool pageEmpty = true;
    m_pageStarts.push_back(0);
    const auto startPage = [&] {
        m_pageStarts.push_back(m_placements.size());
        y = bodyTop;
        pageEmpty = true;
    };
    const auto place = [&](std::size_t band, qint64 row, qreal height, qreal needed) {
        // A band on an empty page is placed whatever its height, so an oversized band never opens
        // endless empty pages; the painter cuts it at the footer.
        if (!pageEmpty && y + needed > m_footerTop + fitSlack)
            startPage();
        m_placements.push_back({qint32(band), float(y), row});
        y += height;
        pageEmpty = false;
    };

    for (std::size_t index = 0; index < document.bands.size(); ++index) {
        const ReportBand &band = document.bands[index];
        const qsizetype count = band.printCount();
        if (count == 0)
            continue;
        // A break asked for at the top of a page is already met, so no blank page is made.
        if (band.pageBreakBefore && !pageEmpty)
            startPage();
        if (band.kind == ReportBandKind::Detail) {
            for (qsizetype row = 0; row < count; ++row)
                place(index, row, band.height, band.height);
        } else {
            place(index, -1, band.height, heightToFit(document.bands, index));
        }
    }
}

std::span<const ReportPlacement> ReportLayout::page(int index) const
{
    const std::size_t begin = m_pageStarts[std::size_t(index)];
    const std::size_t end = std::size_t(index) + 1 < m_pageStarts.size()
        ? m_pageStarts[std::size_t(index) + 1]
        : m_placements.size();
    return std::span<const ReportPlacement>(m_placements).subspan(begin, end - begin);
}
