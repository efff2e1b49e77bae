#pragma once

#include "analysis/gridtable.h"
#include "components/translatedwords.h"
#include "report/reportdatasource.h"

#include <QByteArray>
#include <QList>

#include <vector>

// The data rows of a result table as the lines of a list section: rows 1 to
// the last, the cells that are words of the results (a direction, "Others...")
// in the interface language of the moment the source is made, as the windows
// show them. A table whose only data row is empty, the state of a grid
// without results, has no line. Once made, the source only reads.
class ResultTableSource final : public ReportDataSource
{
public:
    ResultTableSource(GridTable table, std::vector<WordCells> columnWords);

    qsizetype rowCount() const override { return m_rowCount; }
    QString text(qsizetype row, int column) const override;

private:
    bool isWordCell(qsizetype row, int column) const;
    const QString *translationOf(QUtf8StringView word) const;

    GridTable m_table;
    std::vector<WordCells> m_columnWords;
    qsizetype m_rowCount;
    // The words met, each with its translation: a direction or "Others...".
    QList<std::pair<QByteArray, QString>> m_words;
};
