#include "support/testrunner.h"

#include <QCoreApplication>

std::unique_ptr<QObject> newTestCollector();
std::unique_ptr<QObject> newTestAlerts();

// The collector's test cases, in two classes, run as one executable.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    return runTestClasses(argc, argv, {newTestCollector, newTestAlerts});
}
