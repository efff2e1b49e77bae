/*
 * Wraps a BackgroundJob: start() hands it a closure that opens the call log on the job's thread
 * and runs the analysis there. The result comes back as a QVariant holding a shared pointer, which
 * takeResults sorts into finished or failed by whether the run succeeded.
 */
#include "components/reportsession.h"

#include "analysis/analysisrun.h"
#include "analysis/runcontrol.h"
#include "shared/database.h"

using namespace std::chrono_literals;

ReportSession::ReportSession(QObject *parent)
    : QObject(parent)
    // The window hears of the progress at most every 40 ms.
    , m_job(QStringLiteral("Report run"), 40ms)
{
    connect(&m_job, &BackgroundJob::progressChanged, this, &ReportSession::progressChanged);
    connect(&m_job, &BackgroundJob::finished, this, &ReportSession::takeResults);
    connect(&m_job, &BackgroundJob::failed, this,
            [this](const QString &error) { emit failed(error, nullptr); });
}

void ReportSession::start(const ReportFilter &filter, const AnalysisSettings &settings,
                          const DatabaseAddress &callLogAddress)
{
    // The filter, settings and address are copied into the closure, so the run does not depend on
    // the caller's objects once start() returns.
    m_job.start([filter, settings, callLogAddress](RunControl &control) {
        // A connection belongs to the thread that opened it.
        const DatabaseConnection callLog = callLogAddress.open();
        return QVariant::fromValue(std::make_shared<AnalysisResults>(
            runAnalysis(filter, settings, callLog.database(), &control)));
    });
}

void ReportSession::takeResults(const QVariant &result)
{
    auto results = result.value<std::shared_ptr<AnalysisResults>>();
    if (results->succeeded())
        emit finished(std::move(results));
    else
        emit failed(results->error, results);
}
