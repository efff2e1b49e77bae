#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class GridExport;
class GridTableModel;
class QFileDialog;
class QWidget;

// The Export command of the filter bar: on the dashboard it writes the
// missed calls to a CSV file, on the "Calls details" page the details, in
// the order the grid shows them; on any other page it does nothing. The
// user chooses the file in a save dialog; the rows are written on a thread
// of their own, and the file takes its name only once it is complete.
class CsvExportCommand : public QObject
{
    Q_OBJECT

public:
    // window: the main window, over which the dialogs and messages open.
    CsvExportCommand(QWidget *window, GridTableModel &missed, GridTableModel &details,
                     QObject *parent);

    enum class Source { None, MissedCalls, Details };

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
    GridTableModel &m_missed;
    GridTableModel &m_details;
    QFileDialog *SaveDialog1;
    GridExport *m_export;
    Source m_source = Source::None;
};
