#pragma once

#include "report/reportdocument.h"
#include "report/reportlayout.h"

#include <QList>
#include <QString>

class QPrinter;
class RunControl;

// A generated report: its document and its pages, ready to be shown,
// printed or written. The pages refer to the document, so it stays where it
// was made.
class ComposedReport
{
public:
    explicit ComposedReport(ReportDocument document);
    Q_DISABLE_COPY_MOVE(ComposedReport)

    const ReportDocument &document() const { return m_document; }
    const ReportLayout &layout() const { return m_layout; }
    int pageCount() const { return m_layout.pageCount(); }

private:
    ReportDocument m_document;
    ReportLayout m_layout;
};

// The files a report is exported to.
enum class ReportFormat { Html, Pdf, RichText };

// Writes the report into a file of this format. The file takes its name only
// once it is complete: a report that cannot be written leaves nothing under
// that name. Throws Failure with the file's error.
void writeReportFile(const ComposedReport &report, ReportFormat format, const QString &fileName,
                     const RunControl *control = nullptr);

// The pages to print, numbered from 0, in printing order: the range chosen
// for the printer (every page without one), last page first when asked,
// and as many times as the copies asked for when the printer does not make
// them itself, each copy whole when they are collated, else each page as
// many times in a row.
QList<int> printedPages(int pageCount, const QPrinter &printer);

// Prints the report on the printer as it is set up: its range of pages and
// its copies. Throws Failure, also when the range holds no page of the
// report.
void printReport(const ComposedReport &report, QPrinter &printer);
