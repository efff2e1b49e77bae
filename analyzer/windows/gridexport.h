#pragma once

#include "analysis/backgroundjob.h"
#include "analysis/gridtable.h"

#include <QObject>
#include <QString>
#include <QStringList>

// Writes a result grid as a CSV export file on a thread of its own, so that
// a million rows never freeze the window. The rows go to a temporary file
// beside the chosen one, which takes the chosen name only once complete:
// a failed or stopped export leaves nothing under that name, and a file
// that was there before stays as it was.
class GridExport : public QObject
{
    Q_OBJECT

public:
    explicit GridExport(QObject *parent = nullptr);

    // Takes a copy of the table, so that the grid can be sorted meanwhile.
    // Does nothing while an export is going.
    void start(const GridTable &table, const QStringList &columnNames, const QString &fileName);
    // Asks the export to stop; it then ends with cancelled().
    void cancel() { m_job.cancel(); }
    bool isRunning() const { return m_job.isRunning(); }

signals:
    // Data rows written, of their number; a few times a second at most.
    void progressChanged(qint64 rows, qint64 total);
    void finished();
    // The platform's text of the failure.
    void failed(const QString &error);
    void cancelled();

private:
    // Stops an export still going when the object goes, and waits for it.
    BackgroundJob m_job;
};
