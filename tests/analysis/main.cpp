#include <QCoreApplication>
#include <QtTest>

#include <memory>

std::unique_ptr<QObject> newTestTextForms();
std::unique_ptr<QObject> newTestReportFilter();
std::unique_ptr<QObject> newTestNumberClassifier();
std::unique_ptr<QObject> newTestGridTable();
std::unique_ptr<QObject> newTestGridSort();
std::unique_ptr<QObject> newTestSectionHeights();
std::unique_ptr<QObject> newTestResultTexts();
std::unique_ptr<QObject> newTestRowReader();
std::unique_ptr<QObject> newTestAnalysisSettings();
std::unique_ptr<QObject> newTestCallerTally();
std::unique_ptr<QObject> newTestAnalysisRun();
std::unique_ptr<QObject> newTestLongestCalls();
std::unique_ptr<QObject> newTestReportOutput();

// The analysis library's test cases, one class per unit, run as one
// executable. A first argument naming a class (TestGridSort) runs only that
// class, with the Qt Test arguments that follow.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QByteArray only = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    int failures = 0;
    bool ran = false;
    for (auto *make : {newTestTextForms, newTestReportFilter, newTestNumberClassifier,
                       newTestGridTable, newTestGridSort, newTestSectionHeights, newTestResultTexts,
                       newTestRowReader, newTestAnalysisSettings, newTestCallerTally,
                       newTestAnalysisRun, newTestLongestCalls, newTestReportOutput}) {
        const std::unique_ptr<QObject> test = make();
        if (only.startsWith("Test")) {
            if (only != test->metaObject()->className())
                continue;
            argv[1] = argv[0];
            failures += QTest::qExec(test.get(), argc - 1, argv + 1);
        } else {
            failures += QTest::qExec(test.get(), argc, argv);
        }
        ran = true;
    }
    if (!ran)
        qWarning("No test class %s", only.constData());
    return failures == 0 && ran ? 0 : 1;
}
