#pragma once

#include "analysis/gridtable.h"
#include "analysis/textkeys.h"

#include <QByteArrayView>

#include <array>
#include <vector>

// The texts of one column that stand for a number each (the dates of the
// days of a run, the times of day, durations, ring times), kept once among
// a table's shared texts: the first text of a number is shared, and a later
// one refers to it. Where a number can be written in several ways ("3",
// "03" and "+3" rings), a text other than the shared one, a number out of
// range or an empty text is the row's own.
class NumberedTexts
{
public:
    enum Writing { OneWritingPerNumber, SeveralWritings };

    // Numbers from 0 to limit - 1 are shared. One writing per number is the
    // case of the fixed forms (yyyy/mm/dd, hh:mm:ss), where the number tells
    // the text and is not compared again.
    NumberedTexts(qint64 limit, Writing writing)
        : m_limit(limit)
        , m_writing(writing)
    { }

    GridCell cell(GridTable &table, qint64 number, QByteArrayView text)
    {
        // Five cells of every row: the common case, a fixed form already
        // shared, is decided here.
        if (m_writing == OneWritingPerNumber && number >= 0 && size_t(number) < m_shared.size()
            && m_shared[size_t(number)] >= 0 && !text.isEmpty()) {
            return {{}, m_shared[size_t(number)]};
        }
        return firstOrOtherCell(table, number, text);
    }

private:
    GridCell firstOrOtherCell(GridTable &table, qint64 number, QByteArrayView text);

    qint64 m_limit;
    Writing m_writing;
    std::vector<qint32> m_shared; // per number: its shared text, or -1
};

// The texts of the office's own parties (the names of its extensions, the
// numbers it is called on), kept once among a table's shared texts: there
// are a few hundred of them behind millions of calls.
class PartyTexts
{
public:
    PartyTexts() { m_recent.fill(-1); }

    GridCell cell(GridTable &table, QByteArrayView text);

private:
    TextIndex m_texts;
    std::vector<qint32> m_shared; // per text of m_texts
    // The shared text last found at each recentPartyPlace() of its text.
    std::array<qint32, 256> m_recent;
};

// The rows of the details table as the call pass appends them. Most texts of
// a row repeat from call to call: the day, the time of day, the ring time, the
// direction, the office's own parties, the duration. Each is kept once among
// the table's shared texts and the rows refer to it, so that a row costs
// little more than its call identifier and the outside number.
class DetailsRows
{
public:
    // A call of the run; the numbers are those its texts were read as
    // (readDateText, readTimeText, readWholeNumber, readDurationText), or
    // any negative value where a text is not in its form.
    struct Record
    {
        // Call_ID, Call_Date, Call_Time, Call_Rings, the direction's word,
        // Call_Caller, Call_Dialed, Call_Pick_Up, Call_Duration.
        std::array<QByteArrayView, 9> texts;
        int direction; // 0 incoming, 1 outgoing, 2 internal, -1 none of them
        qint64 day; // of the run's days
        qint64 timeOfDay;
        qint64 rings;
        qint64 seconds;
    };

    DetailsRows(GridTable &table, qint64 days);

    void append(const Record &record);

private:
    GridTable &m_table;
    NumberedTexts m_dates;
    NumberedTexts m_times;
    NumberedTexts m_rings;
    NumberedTexts m_directions;
    NumberedTexts m_durations;
    PartyTexts m_parties;
};
