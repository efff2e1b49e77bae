#include "support/testrunner.h"

#include <QApplication>

std::unique_ptr<QObject> newTestReportEngine();
std::unique_ptr<QObject> newTestReportComposer();
std::unique_ptr<QObject> newTestReportExport();
std::unique_ptr<QObject> newTestReportCommand();

// The report library's test cases, one class per unit, run as one
// executable; the chart pictures are drawn with widgets.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return runTestClasses(
        argc, argv,
        {newTestReportEngine, newTestReportComposer, newTestReportExport, newTestReportCommand});
}
