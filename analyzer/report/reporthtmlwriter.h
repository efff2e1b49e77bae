#pragma once

#include "report/reportlayout.h"

#include <QIODevice>

class RunControl;

// The report as one HTML document of its pages: each band where the page
// has it, the rows of a detail band as a table, pictures embedded as PNG
// images. Written page by page as it goes, so a report of a million rows
// never stands in memory as one text. Throws Failure when the device fails.
// control, when given, follows the pages written and can stop the writing.
void writeReportHtml(const ReportDocument &document, const ReportLayout &layout, QIODevice &device,
                     const RunControl *control = nullptr);
