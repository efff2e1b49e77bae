#pragma once

#include "report/composedreport.h"
#include "report/reportinput.h"
#include "report/reportsection.h"

#include <QObject>

#include <functional>
#include <memory>

// The report of the dashboard, created once for the client's run. It holds
// no results: each generation reads what the main window shows at that
// moment, so a report printed after a new run shows the new figures.
class TF_Report : public QObject
{
    Q_OBJECT

public:
    explicit TF_Report(QObject *parent = nullptr);

    // Where the report reads the main window's tables, charts and filter.
    // Without one it prints empty tables, as a window before any run shows.
    void setInputSource(std::function<ReportInput()> source);

    // The report of these sections over what the input source gives now.
    std::shared_ptr<const ComposedReport> generate(ReportSections sections) const;

private:
    std::function<ReportInput()> m_inputSource;
};
