#pragma once

#include "reporting/composedreport.h"

#include <QObject>
#include <QThread>

#include <memory>

class ReportExportWriter;
class RunControl;

// Writes a report file on a thread of its own, so that the window never
// waits for the twenty thousand pages of a year: it tells how many pages are
// written a few times a second and can be stopped, which leaves no file.
class ReportExport : public QObject
{
    Q_OBJECT

public:
    explicit ReportExport(QObject *parent = nullptr);
    // Stops an export still going and waits for it to end, after the page it
    // is writing.
    ~ReportExport() override;

    // Starts writing a composed report; an export still going is stopped.
    void start(std::shared_ptr<const ComposedReport> report, ReportFormat format,
               const QString &fileName);
    void cancel();
    bool isRunning() const { return m_running; }

signals:
    void progressChanged(int pages, int pageCount);
    void finished();
    // Nothing was left under the file's name: the file's error, or the export
    // was stopped when asked.
    void failed(const QString &error, bool stopped);

private:
    bool isCurrent(quint64 run) const { return m_running && run == m_run; }
    void takeProgress(quint64 run, int pages, int pageCount);
    void takeEnd(quint64 run, const QString &error);

    QThread m_thread;
    std::unique_ptr<ReportExportWriter> m_writer;
    std::shared_ptr<RunControl> m_control;
    quint64 m_run = 0;
    bool m_running = false;
};
