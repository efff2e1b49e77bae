#include "analyzerfixture.h"
#include "support/testrunner.h"

#include <QApplication>

std::unique_ptr<QObject> newTestCalls();
std::unique_ptr<QObject> newTestGridExport();
std::unique_ptr<QObject> newTestImport();
std::unique_ptr<QObject> newTestMainViews();
std::unique_ptr<QObject> newTestServerWindows();

// The test cases of the analyzer's views, one class per window or page, run
// as one executable on the offscreen platform.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The registry helpers write below a directory of the run, never into
    // the settings of the machine or the user.
    const TestSettingsDir registry;
    return runTestClasses(
        argc, argv,
        {newTestCalls, newTestGridExport, newTestImport, newTestMainViews, newTestServerWindows});
}
