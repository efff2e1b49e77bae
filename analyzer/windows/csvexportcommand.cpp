/*
 * Runs a CSV export in two asynchronous steps. exportGrid remembers the source and opens the save
 * dialog without blocking, offering a dated default name. When the user picks a file, fileChosen
 * looks the source up again and starts GridExport on that grid's table with the source's column
 * names. GridExport's progress, end, failure and cancellation are passed on as signals; the end
 * and a failure also show a message over the main window.
 */
#include "windows/csvexportcommand.h"

#include "analysis/resultwords.h"
#include "components/gridtablemodel.h"
#include "components/messageboxes.h"
#include "windows/gridexport.h"

#include <QDate>
#include <QFileDialog>

CsvExportCommand::CsvExportCommand(QWidget *window, const Grids &grids, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_grids(grids)
    , SaveDialog1(new QFileDialog(window))
    , m_export(new GridExport(this))
{
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    connect(SaveDialog1, &QFileDialog::fileSelected, this, &CsvExportCommand::fileChosen);

    connect(m_export, &GridExport::progressChanged, this, &CsvExportCommand::progressChanged);
    connect(m_export, &GridExport::finished, this, &CsvExportCommand::exportFinished);
    connect(m_export, &GridExport::failed, this, &CsvExportCommand::exportFailed);
    connect(m_export, &GridExport::cancelled, this, &CsvExportCommand::ended);
}

bool CsvExportCommand::isRunning() const
{
    return m_export->isRunning();
}

void CsvExportCommand::cancel()
{
    m_export->cancel();
}

// A fixed table per source. Source::None yields an empty Target with a null grid; only exportGrid
// sets m_source, and it never sets None, so fileChosen never receives that Target.
CsvExportCommand::Target CsvExportCommand::target(Source source) const
{
    switch (source) {
    case Source::MissedCalls:
        return {&m_grids.missed, missedExportNames(), tr("Export Missed calls"),
                QStringLiteral("Export_Missed_Calls-")};
    case Source::Details:
        return {&m_grids.details, detailsExportNames(), tr("Export Calls details"),
                QStringLiteral("Export_Detail-")};
    case Source::FollowUp:
        return {&m_grids.followUp, ResultWords::followUpHeader(), tr("Export Follow-up"),
                QStringLiteral("Export_Follow_Up-")};
    case Source::ByExtension:
        return {&m_grids.byExtension, ResultWords::byExtensionHeader(),
                tr("Export Calls by extension"), QStringLiteral("Export_By_Extension-")};
    case Source::None:
        break;
    }
    return {};
}

void CsvExportCommand::exportGrid(Source source)
{
    // A second request while rows are still being written is ignored, not queued.
    if (source == Source::None || isRunning())
        return;
    m_source = source;
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const Target chosen = target(source);
    SaveDialog1->setWindowTitle(chosen.title);
    SaveDialog1->setNameFilters({tr("csv Files (*.csv)"), tr("All Files (*.*)")});
    // The suggested name is the prefix, today's date as year-month-day, then .csv, so the details
    // export offers Export_Detail- followed by the date.
    SaveDialog1->selectFile(chosen.filePrefix + today + QStringLiteral(".csv"));
    SaveDialog1->open();
}

void CsvExportCommand::fileChosen(const QString &fileName)
{
    const Target chosen = target(m_source);
    // m_source, set when the dialog opened, decides which grid is written; the dialog's own state
    // plays no part.
    m_export->start(chosen.grid->table(), chosen.columnNames, fileName);
    emit started();
}

void CsvExportCommand::exportFinished()
{
    emit ended();
    showInformationMessage(m_window, tr("Export"), tr("Export successfully performed !"));
}

void CsvExportCommand::exportFailed(const QString &error)
{
    emit ended();
    showErrorMessage(m_window, tr("Export"), error);
}
