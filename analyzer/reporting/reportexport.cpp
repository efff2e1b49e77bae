/*
 * Runs report exports on a worker thread and hands their progress and outcome back to the owner's
 * thread. start gives each export a new run number and a fresh RunControl, then queues
 * ReportExportWriter::write onto the thread. The writer's signals come back by queued connection
 * to takeProgress and takeEnd, which drop any signal that carries an older run number. cancel only
 * flags the current RunControl; the export still ends through takeEnd, which reports whether it
 * was stopped.
 */
#include "reporting/reportexport.h"

#include "analysis/runcontrol.h"
#include "shared/failure.h"

#include <QElapsedTimer>

namespace {

// The window hears of the pages written at most this often.
constexpr qint64 progressInterval = 100; // ms

} // namespace

// Writes report files one after another on the export's thread.
class ReportExportWriter : public QObject
{
    Q_OBJECT

public:
    void write(quint64 run, const ComposedReport &report, ReportFormat format,
               const QString &fileName, RunControl &control);

signals:
    void progressed(quint64 run, int pages, int pageCount);
    // An empty error: the file is written.
    void ended(quint64 run, const QString &error);
};

void ReportExportWriter::write(quint64 run, const ComposedReport &report, ReportFormat format,
                               const QString &fileName, RunControl &control)
{
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    control.progress = [&](qint64 pages, qint64 pageCount) {
        // The last page always gets through; an earlier page is dropped unless 100 ms have passed
        // since the last emit. For example, page 5 of 20 reported 40 ms after page 3 is skipped,
        // while page 20 of 20 is sent regardless.
        if (pages < pageCount && sinceProgress.elapsed() < progressInterval)
            return;
        sinceProgress.restart();
        emit progressed(run, int(pages), int(pageCount));
    };
    try {
        writeReportFile(report, format, fileName, &control);
        emit ended(run, QString());
    } catch (const Failure &failure) {
        emit ended(run, failure.text());
    }
}

ReportExport::ReportExport(QObject *parent)
    : QObject(parent)
    , m_writer(std::make_unique<ReportExportWriter>())
{
    m_thread.setObjectName(QStringLiteral("Report export"));
    m_writer->moveToThread(&m_thread);
    connect(m_writer.get(), &ReportExportWriter::progressed, this, &ReportExport::takeProgress);
    connect(m_writer.get(), &ReportExportWriter::ended, this, &ReportExport::takeEnd);
    m_thread.start();
}

ReportExport::~ReportExport()
{
    cancel();
    // The writer is destroyed after this body, once wait has seen the thread stop.
    m_thread.quit();
    m_thread.wait();
}

void ReportExport::start(std::shared_ptr<const ComposedReport> report, ReportFormat format,
                         const QString &fileName)
{
    cancel();
    m_control = std::make_shared<RunControl>();
    m_running = true;
    // A new number per start lets takeProgress and takeEnd ignore the signals that a stopped
    // export still had queued.
    const quint64 run = ++m_run;
    ReportExportWriter *writer = m_writer.get();
    QMetaObject::invokeMethod(
        writer,
        [writer, run, report = std::move(report), format, fileName, control = m_control] {
            writer->write(run, *report, format, fileName, *control);
        },
        Qt::QueuedConnection);
}

void ReportExport::cancel()
{
    if (m_control)
        m_control->cancel();
}

void ReportExport::takeProgress(quint64 run, int pages, int pageCount)
{
    if (isCurrent(run))
        emit progressChanged(pages, pageCount);
}

void ReportExport::takeEnd(quint64 run, const QString &error)
{
    if (!isCurrent(run))
        return;
    // This is read before the control is released; stopped tells failed whether the error came
    // from a cancel.
    const bool stopped = m_control->isCancelled();
    m_running = false;
    m_control.reset();
    if (error.isEmpty())
        emit finished();
    else
        emit failed(error, stopped);
}

#include "reportexport.moc"
