#pragma once

#include <QString>

// Integer values kept per machine, under key paths such as
// "\SOFTWARE\Holvex\Pbxtally\". On this platform the store is an INI file:
// the system-wide one of QSettings, or the file named by the environment
// variable PBXTALLY_REGISTRY.

// Creates the store accessor used by the two operations below.
void RegInit();

// The value, or defaultValue when the key or the value does not exist.
// Throws Failure("Invalid data type for '<name>'") when the stored value is
// not an integer.
int RegReadInteger(const QString &keyPath, const QString &name, int defaultValue);

// False when the store cannot be written.
bool RegWriteInteger(const QString &keyPath, const QString &name, int value);
