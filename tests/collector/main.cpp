#include "support/testrunner.h"

#include <QCoreApplication>

std::unique_ptr<QObject> newTestCollector();
std::unique_ptr<QObject> newTestAlerts();
std::unique_ptr<QObject> newTestNoCallAlert();

// The collector's test cases, in three classes, run as one executable.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    return runTestClasses(argc, argv, {newTestCollector, newTestAlerts, newTestNoCallAlert});
}
