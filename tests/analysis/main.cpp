#include <QCoreApplication>
#include <QtTest>

#include <memory>

std::unique_ptr<QObject> newTestAnalysis();
std::unique_ptr<QObject> newTestReportOutput();

// The analysis library's test cases, one class per unit, run as one executable.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    for (auto *make : {newTestAnalysis, newTestReportOutput}) {
        const std::unique_ptr<QObject> test = make();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
