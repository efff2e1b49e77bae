#pragma once

#include <QObject>

#include <initializer_list>
#include <memory>

using TestClassMaker = std::unique_ptr<QObject> (*)();

// Runs the test classes of one executable in turn, each with the Qt Test
// arguments. A first argument naming a class (TestImport) runs only that
// class, with the arguments that follow. Returns the process's exit status.
int runTestClasses(int argc, char *argv[], std::initializer_list<TestClassMaker> makers);
