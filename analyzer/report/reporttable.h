#pragma once

#include "report/reportdocument.h"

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

// The cells of a detail band for the writers whose rows are tables, in the
// order of the texts' left edges: each text's cell covers its box, a text
// aligned left reaching on to the next text and one aligned right back to
// the previous one; what is left between them and up to the band's width
// goes to empty cells. A box of width 0 reaches to the next text. The texts
// keep their places and alignments as far as a table can hold them.
std::vector<ReportTableCell> reportTableCells(const ReportBand &band, qreal width);
