#pragma once

#include "analysis/gridtable.h"

#include <QIODevice>
#include <QStringList>

// Writes a result table as an export file: the column names, then every
// data row in its current order, fields separated by ";", lines ended by CR
// LF, single-byte (Latin-1) text. A field holding ";", a double quote or a
// line break is quoted with its quotes doubled; every other field is written
// as it is. Throws Failure with the device's error.
void writeCsv(const GridTable &grid, const QStringList &columnNames, QIODevice &device);
