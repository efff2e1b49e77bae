#pragma once

#include "reporting/composedreport.h"
#include "reporting/reportinput.h"
#include "reporting/reportsection.h"

#include <QObject>

#include <functional>
#include <memory>

// The report of the dashboard, created once for the client's run. It holds
// no results: each generation reads what the main window shows at that
// moment and the choices of the print options afresh, so a report printed
// after a new run shows the new figures.
class TF_Report : public QObject
{
    Q_OBJECT

public:
    explicit TF_Report(QObject *parent = nullptr);

    // Where the report reads the main window's tables, charts and filter.
    // Without one it prints empty tables, as a window before any run shows.
    void setInputSource(std::function<ReportInput()> source);
    // Where it reads the sections chosen in the print options.
    void setSectionSource(std::function<ReportSections()> source);

    // Reads the filter, the tables and charts, and the section choices again.
    void PrepareReport();
    // PrepareReport, then the report is generated and handed to the preview.
    void PreviewReport();
    // The report of what PrepareReport read, which the report then lets go of.
    std::shared_ptr<const ComposedReport> generateReport();

signals:
    // The report of PreviewReport, for the preview window.
    void previewReady(std::shared_ptr<const ComposedReport> report);

private:
    std::function<ReportInput()> m_inputSource;
    std::function<ReportSections()> m_sectionSource;
    ReportInput m_input;
    ReportSections m_sections;
};
