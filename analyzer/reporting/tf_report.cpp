/*
 * Generates a report on demand. Each call to generate runs the stored input source at that moment
 * and composes its result with the sections asked for into a shared, read-only report.
 */
#include "reporting/tf_report.h"

#include "report/reportcomposer.h"

#include <utility>

// The default source gives an empty ReportInput, so generating before setInputSource still works.
TF_Report::TF_Report(QObject *parent)
    : QObject(parent)
    , m_inputSource([] { return ReportInput(); })
{ }

void TF_Report::setInputSource(std::function<ReportInput()> source)
{
    m_inputSource = std::move(source);
}

std::shared_ptr<const ComposedReport> TF_Report::generate(ReportSections sections) const
{
    return std::make_shared<const ComposedReport>(
        ReportComposer::compose(m_inputSource(), sections));
}
