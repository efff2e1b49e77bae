/*
 * Runs the file writer on a background job and passes the job's progress, end and failure on as
 * this object's own signals.
 */
#include "report/reportexport.h"

#include "analysis/runcontrol.h"

using namespace std::chrono_literals;

ReportExport::ReportExport(QObject *parent)
    : QObject(parent)
    // The window hears of the pages written at most every 100 ms.
    , m_job(QStringLiteral("Report export"), 100ms)
{
    // The job counts in qint64; the window's signal carries int page numbers.
    connect(&m_job, &BackgroundJob::progressChanged, this, [this](qint64 pages, qint64 pageCount) {
        emit progressChanged(int(pages), int(pageCount));
    });
    connect(&m_job, &BackgroundJob::finished, this, &ReportExport::finished);
    connect(&m_job, &BackgroundJob::failed, this, &ReportExport::failed);
}

void ReportExport::start(std::shared_ptr<const ComposedReport> report, ReportFormat format,
                         const QString &fileName)
{
    // The lambda holds its own shared pointer, so the composed report stays alive on the worker
    // thread even after the caller drops its pointer.
    m_job.start([report = std::move(report), format, fileName](RunControl &control) {
        writeReportFile(*report, format, fileName, &control);
        return QVariant();
    });
}
