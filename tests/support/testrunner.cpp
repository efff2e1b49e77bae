#include "support/testrunner.h"

#include <QByteArray>
#include <QtTest>

int runTestClasses(int argc, char *argv[], std::initializer_list<TestClassFactory> classes)
{
    const QByteArray only = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    int failures = 0;
    bool ran = false;
    for (const TestClassFactory make : classes) {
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
