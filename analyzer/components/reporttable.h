#pragma once

#include "components/reportdocument.h"

#include <vector>

// A cell of a detail band written as a table row, in millimetres from the
// band's left edge: a text of the band or, without one, the gap before the
// next text.
struct ReportTableCell
{
    qreal left;
    qreal right;
    const ReportText *text;
};

// The cells of a detail band for the writers whose rows are tables: each
// text from the left edge of its box to its right edge (a box of width 0: to
// the next text), in the order of their left edges, gaps filled by empty
// cells up to the band's width. The texts keep their places and alignments
// as far as a table can hold them.
std::vector<ReportTableCell> reportTableCells(const ReportBand &band, qreal width);
