/*
 * Checks that a report export running on its own thread can be cancelled before it writes
 * anything, and that the same ReportExport object can then export the report in full. Spies record
 * the progress, finished and failed signals, and each signal is checked after the run that emits
 * it.
 */
#include "analysis/resultwords.h"
#include "report/reportexport.h"
#include "support/reportsamples.h"

#include <QSignalSpy>
#include <QtTest>

// A report file written on a thread of its own.
class TestReportExport : public QObject
{
    Q_OBJECT

private slots:
    void stoppedExportLeavesNoFile();
};

void TestReportExport::stoppedExportLeavesNoFile()
{
    ReportInput input = sampleInput();
    // Three thousand detail rows give the export many pages to write.
    input.HG_Details = table(ResultWords::detailsHeader(), callRows(3000));
    const auto report = composed(std::move(input), ReportSection::Details);
    QTemporaryDir dir;
    const QString fileName = dir.filePath("report.pdf");
    ReportExport exporting;
    QSignalSpy progress(&exporting, &ReportExport::progressChanged);
    QSignalSpy finished(&exporting, &ReportExport::finished);
    QSignalSpy failed(&exporting, &ReportExport::failed);

    exporting.start(report, ReportFormat::Pdf, fileName);
    exporting.cancel();
    QVERIFY(failed.wait());
    // The second argument of failed is true after the cancel. The first argument is not looked at.
    QCOMPARE(failed.first().at(1).toBool(), true);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());

    // Not stopped: the pages are counted up to the last.
    exporting.start(report, ReportFormat::Pdf, fileName);
    // The spies still hold entries from the cancelled run, but wait() waits for a new signal, so
    // it only passes once this second run finishes.
    QVERIFY(finished.wait());
    QCOMPARE(progress.last(), (QVariantList {report->pageCount(), report->pageCount()}));
    QVERIFY(QFileInfo(fileName).size() > 0);
    QVERIFY(!exporting.isRunning());
}

std::unique_ptr<QObject> newTestReportExport()
{
    return std::make_unique<TestReportExport>();
}

#include "tst_reportexport.moc"
