/*
 * Runs a BackgroundJob's work on the job's thread and brings its end back to the owner. start
 * bumps the run number, gives the run a fresh RunControl and queues BackgroundJobWorker::run on
 * the thread. There the worker throttles progress, calls the work and emits its result or its
 * Failure, tagged with that number. The owner drops any signal whose number is not the current
 * running one, which is how a superseded run's end is ignored.
 */
#include "analysis/backgroundjob.h"

#include "analysis/runcontrol.h"
#include "shared/failure.h"

#include <QElapsedTimer>

// Does the runs one after another on the job's thread.
class BackgroundJobWorker : public QObject
{
    Q_OBJECT

public:
    void run(quint64 run, const BackgroundJob::Work &work, RunControl &control,
             const BackgroundJob::ProgressHook &progressHook,
             std::chrono::milliseconds progressInterval);

signals:
    void progressed(quint64 run, qint64 done, qint64 total);
    void finished(quint64 run, const QVariant &result);
    void failed(quint64 run, const QString &error, bool stopped);
};

void BackgroundJobWorker::run(quint64 run, const BackgroundJob::Work &work, RunControl &control,
                              const BackgroundJob::ProgressHook &progressHook,
                              std::chrono::milliseconds progressInterval)
{
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    // The hook sees every progress call. The owner hears only when done reaches total or
    // progressInterval has passed since the last emit: with 250 ms, calls at 100 and 200 ms are
    // dropped and one at 300 ms goes out.
    control.progress = [&](qint64 done, qint64 total) {
        if (progressHook)
            progressHook(done);
        if (done < total && sinceProgress.elapsed() < progressInterval.count())
            return;
        sinceProgress.restart();
        emit progressed(run, done, total);
    };
    QVariant result;
    try {
        result = work(control);
    } catch (const Failure &failure) {
        // Only Failure is caught; whether the run was stopped is read from the control, so the
        // owner can tell a cancel from an error.
        emit failed(run, failure.text(), control.isCancelled());
        return;
    }
    emit finished(run, result);
}

BackgroundJob::BackgroundJob(const QString &threadName, std::chrono::milliseconds progressInterval,
                             QObject *parent)
    : QObject(parent)
    , m_progressInterval(progressInterval)
    , m_worker(std::make_unique<BackgroundJobWorker>())
{
    m_thread.setObjectName(threadName);
    // The worker lives on the thread, so the connections to this are queued and their lambdas run
    // on the owner's thread.
    m_worker->moveToThread(&m_thread);
    connect(m_worker.get(), &BackgroundJobWorker::progressed, this, &BackgroundJob::takeProgress);
    connect(m_worker.get(), &BackgroundJobWorker::finished, this,
            [this](quint64 run, const QVariant &result) {
                if (takeEnd(run))
                    emit finished(result);
            });
    connect(m_worker.get(), &BackgroundJobWorker::failed, this,
            [this](quint64 run, const QString &error, bool stopped) {
                if (takeEnd(run))
                    emit failed(error, stopped);
            });
    m_thread.start();
}

BackgroundJob::~BackgroundJob()
{
    cancel();
    // A run in progress must return before the thread's event loop can quit; wait blocks until
    // then.
    m_thread.quit();
    m_thread.wait();
}

void BackgroundJob::start(Work work)
{
    cancel();
    m_control = std::make_shared<RunControl>();
    m_running = true;
    const quint64 run = ++m_run;
    BackgroundJobWorker *worker = m_worker.get();
    // The lambda holds its own share of the control, so a superseded run keeps its control after
    // m_control is replaced; hook and interval are copied now, so later changes reach only later
    // runs.
    QMetaObject::invokeMethod(
        worker,
        [worker, run, work = std::move(work), control = m_control, hook = m_progressHook,
         interval = m_progressInterval] { worker->run(run, work, *control, hook, interval); },
        Qt::QueuedConnection);
}

void BackgroundJob::cancel()
{
    if (m_control)
        m_control->cancel();
}

void BackgroundJob::takeProgress(quint64 run, qint64 done, qint64 total)
{
    if (isCurrent(run))
        emit progressChanged(done, total);
}

bool BackgroundJob::takeEnd(quint64 run)
{
    if (!isCurrent(run))
        return false;
    m_running = false;
    // Dropping the control makes a later cancel() do nothing until the next start.
    m_control.reset();
    return true;
}

#include "backgroundjob.moc"
