/*
 * Holds a composed report and sends it to a file writer or a printer. writeReportFile picks the
 * HTML, PDF or RTF writer and passes it to writeFileAtomically. printReport turns the printer's
 * range, order and copies into a list of page indices and paints them.
 */
#include "report/composedreport.h"

#include "analysis/atomicfile.h"
#include "report/reporthtmlwriter.h"
#include "report/reportpainter.h"
#include "report/reportpdfwriter.h"
#include "report/reportrtfwriter.h"
#include "shared/failure.h"

#include <QCoreApplication>
#include <QPrinter>

#include <algorithm>

// m_layout is built from the member m_document, not from the moved-from parameter, and this works
// because m_document is declared first.
ComposedReport::ComposedReport(ReportDocument document)
    : m_document(std::move(document))
    , m_layout(m_document)
{ }

void writeReportFile(const ComposedReport &report, ReportFormat format, const QString &fileName,
                     const RunControl *control)
{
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
    writeFileAtomically(fileName, write);
}

QList<int> printedPages(int pageCount, const QPrinter &printer)
{
    // Without PageRange, every page is printed. Ranges count pages from 1, while the returned
    // indices count from 0.
    const QPageRanges range
        = printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges();
    QList<int> pages;
    for (int page = 0; page < pageCount; ++page) {
        if (range.isEmpty() || range.contains(page + 1))
            pages.append(page);
    }
    // Qt leaves the order to the application, for a printer as for a file.
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(pages.begin(), pages.end());
    // A printer that makes copies itself gets each page once. For example, pages {0,1} with 2
    // copies give 0,1,0,1 when collated and 0,0,1,1 when not.
    const int copies = printer.supportsMultipleCopies() ? 1 : qMax(1, printer.copyCount());
    QList<int> printed;
    printed.reserve(pages.size() * copies);
    if (printer.collateCopies()) {
        for (int copy = 0; copy < copies; ++copy)
            printed.append(pages);
    } else {
        for (const int page : std::as_const(pages))
            printed.append(QList<int>(copies, page));
    }
    return printed;
}

void printReport(const ComposedReport &report, QPrinter &printer)
{
    const QList<int> pages = printedPages(report.pageCount(), printer);
    // The list is empty when the chosen range lies beyond the last page, for example pages 5-6 of
    // a 3-page report.
    if (pages.isEmpty())
        throw Failure(
            QCoreApplication::translate(
                "ComposedReport", "The pages chosen are not in the report: it ends with page %1.")
                .arg(report.pageCount()));
    printer.setDocName(report.document().title);
    ReportPainter(report.document(), report.layout()).paintPages(printer, pages);
}
