#include "components/reportfile.h"

#include "analysis/runcontrol.h"
#include "shared/failure.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

void saveReportFile(const QString &fileName, const std::function<void(QIODevice &device)> &write)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw Failure(QCoreApplication::translate("ReportFile", "Cannot create the file %1: %2")
                          .arg(QDir::toNativeSeparators(fileName), file.errorString()));
    write(file);
    if (!file.commit())
        throw Failure(QCoreApplication::translate("ReportFile", "Cannot write the file %1: %2")
                          .arg(QDir::toNativeSeparators(fileName), file.errorString()));
}

void reportPageWritten(const RunControl *control, int page, int pageCount)
{
    if (!control)
        return;
    if (control->isCancelled())
        throw Failure(QCoreApplication::translate("ReportFile", "The report was stopped."));
    if (control->progress)
        control->progress(page + 1, pageCount);
}
