#pragma once

#include "components/reportlayout.h"

#include <QIODevice>

// The report as a PDF document of its pages, content compressed, through
// the same painter as the preview. Throws Failure.
void writeReportPdf(const ReportDocument &document, const ReportLayout &layout, QIODevice &device);
