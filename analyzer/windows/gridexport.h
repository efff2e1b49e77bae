#pragma once

#include "analysis/gridtable.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>

#include <memory>

class GridExportWriter;
class RunControl;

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
    // Stops an export still going and waits for its thread.
    ~GridExport() override;

    // Takes a copy of the table, so that the grid can be sorted meanwhile.
    void start(const GridTable &table, const QStringList &columnNames, const QString &fileName);
    // Asks the export to stop; it then ends with cancelled().
    void cancel();
    bool isRunning() const { return m_control != nullptr; }

signals:
    // Data rows written, of their number; a few times a second at most.
    void progressChanged(qint64 rows, qint64 total);
    void finished();
    // The platform's text of the failure.
    void failed(const QString &error);
    void cancelled();

private:
    void takeProgress(qint64 rows, qint64 total);
    void end();

    QThread m_thread;
    std::unique_ptr<GridExportWriter> m_writer;
    std::shared_ptr<RunControl> m_control;
};
