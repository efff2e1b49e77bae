#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class GridExport;
class GridTableModel;
class QFileDialog;
class QWidget;

// The Export command of the filter bar: on the dashboard it writes the
// missed calls to a CSV file, on the "Calls details" page the details, on
// the "Follow-up" and "By extension" pages their lists, each in the order
// the grid shows it; on any other page it does nothing. The
// user chooses the file in a save dialog; the rows are written on a thread
// of their own, and the file takes its name only once it is complete.
class CsvExportCommand : public QObject
{
    Q_OBJECT

public:
    // window: the main window, over which the dialogs and messages open.
    enum class Source { None, MissedCalls, Details, FollowUp, ByExtension };
    // The grids the export writes, by source.
    struct Grids
    {
        GridTableModel &missed;
        GridTableModel &details;
        GridTableModel &followUp;
        GridTableModel &byExtension;
    };
    CsvExportCommand(QWidget *window, const Grids &grids, QObject *parent);

    // Asks for the file and exports the grid; with no grid, does nothing.
    void exportGrid(Source source);
    bool isRunning() const;
    void cancel();

signals:
    void started();
    // Data rows written, of their number.
    void progressChanged(qint64 rows, qint64 total);
    // Written, failed or stopped; the message follows.
    void ended();

private:
    void fileChosen(const QString &fileName);
    void exportFinished();
    void exportFailed(const QString &error);

    QWidget *m_window;
    // The grid of a source, its export file's column names, the save
    // dialog's title and the file name before the date.
    struct Target
    {
        GridTableModel *grid = nullptr;
        QStringList columnNames;
        QString title;
        QString filePrefix;
    };
    Target target(Source source) const;

    Grids m_grids;
    QFileDialog *SaveDialog1;
    GridExport *m_export;
    Source m_source = Source::None;
};
