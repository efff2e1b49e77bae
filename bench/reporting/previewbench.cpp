// Times the preview of a report of 10,000 detail lines as a user sees it,
// from the click on Print Preview to the first page painted, and writes the
// same report as a PDF for its size:
//     bench-preview DATA_DIR FROM TO
// The period's details are cut to their first 10,000 rows; every section is
// chosen.
#include "analysis/analysisrun.h"
#include "components/benchreport.h"
#include "reporting/tf_preview.h"
#include "reporting/tf_print_options.h"
#include "reporting/tf_report.h"
#include "shared/failure.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr qsizetype detailLines = 10000;

QString seconds(const QElapsedTimer &timer)
{
    return QStringLiteral("%1 s").arg(double(timer.nsecsElapsed()) / 1e9, 0, 'f', 2);
}

} // namespace

int main(int argc, char *argv[])
{
    return runBenchmark(argc, argv, [](BenchReport &report, QTextStream &out) {
        AnalysisResults results
            = runAnalysis(report.filter, report.settings, report.data.Conn_Logs());
        if (!results.succeeded())
            throw Failure(results.error);
        if (results.HG_Details.rowCount() - 1 < detailLines)
            throw Failure(QStringLiteral("The period holds %1 calls, fewer than %2.")
                              .arg(results.HG_Details.rowCount() - 1)
                              .arg(detailLines));
        results.HG_Details.setRowCount(detailLines + 1);
        const ReportInput input = reportInputOf(std::move(results), report.filter);

        TF_Report tfReport;
        tfReport.setInputSource([&input] { return input; });
        TF_Print_Options options;
        TF_Preview preview(tfReport, options);
        for (const ReportSection section : allReportSections)
            options.checkBox(section)->setChecked(true);
        options.show();

        QElapsedTimer timer;
        timer.start();
        options.B_PreviewClick();
        preview.repaint();
        out << "10,000 lines: preview ready:       " << seconds(timer) << " (goal < 3 s)\n";
        out.flush();

        QTemporaryDir folder;
        const QString fileName = folder.filePath(QStringLiteral("report.pdf"));
        timer.start();
        const std::shared_ptr<const ComposedReport> composed
            = tfReport.generate(options.sections());
        writeReportFile(*composed, ReportFormat::Pdf, fileName);
        const qint64 bytes = QFileInfo(fileName).size();
        out << "10,000 lines: PDF written:         " << seconds(timer) << ", "
            << composed->pageCount() << " pages\n";
        out << "10,000 lines: PDF size:            " << QString::number(double(bytes) / 1e6, 'f', 2)
            << " MB, " << QString::number(double(bytes) / 1e3 / (detailLines / 1000), 'f', 0)
            << " KB per 1,000 lines (goal < 1000 KB)\n";
    });
}
