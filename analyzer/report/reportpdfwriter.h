#pragma once

#include "report/reportlayout.h"

#include <QIODevice>

class RunControl;

// The report as a PDF document of its pages, content compressed, through
// the same painter as the preview. Throws Failure.
// control, when given, follows the pages written and can stop the writing.
void writeReportPdf(const ReportDocument &document, const ReportLayout &layout, QIODevice &device,
                    const RunControl *control = nullptr);
