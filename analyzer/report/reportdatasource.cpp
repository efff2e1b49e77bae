/*
 * Wraps a result table copy as report rows, hiding its header row from row counts and cell
 * lookups.
 */
#include "report/reportdatasource.h"

GridTableReportSource::GridTableReportSource(GridTable table)
    : m_table(std::move(table))
{ }

qsizetype GridTableReportSource::rowCount() const
{
    return qMax<qsizetype>(m_table.rowCount() - 1, 0);
}

QString GridTableReportSource::text(qsizetype row, int column) const
{
    if (column < 0 || column >= m_table.columnCount() || row < 0 || row >= rowCount())
        return {};
    // Data row 0 is table row 1, past the header row.
    return m_table.cell(column, row + 1);
}
