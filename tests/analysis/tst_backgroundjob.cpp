/*
 * Tests BackgroundJob, which runs a function on a thread of its own and hands it a RunControl that
 * it reads to learn whether it should stop and calls to report progress. A returned value arrives
 * through finished, and a Failure arrives through failed together with whether the run had been
 * asked to stop. Progress arrives through progressChanged, throttled by the interval given to the
 * constructor. A progress hook, called on the job's thread at every step, lets Gate hold a run at
 * its first step, so that a test can cancel, restart or destroy the job while the run is surely
 * under way.
 */
#include "analysis/backgroundjob.h"
#include "analysis/runcontrol.h"
#include "shared/failure.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <memory>

using namespace std::chrono_literals;

namespace {

// Holds a run at its first progress until released, so that a test acts in
// the middle of a run however fast the machine is.
class Gate
{
public:
    // Releasing here lets a held run go on if a test ends early, so the job's thread is not left
    // blocked for good.
    ~Gate() { release(); }

    BackgroundJob::ProgressHook hook()
    {
        return [this](qint64) {
            // The exchange lets only the first call hold; every later step passes straight
            // through.
            if (m_held.exchange(true))
                return;
            // Tells the waiting test first, then blocks the job's thread until release.
            m_reached.release();
            m_open.acquire();
        };
    }
    // Waits up to 20 seconds; false means the run never reached its first progress.
    bool waitUntilHeld() { return m_reached.tryAcquire(1, 20000); }
    void release()
    {
        // Guarded so that the destructor, after an explicit release, adds no second permit.
        if (!m_released.exchange(true))
            m_open.release();
    }

private:
    QSemaphore m_reached;
    QSemaphore m_open;
    std::atomic_bool m_held = false;
    std::atomic_bool m_released = false;
};

// Tells its progress step by step until it is asked to stop; then ends as
// told.
QVariant workUntilStopped(RunControl &control, bool throwWhenStopped)
{
    // The total is kept one past the step, so the loop ends only when it sees cancel().
    for (qint64 step = 1; !control.isCancelled(); ++step)
        control.progress(step, step + 1);
    if (throwWhenStopped)
        throw Failure(QStringLiteral("stopped"));
    return QStringLiteral("stopped, with a result");
}

} // namespace

// Work on a thread of its own: its end told by signals, its progress
// throttled, a replaced run dropped, the thread stopped with the job.
class TestBackgroundJob : public QObject
{
    Q_OBJECT

private slots:
    void runEndsWithItsResultOrItsFailure_data();
    void runEndsWithItsResultOrItsFailure();
    void progressIsThrottledAndItsLastStepAlwaysTold_data();
    void progressIsThrottledAndItsLastStepAlwaysTold();
    void newRunDropsWhatTheRunItReplacesEndsWith();
    void destructionStopsTheRunAndWaitsForIt();
};

void TestBackgroundJob::runEndsWithItsResultOrItsFailure_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QVariant>("result");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("stopped");

    QTest::newRow("a result") << "return" << false << QVariant(42) << "" << false;
    QTest::newRow("a failure") << "throw" << false << QVariant() << "the disk is on fire" << false;
    // A Failure thrown after cancel() is reported as stopped; a value returned after cancel()
    // still comes through finished.
    QTest::newRow("stopped when asked")
        << "until stopped, then throw" << true << QVariant() << "stopped" << true;
    QTest::newRow("asked to stop, yet done") << "until stopped, then return" << true
                                             << QVariant("stopped, with a result") << "" << false;
}

void TestBackgroundJob::runEndsWithItsResultOrItsFailure()
{
    QFETCH(QString, ending);
    QFETCH(bool, cancelled);
    QFETCH(QVariant, result);
    QFETCH(QString, error);
    QFETCH(bool, stopped);

    BackgroundJob job(QStringLiteral("Test job"), 40ms);
    Gate gate;
    job.setProgressHook(gate.hook());
    QSignalSpy finished(&job, &BackgroundJob::finished);
    QSignalSpy failed(&job, &BackgroundJob::failed);
    // ending is copied into the function, which runs on the job's thread.
    job.start([ending](RunControl &control) -> QVariant {
        if (ending == "return")
            return 42;
        if (ending == "throw")
            throw Failure(QStringLiteral("the disk is on fire"));
        return workUntilStopped(control, ending.endsWith("throw"));
    });
    QVERIFY(job.isRunning());
    // The cancel comes while the run is held at its first step, so the loop is sure to see it once
    // released.
    if (cancelled) {
        QVERIFY(gate.waitUntilHeld());
        job.cancel();
        gate.release();
    }

    // QTRY_VERIFY keeps processing events while it polls, so the end signals can reach the spies.
    QTRY_VERIFY(!job.isRunning());
    QCOMPARE(finished.size(), result.isValid() ? 1 : 0);
    QCOMPARE(failed.size(), result.isValid() ? 0 : 1);
    // failed carries the text and the stopped flag, in that order.
    if (result.isValid())
        QCOMPARE(finished.first().first(), result);
    else
        QCOMPARE(failed.first(), (QVariantList {error, stopped}));
}

