/*
 * Keeps a composed document with its layout and sends it to a file as HTML, PDF or Rich Text, or
 * to a printer.
 */
#include "reporting/composedreport.h"

#include "components/reportfile.h"
#include "components/reporthtmlwriter.h"
#include "components/reportpainter.h"
#include "components/reportpdfwriter.h"
#include "components/reportrtfwriter.h"

#include <QPrinter>

ComposedReport::ComposedReport(ReportDocument document)
    : m_document(std::move(document))
    , m_layout(m_document)
{ }

void writeReportFile(const ComposedReport &report, ReportFormat format, const QString &fileName,
                     const RunControl *control)
{
    // Handed to saveReportFile, which supplies the device; control goes on to the chosen writer so
    // it can follow or stop the writing.
    const auto write = [&](QIODevice &device) {
        switch (format) {
        case ReportFormat::Html:
            writeReportHtml(report.document(), report.layout(), device, control);
            break;
        case ReportFormat::Pdf:
            writeReportPdf(report.document(), report.layout(), device, control);
            break;
        case ReportFormat::RichText:
            writeReportRtf(report.document(), report.layout(), device, control);
            break;
        }
    };
    saveReportFile(fileName, write);
}

void printReport(const ComposedReport &report, QPrinter &printer)
{
    // Copies and range are set before painting, so whatever a print dialog left, one copy of every
    // page is printed.
    printer.setCopyCount(1);
    printer.setPrintRange(QPrinter::AllPages);
    printer.setDocName(report.document().title);
    ReportPainter(report.document(), report.layout()).paintAll(printer);
}
