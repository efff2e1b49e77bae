#pragma once

#include "report/reportdocument.h"

#include <span>
#include <vector>

// One body band printed on a page: which band, for which data row (-1 but
// in a detail band) and where its top lies, in millimetres from the top of
// the page. The page header and footer are not listed: they print on every
// page at the top and the bottom of the content.
struct ReportPlacement
{
    qint32 band;
    float y;
    qint64 row;
};

// The pages of a report, computed in one pass over its bands. A page is a
// short list of placements, no texts and no drawings, so the layout of a
// million rows takes a few megabytes; the texts come from the data sources
// when a page is drawn or written.
//
// Bands flow down the page between the page header and the page footer. A
// band that does not fit in what is left of a page goes to the next page,
// as does a band that asks for a page break. A column heading band never
// stays alone at the bottom of a page: it moves on with the first row of the
// detail band after it. A band higher than a whole page prints at the top of
// a page of its own and is cut at the footer.
class ReportLayout
{
public:
    explicit ReportLayout(const ReportDocument &document);

    int pageCount() const { return int(m_pageStarts.size()); }
    std::span<const ReportPlacement> page(int index) const;

    // The top of the page footer, in millimetres from the top of the page.
    qreal footerTop() const { return m_footerTop; }

private:
    std::vector<ReportPlacement> m_placements;
    std::vector<std::size_t> m_pageStarts;
    qreal m_footerTop = 0;
};
