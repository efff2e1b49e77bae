#pragma once

#include "analysis/gridtable.h"

#include <QIODevice>
#include <QStringList>

class RunControl;

// Writes a result table as an export file: the column names, then every
// data row in its current order, fields separated by ";", lines ended by CR
// LF, single-byte (Latin-1) text. A field that a spreadsheet would run as a
// formula (it begins with "=", "+", "-", "@", a tab or a carriage return and
// is no plain number such as "+33 6 12 34 56 78") gets a leading apostrophe.
// A field holding ";", a double quote or a line break is quoted with its
// quotes doubled; every other field is written as it is. With a control, reports the data rows
// written now and then and returns false, having written part of the rows, when it asks to stop.
// Throws Failure with the device's error.
bool writeCsv(const GridTable &grid, const QStringList &columnNames, QIODevice &device,
              RunControl *control = nullptr);
