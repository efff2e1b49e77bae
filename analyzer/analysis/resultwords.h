#pragma once

#include <QString>
#include <QStringList>

// The words that result tables and series hold where a cell is a word
// rather than data: column captions, row titles, directions, "Others...",
// series titles. They are kept as their English source texts, marked for
// translation in the context "AnalysisResults"; whoever shows them passes
// them through QCoreApplication::translate("AnalysisResults", text), while
// exports and the JSON results keep them as they are. A language switch
// therefore needs no new run.
namespace ResultWords {

// "Incoming", "Outgoing", "Internal" for the direction codes 0, 1, 2; empty
// for any other code.
QString direction(int code);
QString total();
QString others();
// "Local", "International", "Mobile", in the order of the destinations table.
QStringList destinations();

// The captions of the tables.
QStringList detailsHeader(); // also of the longest calls
QStringList statsHeader();
QStringList topCallersHeader();
QStringList destinationsHeader();
QStringList countriesHeader();
QStringList missedHeader();
// Of both follow-up tables: unreturned rows leave the return's columns
// empty, returned ones the age.
QStringList followUpHeader();
QStringList byExtensionHeader();
// The title of the answer rate series.
QString answerRate();

} // namespace ResultWords

// The column names of the details export file, not translated: they name
// the columns for programs that read the file.
QStringList detailsExportNames();
// Those of the missed calls export file.
QStringList missedExportNames();