void TestBackgroundJob::progressIsThrottledAndItsLastStepAlwaysTold_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<QList<qint64>>("told");
    // An hour apart, only the last step is told, since it is told whatever the interval; with 0
    // every step is told.
    QTest::newRow("an hour apart: the last step only") << 3600000 << QList<qint64> {1000};
    QList<qint64> everyStep;
    for (qint64 step = 1; step <= 1000; ++step)
        everyStep.append(step);
    QTest::newRow("no time apart: every step") << 0 << everyStep;
}

void TestBackgroundJob::progressIsThrottledAndItsLastStepAlwaysTold()
{
    QFETCH(int, interval);
    QFETCH(QList<qint64>, told);

    BackgroundJob job(QStringLiteral("Test job"), std::chrono::milliseconds(interval));
    // The hook sees every step, on the job's thread.
    std::atomic<qint64> hooked = 0;
    // Atomics, because the hook writes them on the job's thread.
    std::atomic<QThread *> hookThread = nullptr;
    job.setProgressHook([&](qint64) {
        ++hooked;
        hookThread = QThread::currentThread();
    });
    QSignalSpy progress(&job, &BackgroundJob::progressChanged);
    QSignalSpy finished(&job, &BackgroundJob::finished);
    job.start([](RunControl &control) {
        for (qint64 step = 1; step <= 1000; ++step)
            control.progress(step, 1000);
        return QVariant();
    });
    // QSignalSpy::wait runs the event loop until finished arrives or its default timeout passes.
    QVERIFY(finished.wait());

    QList<qint64> steps;
    for (const QVariantList &signal : std::as_const(progress)) {
        // Each signal carries the step and then the total, which is always the 1000 the run gave.
        QCOMPARE(signal.at(1).toLongLong(), 1000);
        steps.append(signal.at(0).toLongLong());
    }
    QCOMPARE(steps, told);
    QCOMPARE(hooked.load(), 1000);
    // The hook ran for every step, and not on the test's thread.
    QVERIFY(hookThread.load() != QThread::currentThread());
}

void TestBackgroundJob::newRunDropsWhatTheRunItReplacesEndsWith()
{
    BackgroundJob job(QStringLiteral("Test job"), 0ms);
    Gate gate;
    job.setProgressHook(gate.hook());
    QSignalSpy progress(&job, &BackgroundJob::progressChanged);
    QSignalSpy finished(&job, &BackgroundJob::finished);
    QSignalSpy failed(&job, &BackgroundJob::failed);
    // This run stays held at its first progress until gate.release().
    job.start([](RunControl &control) { return workUntilStopped(control, false); });
    QVERIFY(gate.waitUntilHeld());

    // The second run asks the first to stop; the first's progress and result
    // are never told.
    job.setProgressHook({});
    // The first run is still held when the second start comes, so the dropping does not depend on
    // timing.
    job.start([](RunControl &) { return QVariant(QStringLiteral("second")); });
    // Released only now, the first run sees the cancel and returns a result that must not be told.
    gate.release();
    QVERIFY(finished.wait());
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first(), QVariant(QStringLiteral("second")));
    QVERIFY(progress.isEmpty());
    // The first run ended by returning, so it must not be reported as a failure either.
    QVERIFY(failed.isEmpty());
    QVERIFY(!job.isRunning());
}

void TestBackgroundJob::destructionStopsTheRunAndWaitsForIt()
{
    auto job = std::make_unique<BackgroundJob>(QStringLiteral("Test job"), 40ms);
    Gate gate;
    job->setProgressHook(gate.hook());
    // The function holds its own share of the flag, so writing it stays valid whichever side ends
    // first.
    auto ended = std::make_shared<std::atomic_bool>(false);
    job->start([ended](RunControl &control) {
        const QVariant result = workUntilStopped(control, false);
        *ended = true;
        return result;
    });
    QVERIFY(gate.waitUntilHeld());
    // Released before the reset, so that the run goes on and must be stopped by the destructor.
    gate.release();

    // The destructor must cancel the run and wait for it: the flag is already set when reset
    // returns.
    job.reset();
    QVERIFY(ended->load());
}

std::unique_ptr<QObject> newTestBackgroundJob()
{
    return std::make_unique<TestBackgroundJob>();
}

#include "tst_backgroundjob.moc"
