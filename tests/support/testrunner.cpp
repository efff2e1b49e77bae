#include "support/testrunner.h"

#include <QByteArray>
#include <QtTest>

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

} // namespace

int runTestClasses(int argc, char *argv[], std::initializer_list<TestClassFactory> classes)
{
    const QByteArray only = argc > 1 && QByteArray(argv[1]).startsWith("Test") ? argv[1] : "";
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
    if (!ran && !only.isEmpty())
        qWarning("No test class %s", only.constData());
    return failures == 0 && ran && unclaimed.empty() ? 0 : 1;
}
