#include <QCoreApplication>
#include <QtTest>

#include <memory>

QObject *newTestCollector();
QObject *newTestAlerts();

// The collector's test cases, in two classes, run as one executable.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    for (auto *make : {newTestCollector, newTestAlerts}) {
        const std::unique_ptr<QObject> test(make());
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
