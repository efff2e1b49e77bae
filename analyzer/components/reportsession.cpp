#include "components/reportsession.h"

#include "analysis/analysisrun.h"
#include "analysis/runcontrol.h"
#include "shared/database.h"
#include "shared/failure.h"

#include <QElapsedTimer>

namespace {

// The window hears of the progress at most this often.
constexpr qint64 progressInterval = 40; // ms

} // namespace

// Runs reports one after another on the session's thread.
class ReportRunner : public QObject
{
    Q_OBJECT

public:
    void run(quint64 run, const ReportFilter &filter, const AnalysisSettings &settings,
             const QString &callLogFile, const std::shared_ptr<RunControl> &control,
             const ReportSession::BatchHook &batchHook);

signals:
    void progressed(quint64 run, qint64 counted, qint64 total);
    void finished(quint64 run, std::shared_ptr<AnalysisResults> results);
    void failed(quint64 run, const QString &error, std::shared_ptr<AnalysisResults> partial);
};

void ReportRunner::run(quint64 run, const ReportFilter &filter, const AnalysisSettings &settings,
                       const QString &callLogFile, const std::shared_ptr<RunControl> &control,
                       const ReportSession::BatchHook &batchHook)
{
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    control->progress = [&](qint64 counted, qint64 total) {
        if (batchHook)
            batchHook(counted);
        if (counted < total && sinceProgress.elapsed() < progressInterval)
            return;
        sinceProgress.restart();
        emit progressed(run, counted, total);
    };

    std::shared_ptr<AnalysisResults> results;
    try {
        // A connection belongs to the thread that opened it.
        const DatabaseConnection callLog(callLogFile);
        results = std::make_shared<AnalysisResults>(
            runAnalysis(filter, settings, callLog.database(), control.get()));
    } catch (const Failure &failure) {
        emit failed(run, failure.text(), nullptr);
        return;
    }
    if (results->succeeded())
        emit finished(run, std::move(results));
    else
        emit failed(run, results->error, results);
}

ReportSession::ReportSession(QObject *parent)
    : QObject(parent)
    , m_runner(std::make_unique<ReportRunner>())
{
    m_thread.setObjectName(QStringLiteral("Report run"));
    m_runner->moveToThread(&m_thread);
    connect(m_runner.get(), &ReportRunner::progressed, this, &ReportSession::takeProgress);
    connect(m_runner.get(), &ReportRunner::finished, this, &ReportSession::takeResults);
    connect(m_runner.get(), &ReportRunner::failed, this, &ReportSession::takeFailure);
    m_thread.start();
}

ReportSession::~ReportSession()
{
    cancel();
    m_thread.quit();
    m_thread.wait();
}

void ReportSession::start(const ReportFilter &filter, const AnalysisSettings &settings,
                          const QString &callLogFile)
{
    cancel();
    m_control = std::make_shared<RunControl>();
    m_running = true;
    const quint64 run = ++m_run;
    ReportRunner *runner = m_runner.get();
    QMetaObject::invokeMethod(
        runner,
        [runner, run, filter, settings, callLogFile, control = m_control, hook = m_batchHook] {
            runner->run(run, filter, settings, callLogFile, control, hook);
        },
        Qt::QueuedConnection);
}

void ReportSession::cancel()
{
    if (m_control)
        m_control->cancel();
}

void ReportSession::takeProgress(quint64 run, qint64 counted, qint64 total)
{
    if (isCurrent(run))
        emit progressChanged(counted, total);
}

void ReportSession::takeResults(quint64 run, std::shared_ptr<AnalysisResults> results)
{
    if (!isCurrent(run))
        return;
    m_running = false;
    m_control.reset();
    emit finished(std::move(results));
}

void ReportSession::takeFailure(quint64 run, const QString &error,
                                std::shared_ptr<AnalysisResults> partial)
{
    if (!isCurrent(run))
        return;
    m_running = false;
    m_control.reset();
    emit failed(error, std::move(partial));
}

#include "reportsession.moc"
