#pragma once

#include "report/reportdocument.h"
#include "report/reportinput.h"
#include "report/reportsection.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QString>

// Lays the dashboard out as a report: on A4 with a page header and a page
// footer on every page, the chosen sections in their order: the statistics
// and destinations blocks with their pies, the lists (a heading, then one
// line per row of the table, shaded white and light grey in turn), and the
// day chart on a new page with the hour chart below it. It computes nothing:
// every figure and line is a text of the input's tables, every chart a
// picture of its series.
class ReportComposer
{
    Q_DECLARE_TR_FUNCTIONS(ReportComposer)

public:
    // Takes the input's tables over, so that the lines of a million details
    // rows are never copied.
    static ReportDocument compose(ReportInput input, ReportSections sections,
                                  const QDateTime &printedAt = QDateTime::currentDateTime());

    // The report-wide texts, in the interface language.
    static QString title();
    // "From: <from> To: <to>", the dates in the system's short format,
    // followed by " Site: <site>" for the report of one site.
    static QString dateLine(const QDate &from, const QDate &to, const QString &site = {});
    // "Caller / Dialed: <phones>", or nothing when no phone is given.
    static QString filterLine(const QString &phones);

private:
    struct ListColumn;

    static void addPageHeader(ReportDocument &document, const ReportInput &input);
    static void addPageFooter(ReportDocument &document);
    static ReportBand statsBlock(const ReportInput &input);
    static ReportBand destinationsBlock(const ReportInput &input);
    static void addList(ReportDocument &document, const QString &title,
                        const QList<ListColumn> &columns, std::shared_ptr<ReportDataSource> rows,
                        Qt::Edges lineFrame);
    static ReportBand chartBand(const QString &title, const ReportBarChart &chart,
                                bool firstOfPage);

    static QList<ListColumn> countryColumns();
    static QList<ListColumn> topCallerColumns();
    static QList<ListColumn> missedColumns();
    static QList<ListColumn> callColumns();
    static QList<ListColumn> followUpColumns();
    static QList<ListColumn> byExtensionColumns();
};
