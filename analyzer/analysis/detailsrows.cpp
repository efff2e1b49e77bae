/*
 * Builds the details table's rows so that texts repeating from call to call are stored once among
 * the table's shared texts. NumberedTexts ties a number (a day of the run, a second of the day, a
 * ring time, a direction, a duration) to a shared text, which is made the first time the number
 * appears with a text. PartyTexts ties the text of an own party to a shared text through a
 * TextIndex, with a small cache of recent hits. DetailsRows::append decides which keeper serves
 * each column and appends the nine cells.
 */
#include "analysis/detailsrows.h"

namespace {

constexpr qint64 secondsPerDay = 24 * 3600;
// Ring times are a few seconds; a longer one is the row's own.
constexpr qint64 sharedRingTimes = 1024;

} // namespace

// Reached when the fast path in cell() misses: the number is out of range, the text is empty, the
// number is not yet shared, or the column has several writings. With several writings, a text that
// differs from the shared one (for example "03" after "3") becomes the row's own text, so the
// first writing stays the shared one.
GridCell NumberedTexts::firstOrOtherCell(GridTable &table, qint64 number, QByteArrayView text)
{
    if (number < 0 || number >= m_limit || text.isEmpty())
        return {text};
    // The slot table grows only up to the highest number seen, new slots filled with -1. Since
    // m_limit bounds the numbers, it never exceeds limit slots.
    if (size_t(number) >= m_shared.size())
        m_shared.resize(size_t(number) + 1, -1);
    qint32 &shared = m_shared[size_t(number)];
    if (shared < 0)
        shared = table.shareText(text);
    else if (m_writing == SeveralWritings
             && table.sharedText(shared) != QUtf8StringView(text.data(), text.size()))
        return {text};
    return {{}, shared};
}

// Checks first the text last found at its recentPartyPlace() slot; a hit needs no lookup in
// m_texts. On a miss, the text is inserted and shared only when it is new, and the slot remembers
// the result for the next call.
GridCell PartyTexts::cell(GridTable &table, QByteArrayView text)
{
    if (text.isEmpty())
        return {text};
    const QUtf8StringView utf8(text.data(), text.size());
    qint32 &recent = m_recent[recentPartyPlace(utf8)];
    if (recent >= 0 && table.sharedText(recent) == utf8)
        return {{}, recent};
    const auto [number, added] = m_texts.insert(utf8);
    // m_shared gets exactly one entry per text added to m_texts, in the same order, so the number
    // m_texts returns indexes it.
    if (added)
        m_shared.push_back(table.shareText(text));
    recent = m_shared[size_t(number)];
    return {{}, recent};
}

// Dates are shared up to the run's day count. Times and durations are shared up to one day of
// seconds, so a call of a day or more keeps its own duration text. Ring times below 1024 are
// compared as texts, because "3" and "03" both read as 3.
DetailsRows::DetailsRows(GridTable &table, qint64 days)
    : m_table(table)
    , m_dates(days, NumberedTexts::OneWritingPerNumber)
    , m_times(secondsPerDay, NumberedTexts::OneWritingPerNumber)
    , m_rings(sharedRingTimes, NumberedTexts::SeveralWritings)
    , m_directions(3, NumberedTexts::OneWritingPerNumber)
    , m_durations(secondsPerDay, NumberedTexts::OneWritingPerNumber)
{ }

void DetailsRows::append(const Record &record)
{
    const auto &texts = record.texts;
    // Which of caller, dialed and pick-up are the office's own parties.
    const bool internal = record.direction == 2;
    // Outgoing calls have an own caller, incoming calls an own dialed number and pick-up, and
    // internal calls all three. With direction -1 no party is shared, and outside numbers always
    // stay the row's own text.
    const bool ownCaller = record.direction == 1 || internal;
    const bool ownCallee = record.direction == 0 || internal;
    const auto party = [&](bool own, QByteArrayView text) {
        return own ? m_parties.cell(m_table, text) : GridCell {text};
    };
    // Cells follow the DetailsColumn order; the call identifier is always the row's own text.
    const GridCell cells[] = {
        {texts[0]},
        m_dates.cell(m_table, record.day, texts[1]),
        m_times.cell(m_table, record.timeOfDay, texts[2]),
        m_rings.cell(m_table, record.rings, texts[3]),
        m_directions.cell(m_table, record.direction, texts[4]),
        party(ownCaller, texts[5]),
        party(ownCallee, texts[6]),
        party(ownCallee, texts[7]),
        m_durations.cell(m_table, record.seconds, texts[8]),
    };
    m_table.appendRow(cells, 9);
}
