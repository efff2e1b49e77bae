#include "reporting/tf_report.h"

#include "reporting/reportcomposer.h"

#include <utility>

TF_Report::TF_Report(QObject *parent)
    : QObject(parent)
    , m_inputSource([] { return ReportInput(); })
    , m_sectionSource(initialReportSections)
{ }

void TF_Report::setInputSource(std::function<ReportInput()> source)
{
    m_inputSource = std::move(source);
}

void TF_Report::setSectionSource(std::function<ReportSections()> source)
{
    m_sectionSource = std::move(source);
}

void TF_Report::PrepareReport()
{
    m_input = m_inputSource();
    m_sections = m_sectionSource();
}

void TF_Report::PreviewReport()
{
    PrepareReport();
    emit previewReady(generateReport());
}

std::shared_ptr<const ComposedReport> TF_Report::generateReport()
{
    return std::make_shared<const ComposedReport>(
        ReportComposer::compose(std::exchange(m_input, ReportInput()), m_sections));
}
