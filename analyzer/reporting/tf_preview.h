#pragma once

#include "report/composedreport.h"
#include "report/reportexport.h"

#include <QPointer>
#include <QPrinter>
#include <QWidget>

#include <memory>

class QFileDialog;
class QPrintDialog;
class QProgressDialog;
class TF_Print_Options;
class TF_Report;

namespace Ui {
class TF_Preview;
}

// The preview of a report: one page at a time at the zoom of CB_Zoom, page
// navigation, printing through the printer dialog and the exports to HTML,
// PDF and Word. Created once for the client's run; each preview the print
// options ask for replaces the pages it shows. Printing and exporting
// generate the report again, so they show the main window and the print
// options as they are at that moment. An export is written on a thread of
// its own, its pages counted in a progress dialog that can stop it.
class TF_Preview : public QWidget
{
    Q_OBJECT

public:
    // Each preview, print and export generates the report with the sections
    // that the print options hold then; the main window creates both first.
    TF_Preview(const TF_Report &report, const TF_Print_Options &options, QWidget *parent = nullptr);
    ~TF_Preview() override;

    // Generates the report of the print options' sections and shows its
    // page 1, maximized.
    void PreviewReport();

    void B_ExitClick();
    // Zooms as CB_Zoom says: its last entry to the width, the one before it
    // to the whole page, any other text as a whole number of percent (2 to
    // 2000; anything else leaves the zoom as it is). A typed text equal to an
    // entry, letter case aside, selects that entry.
    void CB_ZoomChange();
    void B_FirstClick();
    void B_PriorClick();
    void B_NextClick();
    void B_LastClick();
    void B_PrintClick();
    void B_Export_HTMLClick();
    void B_Export_PDFClick();
    void B_Export_DocClick();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::shared_ptr<const ComposedReport> generateReport() const;
    void applyZoom();
    void showPageNumber(int number, int count);
    void setUpButtons();
    void askExportFile(ReportFormat format, const QString &extension, const QString &filter);
    void exportReport(const QString &fileName);
    void showExportProgress(int pages, int pageCount);
    void endExport();
    void setOutputEnabled(bool enabled);
    void printReportNow();
    void showError(const QString &text);

    Ui::TF_Preview *m_ui;
    const TF_Report &m_report;
    const TF_Print_Options &m_options;
    // The report's printer, set up by the printer dialog.
    QPrinter m_printer;
    QPrintDialog *m_printDialog = nullptr;
    // Made anew for each export.
    QPointer<QFileDialog> SaveDialog1;
    QString m_exportFolder;
    ReportFormat m_exportFormat = ReportFormat::Pdf;
    ReportExport m_export;
    QProgressDialog *m_exportProgress;
};
