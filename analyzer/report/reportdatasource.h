#pragma once

#include "analysis/gridtable.h"

#include <QString>

// The rows behind a detail band. A report of a million rows never copies
// their texts: the painter and the writers ask for the cells of the rows they
// are drawing or writing at that moment.
class ReportDataSource
{
public:
    virtual ~ReportDataSource() = default;

    virtual qsizetype rowCount() const = 0;
    // The text of a cell; an empty text for a column the row does not have.
    virtual QString text(qsizetype row, int column) const = 0;
};

// The data rows of a result table (its rows 1 to the last; row 0 is the
// header row). The source keeps its own copy, so the pages can still be drawn
// after the table it was taken from has been refilled by a new run.
class GridTableReportSource final : public ReportDataSource
{
public:
    explicit GridTableReportSource(GridTable table);

    qsizetype rowCount() const override;
    QString text(qsizetype row, int column) const override;

private:
    GridTable m_table;
};
