/*
 * Runs the CSV export as a BackgroundJob. The job's failed signal becomes cancelled() when the job
 * was stopped and failed() otherwise. The work lambda captures the table, the captions and the
 * file name by value, so the caller's grid can change while the export runs.
 */
#include "windows/gridexport.h"

#include "analysis/atomicfile.h"
#include "analysis/csvexport.h"
#include "analysis/runcontrol.h"
#include "shared/failure.h"

using namespace std::chrono_literals;

GridExport::GridExport(QObject *parent)
    : QObject(parent)
    // The window hears of the progress at most every 40 ms.
    , m_job(QStringLiteral("Grid export"), 40ms)
{
    connect(&m_job, &BackgroundJob::progressChanged, this, &GridExport::progressChanged);
    connect(&m_job, &BackgroundJob::finished, this, &GridExport::finished);
    connect(&m_job, &BackgroundJob::failed, this, [this](const QString &error, bool stopped) {
        if (stopped)
            emit cancelled();
        else
            emit failed(error);
    });
}

void GridExport::start(const GridTable &table, const QStringList &columnNames,
                       const QString &fileName)
{
    if (isRunning())
        return;
    // The worker returns an empty QVariant, so the job's finished signal carries no result.
    m_job.start([table, columnNames, fileName](RunControl &control) {
        writeFileAtomically(fileName, [&](QIODevice &device) {
            // Thrown through the file, which then takes no name.
            if (!writeCsv(table, columnNames, device, &control))
                throw Failure(tr("The export was stopped."));
        });
        return QVariant();
    });
}
