#pragma once

#include <QString>

#include <functional>

class QIODevice;

// Writes a file whole or not at all: the one way the analyzer and
// pbxtallyctl write an export or a report file. A regular file (or a new
// one) is written under a temporary name beside it and takes its name only
// once the writer is done and every byte is out, so that a failed write
// leaves what was there before; a device or a pipe (/dev/null, /dev/stdout,
// a FIFO) is written as it is, never replaced by a file.
//
// Throws Failure naming the file and the cause: the file that cannot be
// created, or the system's text of the first write that failed, also when
// the writer gave up for that write (a PDF page that did not start), whose
// own words would not name it. QSaveFile alone says "Unknown error" after a
// short write (a full disk often takes part of a write first), and takes a
// commit whose last buffered write failed for a success, which would leave
// the file cut short under its name. Any other exception of the writer goes
// on as it is, and nothing takes the name.
void writeFileAtomically(const QString &fileName,
                         const std::function<void(QIODevice &device)> &writer);
