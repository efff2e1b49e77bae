#pragma once

#include <QIODevice>
#include <QString>

#include <functional>

class RunControl;

// Writes a report file through an OutputFile: a report that cannot be
// written, or whose writing fails half way, leaves nothing under that name
// and an older file of that name as it was. Throws Failure naming the cause.
void saveReportFile(const QString &fileName, const std::function<void(QIODevice &device)> &write);

// Called by the writers after each page (from 0) of a report: reports the
// pages done to the owner of a long export and throws Failure when it asks
// for the export to stop. control may be null.
void reportPageWritten(const RunControl *control, int page, int pageCount);
