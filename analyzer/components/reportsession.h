#pragma once

#include "analysis/analysisresults.h"
#include "analysis/analysissettings.h"
#include "analysis/backgroundjob.h"
#include "analysis/reportfilter.h"
#include "shared/datamod.h"

#include <QObject>
#include <QString>

#include <memory>

// Runs reports on a thread of its own, so that the window never waits for
// one: each run opens its own connection to the call log there, reports how
// many records of the period it has counted, can be cancelled, and hands
// its results over whole, never copied. The results of a run that a newer
// one has replaced are dropped.
class ReportSession : public QObject
{
    Q_OBJECT

public:
    explicit ReportSession(QObject *parent = nullptr);

    // Starts a run of the report on the call log; a run still going is
    // cancelled and what it finds is dropped.
    void start(const ReportFilter &filter, const AnalysisSettings &settings,
               const DatabaseAddress &callLog);
    // Asks the run to stop; it then finishes with its results marked cancelled.
    void cancel() { m_job.cancel(); }
    bool isRunning() const { return m_job.isRunning(); }

    // For tests: called on the run's thread each time a run has counted a
    // batch of records, with the records counted so far, before it reads
    // the next; a test holds the run there to act in the middle of it,
    // whatever the speed of the machine. Set before start().
    using BatchHook = BackgroundJob::ProgressHook;
    void setBatchHook(BatchHook hook) { m_job.setProgressHook(std::move(hook)); }

signals:
    // Records of the period counted so far, of their number in all; a few
    // times a second at most.
    void progressChanged(qint64 counted, qint64 total);
    // The run came to its end or stopped when asked (results->cancelled).
    void finished(std::shared_ptr<AnalysisResults> results);
    // The run failed: the database's text, and the results as far as the
    // run computed them (none when the call log could not be opened).
    void failed(const QString &error, std::shared_ptr<AnalysisResults> partial);

private:
    void takeResults(const QVariant &result);

    // Cancels a run still going when the session goes, and waits for it to
    // stop, which it does after the batch of records it is counting.
    BackgroundJob m_job;
};
