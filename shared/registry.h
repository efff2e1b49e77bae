#pragma once

#include <QString>

// Values kept under key paths such as "\SOFTWARE\Holvex\Pbxtally\".
// On this platform they are INI files of QSettings: the per-machine store
// where it can be written, otherwise the user's own store under the same key
// and value names, so that a user without rights on the machine's files
// keeps his values too. A value in the user's store wins when reading.

// Creates the store accessors used by the two operations below, from the
// paths QSettings has at that moment (tests point them elsewhere).
void RegInit();

// The value, or defaultValue when neither store holds it. Throws
// Failure("Invalid data type for '<name>'") when the stored value is not an
// integer.
int RegReadInteger(const QString &keyPath, const QString &name, int defaultValue);

// Writes to the per-machine store, or to the user's store when the machine's
// cannot be written. False when neither can be written.
bool RegWriteInteger(const QString &keyPath, const QString &name, int value);

// A text value, or defaultValue when neither store holds it.
QString RegReadString(const QString &keyPath, const QString &name, const QString &defaultValue);

// Writes a text as RegWriteInteger writes a number. False when neither
// store can be written.
bool RegWriteString(const QString &keyPath, const QString &name, const QString &value);
