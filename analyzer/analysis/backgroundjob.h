#pragma once

#include <QObject>
#include <QString>
#include <QThread>
#include <QVariant>

#include <chrono>
#include <functional>
#include <memory>

class BackgroundJobWorker;
class RunControl;

// Work done on a thread of its own, one run at a time, so that the window
// never waits for it: a plain QThread running a worker moved to it, a cancel
// flag that the run checks, its progress told a few times a second at most,
// and its end, a result or a failure, told by queued signals on the owner's
// thread. Starting a run while one is going asks that one to stop and drops
// what it ends with. The destructor asks a run still going to stop and waits
// for it to end.
class BackgroundJob : public QObject
{
    Q_OBJECT

public:
    // What a run does on the job's thread: it tells its progress through
    // control.progress and stops early once control.isCancelled(). It
    // returns its result, or throws Failure.
    using Work = std::function<QVariant(RunControl &control)>;
    // For tests: called on the job's thread at every progress of a run, with
    // what is done so far, before the owner hears of it; a test holds the
    // run there to act in its middle, whatever the speed of the machine.
    using ProgressHook = std::function<void(qint64 done)>;

    // threadName names the thread (a debugger shows it); the owner hears of
    // the progress at most once per progressInterval, and of its end always.
    BackgroundJob(const QString &threadName, std::chrono::milliseconds progressInterval,
                  QObject *parent = nullptr);
    ~BackgroundJob() override;

    void start(Work work);
    // Asks the run to stop; it ends as its work ends when stopped.
    void cancel();
    bool isRunning() const { return m_running; }

    // Taken by the runs started from then on.
    void setProgressHook(ProgressHook hook) { m_progressHook = std::move(hook); }

signals:
    // What the run has done so far, of what it has to do.
    void progressChanged(qint64 done, qint64 total);
    // The work returned its result.
    void finished(const QVariant &result);
    // The work threw Failure: its text, and whether the run had been asked
    // to stop, as a run that stops when asked ends.
    void failed(const QString &error, bool stopped);

private:
    bool isCurrent(quint64 run) const { return m_running && run == m_run; }
    void takeProgress(quint64 run, qint64 done, qint64 total);
    // Whether the run that ended is the current one, which then ends.
    bool takeEnd(quint64 run);

    const std::chrono::milliseconds m_progressInterval;
    QThread m_thread;
    std::unique_ptr<BackgroundJobWorker> m_worker;
    std::shared_ptr<RunControl> m_control;
    quint64 m_run = 0;
    bool m_running = false;
    ProgressHook m_progressHook;
};
