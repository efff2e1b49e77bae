/*
 * Ties each written page to the export's run control: first a check for a stop request, then the
 * progress report.
 */
#include "report/reportfile.h"

#include "analysis/runcontrol.h"
#include "shared/failure.h"

#include <QCoreApplication>

void reportPageWritten(const RunControl *control, int page, int pageCount)
{
    if (!control)
        return;
    // The stop check comes first, so a stopped export never reports the page just written.
    if (control->isCancelled())
        throw Failure(QCoreApplication::translate("ReportFile", "The report was stopped."));
    // After page 0 it reports 1 of pageCount pages done.
    if (control->progress)
        control->progress(page + 1, pageCount);
}
