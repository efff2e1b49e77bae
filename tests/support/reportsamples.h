#pragma once

#include "analysis/chartseries.h"
#include "analysis/gridtable.h"
#include "report/composedreport.h"
#include "report/reportinput.h"
#include "report/reportsection.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// The input of a report as a run leaves it, and ways to read what a report
// made of it holds: what the tests of the report and of its windows share.

inline const SeriesColour incomingColour {255, 128, 64};
inline const SeriesColour outgoingColour {130, 155, 254};
inline const SeriesColour internalColour {252, 209, 36};

GridTable table(const QStringList &header, const QList<QStringList> &rows);
// Details rows "1001" to "1000 + count", every other one outgoing.
QList<QStringList> callRows(int count);
// Three series, one per direction, of a point each.
BarChart barChart(int points);
// A dashboard as a run of March leaves it, small enough that every section
// but the charts fits on the first page.
ReportInput sampleInput();
// The report of these sections, printed on 1 April 2026 at 08:30.
std::shared_ptr<const ComposedReport> composed(ReportInput input, ReportSections sections);
// Each page as its bands' titles, a run of lines as "N lines".
QList<QStringList> pagesOf(const ComposedReport &report);

// The text of a PDF file as pdftotext reads it; empty when it cannot.
QString pdfText(const QString &fileName);
QString fileText(const QString &fileName);
