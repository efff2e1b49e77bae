#include "support/testrunner.h"

#include <QByteArray>
#include <QtTest>

#include <algorithm>
#include <vector>

namespace {

// Qt Test options whose value is the next argument.
bool takesValue(const QByteArray &option)
{
    static const QList<QByteArray> options
        = {"-o",           "-eventdelay",   "-keydelay",     "-mousedelay",
           "-maxwarnings", "-eventcounter", "-minimumvalue", "-minimumtotal",
           "-iterations",  "-median",       "-seed",         "-repeat",
           "-perfcounter"};
    return options.contains(option);
}

// "name" or "name:tag" names a test function of the class.
bool hasTestFunction(const QObject &test, const QByteArray &function)
{
    const qsizetype tag = function.indexOf(':');
    const QByteArray name = tag < 0 ? function : function.first(tag);
    return test.metaObject()->indexOfMethod(QByteArray(name + "()").constData()) >= 0;
}

// CTest runs each class that the build found in the sources
// (cmake/PbxtallyTesting.cmake) on its own: a class it did not find would
// never run there.
bool registeredWithCTest(QList<QByteArray> classNames)
{
    if (!qEnvironmentVariableIsSet("PBXTALLY_TEST_CLASSES"))
        return true;
    QList<QByteArray> registered = qgetenv("PBXTALLY_TEST_CLASSES").split(',');
    std::ranges::sort(registered);
    std::ranges::sort(classNames);
    if (registered == classNames)
        return true;
    qWarning("The test classes %s are not the ones CTest runs (%s): configure the build again",
             classNames.join(',').constData(), registered.join(',').constData());
    return false;
}

} // namespace

int runTestClasses(int argc, char *argv[], std::initializer_list<TestClassFactory> classes)
{
    QList<QByteArray> classNames;
    for (const TestClassFactory make : classes)
        classNames.append(make()->metaObject()->className());
    if (!registeredWithCTest(classNames))
        return 1;

    const QByteArray only = argc > 1 && classNames.contains(argv[1]) ? argv[1] : "";
    std::vector<char *> options {argv[0]};
    std::vector<char *> functions;
    for (int i = only.isEmpty() ? 1 : 2; i < argc; ++i) {
        const QByteArray argument = argv[i];
        if (!argument.startsWith('-')) {
            functions.push_back(argv[i]);
            continue;
        }
        options.push_back(argv[i]);
        if (takesValue(argument) && i + 1 < argc)
            options.push_back(argv[++i]);
    }

    // Each class runs with the options and only the functions it has, so
    // that one function of any class can be run alone.
    int failures = 0;
    bool ran = false;
    std::vector<char *> unclaimed = functions;
    for (const TestClassFactory make : classes) {
        const std::unique_ptr<QObject> test = make();
        if (!only.isEmpty() && only != test->metaObject()->className())
            continue;
        std::vector<char *> arguments = options;
        for (char *function : functions) {
            if (hasTestFunction(*test, function)) {
                arguments.push_back(function);
                std::erase(unclaimed, function);
            }
        }
        if (!functions.empty() && arguments.size() == options.size())
            continue;
        failures += QTest::qExec(test.get(), int(arguments.size()), arguments.data());
        ran = true;
    }
    for (const char *function : unclaimed)
        qWarning("No test function %s", function);
    return failures == 0 && ran && unclaimed.empty() ? 0 : 1;
}
