/*
 * Runs the import preview as a BackgroundJob. On the worker thread it opens the site's stored
 * calls from the call log file and runs ImportPreview over the files, using the job's progress and
 * its cancel flag. It returns the result wrapped in a QVariant, which the finished connection
 * unpacks into an ImportPreviewResult. A preview that returns no result becomes a thrown Failure,
 * which the job reports through its failed signal.
 */
#include "windows/importpreviewjob.h"

#include "analysis/runcontrol.h"
#include "collectorclient/storedcalls.h"
#include "shared/failure.h"

using namespace std::chrono_literals;

ImportPreviewJob::ImportPreviewJob(QObject *parent)
    : QObject(parent)
    // The window hears of the progress at most every 40 ms.
    , m_job(QStringLiteral("Import preview"), 40ms)
{
    connect(&m_job, &BackgroundJob::progressChanged, this, &ImportPreviewJob::progressChanged);
    connect(&m_job, &BackgroundJob::finished, this,
            [this](const QVariant &result) { emit finished(result.value<ImportPreviewResult>()); });
    connect(&m_job, &BackgroundJob::failed, this, [this](const QString &error, bool stopped) {
        if (stopped)
            emit cancelled();
        else
            emit failed(error);
    });
}

void ImportPreviewJob::start(const QStringList &files, const QString &callLogFile,
                             const QString &site, const QString &prefix, const QString &intlCode)
{
    // All arguments are captured by value: the file list and file names as strings, and the prefix
    // and the international code as Latin-1 bytes. The caller's strings can therefore change
    // during the run.
    m_job.start([files, callLogFile, site, prefix = prefix.toLatin1(),
                 intlCode = intlCode.toLatin1()](RunControl &control) {
        // The worker's own connection, on the worker's thread.
        SqliteStoredCalls stored(callLogFile, site);
        ImportPreview preview(files, prefix, intlCode);
        preview.setProgress(control.progress);
        // ImportPreview calls this test to learn whether the job was cancelled. It stops when the
        // test returns true, and run() then gives no result.
        preview.setStopRequested([&control] { return control.isCancelled(); });
        const std::optional<ImportPreviewResult> result = preview.run(stored);
        if (!result)
            throw Failure(tr("The preview was stopped."));
        return QVariant::fromValue(*result);
    });
}
