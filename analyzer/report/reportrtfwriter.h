#pragma once

#include "report/reportlayout.h"

#include <QIODevice>

class RunControl;

// The report as a Rich Text document for word processors: A4 with the
// report's margins, the page header and footer as the document's own (with
// the page number as a field), each band as a table row of its height with
// its background and frame, its texts on tab stops at their places, its
// pictures as PNG, and the rows of a detail band as table rows with a cell
// per text. The word processor breaks the pages itself; a forced page break
// stays one. Rectangles and lines inside a band are left out. Written band by
// band as it goes. Throws Failure when the device fails.
// control, when given, follows the pages written and can stop the writing.
void writeReportRtf(const ReportDocument &document, const ReportLayout &layout, QIODevice &device,
                    const RunControl *control = nullptr);
