#pragma once

class RunControl;

// Called by the writers after each page (from 0) of a report: reports the
// pages done to the owner of a long export and throws Failure when it asks
// for the export to stop. control may be null.
void reportPageWritten(const RunControl *control, int page, int pageCount);
