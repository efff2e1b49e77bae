#pragma once

#include <QIODevice>
#include <QString>

#include <functional>

class RunControl;

// Writes a report file through a temporary file beside it that takes the
// chosen name only once it is complete: a report that cannot be written, or
// whose writing fails half way, leaves nothing under that name and an older
// file of that name as it was. Throws Failure with the file's error.
void saveReportFile(const QString &fileName, const std::function<void(QIODevice &device)> &write);

// Called by the writers after each page (from 0) of a report: reports the
// pages done to the owner of a long export and throws Failure when it asks
// for the export to stop. control may be null.
void reportPageWritten(const RunControl *control, int page, int pageCount);
