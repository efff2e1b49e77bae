#include "report/reportpdfwriter.h"

#include "report/reportpainter.h"

#include <QPdfWriter>

namespace {

// Fine enough for lines of a fifth of a millimetre; a finer grid only
// lengthens every coordinate written.
constexpr int pdfResolution = 300;

} // namespace

void writeReportPdf(const ReportDocument &document, const ReportLayout &layout, QIODevice &device,
                    const RunControl *control)
{
    QPdfWriter writer(&device);
    writer.setResolution(pdfResolution);
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Pbxtally"));
    ReportPainter(document, layout).paintAll(writer, control);
}
