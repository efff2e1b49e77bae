/*
 * Builds the analysis library's single test executable. main creates a QCoreApplication and passes
 * the command line and a list of factory functions to runTestClasses. Each factory returns one
 * test class as a QObject. The list is the only place that decides which classes take part and in
 * what order.
 */
#include "support/testrunner.h"

#include <QCoreApplication>

// Each factory hands back a new test object inside a unique_ptr, so ownership passes to the
// caller.
std::unique_ptr<QObject> newTestTextForms();
std::unique_ptr<QObject> newTestReportFilter();
std::unique_ptr<QObject> newTestNumberClassifier();
std::unique_ptr<QObject> newTestGridTable();
std::unique_ptr<QObject> newTestDetailsRows();
std::unique_ptr<QObject> newTestGridSort();
std::unique_ptr<QObject> newTestSectionHeights();
std::unique_ptr<QObject> newTestResultTexts();
std::unique_ptr<QObject> newTestRowReader();
std::unique_ptr<QObject> newTestAnalysisSettings();
std::unique_ptr<QObject> newTestCallerTally();
std::unique_ptr<QObject> newTestAnalysisRun();
std::unique_ptr<QObject> newTestLongestCalls();
std::unique_ptr<QObject> newTestReportOutput();
std::unique_ptr<QObject> newTestCsvExport();
std::unique_ptr<QObject> newTestAtomicFile();
std::unique_ptr<QObject> newTestBackgroundJob();
std::unique_ptr<QObject> newTestFollowUp();
std::unique_ptr<QObject> newTestByExtension();
std::unique_ptr<QObject> newTestCallSites();

// The analysis library's test cases, one class per unit, run as one
// executable.
int main(int argc, char *argv[])
{
    // The application object exists before any test class is created, and it lives until main
    // returns, so tests that install translators or start processes have an application for the
    // whole run.
    QCoreApplication app(argc, argv);
    // argc and argv are passed on so test selection and output options given on the command line
    // reach the runner; the factories are listed in the order written here.
    return runTestClasses(
        argc, argv,
        {newTestTextForms,     newTestReportFilter,     newTestNumberClassifier, newTestGridTable,
         newTestDetailsRows,   newTestGridSort,         newTestSectionHeights,   newTestResultTexts,
         newTestRowReader,     newTestAnalysisSettings, newTestCallerTally,      newTestAnalysisRun,
         newTestLongestCalls,  newTestReportOutput,     newTestCsvExport,        newTestAtomicFile,
         newTestBackgroundJob, newTestFollowUp,         newTestByExtension,      newTestCallSites});
}
