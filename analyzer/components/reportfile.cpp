/*
 * Two helpers for the report writers: one saves through an OutputFile, the other reports progress
 * and cancellation between pages.
 */
#include "components/reportfile.h"

#include "analysis/runcontrol.h"
#include "components/outputfile.h"
#include "shared/failure.h"

#include <QCoreApplication>

void saveReportFile(const QString &fileName, const std::function<void(QIODevice &device)> &write)
{
    OutputFile(fileName).write(write);
}

void reportPageWritten(const RunControl *control, int page, int pageCount)
{
    if (!control)
        return;
    if (control->isCancelled())
        throw Failure(QCoreApplication::translate("ReportFile", "The report was stopped."));
    // Pages count from 0 here and from 1 for the callback: after page 0 of 5 it hears 1 of 5.
    if (control->progress)
        control->progress(page + 1, pageCount);
}
