#pragma once

#include <QObject>

#include <initializer_list>
#include <memory>

using TestClassFactory = std::unique_ptr<QObject> (*)();

// Runs the test classes of one test executable in turn. A first argument
// naming a class (TestGridSort) runs only that class, with the Qt Test
// arguments that follow. Test function names go each to the class that has
// it (a class that has none of them does not run), the options to every
// class. Under CTest, fails unless the classes are the ones registered
// (PBXTALLY_TEST_CLASSES). Returns the executable's exit status.
int runTestClasses(int argc, char *argv[], std::initializer_list<TestClassFactory> classes);
