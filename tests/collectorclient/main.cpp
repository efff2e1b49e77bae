#include "support/testrunner.h"

#include <QApplication>

std::unique_ptr<QObject> newTestImportPreview();
std::unique_ptr<QObject> newTestLogImport();
std::unique_ptr<QObject> newTestServiceLink();

// The collector client's test cases, one class per client of the port.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return runTestClasses(argc, argv, {newTestImportPreview, newTestLogImport, newTestServiceLink});
}
