#pragma once

#include "analysis/backgroundjob.h"
#include "report/composedreport.h"

#include <QObject>

#include <memory>

// Writes a report file on a thread of its own, so that the window never
// waits for the twenty thousand pages of a year: it tells how many pages are
// written a few times a second and can be stopped, which leaves no file.
class ReportExport : public QObject
{
    Q_OBJECT

public:
    explicit ReportExport(QObject *parent = nullptr);

    // Starts writing a composed report; an export still going is stopped.
    void start(std::shared_ptr<const ComposedReport> report, ReportFormat format,
               const QString &fileName);
    void cancel() { m_job.cancel(); }
    bool isRunning() const { return m_job.isRunning(); }

signals:
    void progressChanged(int pages, int pageCount);
    void finished();
    // Nothing was left under the file's name: the file's error, or the export
    // was stopped when asked.
    void failed(const QString &error, bool stopped);

private:
    // Stops an export still going when the object goes and waits for it to
    // end, after the page it is writing.
    BackgroundJob m_job;
};
