/*
 * Turns a GridTable into list lines: table row 0 is never a line, so line n reads table row n + 1.
 * The cells that hold words are translated once, in the constructor, into a small cache that
 * text() then only reads.
 */
#include "report/resulttablesource.h"

#include "analysis/resulttexts.h"

namespace {

bool isRowEmpty(const GridTable &table, qsizetype row)
{
    for (int column = 0; column < table.columnCount(); ++column)
        if (!table.isCellEmpty(column, row))
            return false;
    return true;
}

qsizetype listedRows(const GridTable &table)
{
    // A table of 0 or 1 rows gives 0 lines through qMax; one data row that is wholly empty also
    // counts as none.
    const qsizetype rows = qMax<qsizetype>(table.rowCount() - 1, 0);
    return rows == 1 && isRowEmpty(table, 1) ? 0 : rows;
}

} // namespace

ResultTableSource::ResultTableSource(GridTable table, std::vector<WordCells> columnWords)
    : m_table(std::move(table))
    , m_columnWords(std::move(columnWords))
    , m_rowCount(listedRows(m_table))
{
    // A handful of words, looked up now: a page drawn later, even on another
    // thread, shows them in the language of the report.
    for (int column = 0; column < int(m_columnWords.size()); ++column) {
        const WordCells words = m_columnWords[std::size_t(column)];
        const bool holdsWords = words == WordCells::All || words == WordCells::LastOnly;
        const qsizetype first = words == WordCells::LastOnly ? m_rowCount - 1 : 0;
        // A column without words starts at m_rowCount, so its loop does not run; for LastOnly only
        // the last line is visited.
        for (qsizetype row = holdsWords ? first : m_rowCount; row < m_rowCount; ++row) {
            const QUtf8StringView word = m_table.cellUtf8(column, row + 1);
            // Each distinct word is translated once; a repeat finds its pair already stored.
            if (!translationOf(word))
                m_words.append({QByteArray(word.data(), word.size()), translatedResultWord(word)});
        }
    }
}

const QString *ResultTableSource::translationOf(QUtf8StringView word) const
{
    for (const auto &[source, translation] : m_words)
        if (QUtf8StringView(source) == word)
            return &translation;
    return nullptr;
}

bool ResultTableSource::isWordCell(qsizetype row, int column) const
{
    const WordCells words = std::size_t(column) < m_columnWords.size()
        ? m_columnWords[std::size_t(column)]
        : WordCells::None;
    return words == WordCells::All || (words == WordCells::LastOnly && row == m_rowCount - 1);
}

QString ResultTableSource::text(qsizetype row, int column) const
{
    if (column < 0 || column >= m_table.columnCount() || row < 0 || row >= m_rowCount)
        return {};
    // The constructor stored a translation for every cell isWordCell accepts, so the pointer found
    // here is not null.
    if (isWordCell(row, column))
        return *translationOf(m_table.cellUtf8(column, row + 1));
    // Durations are formatted by ResultTexts::duration on each call; any other cell is returned as
    // stored.
    if (std::size_t(column) < m_columnWords.size()
        && m_columnWords[std::size_t(column)] == WordCells::Durations)
        return ResultTexts::duration(m_table.cell(column, row + 1));
    return m_table.cell(column, row + 1);
}
