#include "windows/csvexportcommand.h"

#include "analysis/resultwords.h"
#include "components/gridtablemodel.h"
#include "components/messageboxes.h"
#include "windows/gridexport.h"

#include <QDate>
#include <QFileDialog>

CsvExportCommand::CsvExportCommand(QWidget *window, GridTableModel &missed, GridTableModel &details,
                                   QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_missed(missed)
    , m_details(details)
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

void CsvExportCommand::exportGrid(Source source)
{
    if (source == Source::None || isRunning())
        return;
    m_source = source;
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const bool missed = source == Source::MissedCalls;
    SaveDialog1->setWindowTitle(missed ? tr("Export Missed calls") : tr("Export Calls details"));
    SaveDialog1->setNameFilters({tr("csv Files (*.csv)"), tr("All Files (*.*)")});
    SaveDialog1->selectFile(
        (missed ? QStringLiteral("Export_Missed_Calls-") : QStringLiteral("Export_Detail-")) + today
        + QStringLiteral(".csv"));
    SaveDialog1->open();
}

void CsvExportCommand::fileChosen(const QString &fileName)
{
    const bool missed = m_source == Source::MissedCalls;
    m_export->start((missed ? m_missed : m_details).table(),
                    missed ? missedExportNames() : detailsExportNames(), fileName);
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
