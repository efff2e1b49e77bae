#pragma once

#include "analysis/gridtable.h"
#include "analysis/textkeys.h"

#include <QByteArray>
#include <QDate>
#include <QUtf8StringView>

#include <limits>
#include <optional>
#include <vector>

// The figures of the follow-up line of the dashboard and of the reports.
struct FollowUpSummary
{
    qint64 missedCallers = 0; // follow-ups: returned + unreturned
    qint64 returned = 0;
    qint64 unreturned = 0;
    // The median of the returned follow-ups' waits; none without a return.
    std::optional<qint64> medianWaitSeconds;
};

// The follow-ups of a run: the callers still waiting, oldest first, then the
// ones called back, in the order of the returns. Both tables have the
// columns of ResultWords::followUpHeader().
struct FollowUpResults
{
    GridTable unreturned;
    GridTable returned;
    FollowUpSummary summary;
};

// Both lists in one table, as the follow-up page and its export show them:
// the unreturned follow-ups, then the returned ones.
GridTable followUpList(const FollowUpResults &followUp);

// Missed callers and their returns, tallied in the call pass: one entry per
// follow-up, none per call. A follow-up gathers the missed calls of one
// caller (numbers compared as NumberClassifier::partyKey gives them) until
// a call reaches that caller within the return window after the last of
// them; it is then returned, and the caller's wait runs from the first of
// them to the return. A caller missed again after the window passed without
// a return starts a new follow-up, the old one staying unreturned.
//
// Times are seconds from the start of the first day of the run's tables, so
// that calls of any day of the period compare.
class FollowUpTracker
{
public:
    explicit FollowUpTracker(qint64 windowSeconds = 24 * 3600);

    // A missed incoming call from number, whose key is key; returns the
    // number of the missed call, for withdraw().
    qsizetype missed(QUtf8StringView key, QUtf8StringView number, qint64 time);
    // A later record of the same call showed that missed call answered or
    // passed on: it leaves its follow-up, and a follow-up left without a
    // missed call is none.
    void withdraw(qsizetype miss);
    // A call that reached the party of key at time, made or taken by extension.
    void reached(QUtf8StringView key, qint64 time, QUtf8StringView extension);
    // Whether any caller was missed yet: until then no call needs a key.
    bool isTracking() const { return !m_followUps.empty(); }
    qsizetype size() const { return qsizetype(m_followUps.size()); }

    // The tables and figures; the age of an unreturned follow-up runs from
    // its first missed call to latestTime, the time of the latest call read.
    FollowUpResults results(QDate firstDay, qint64 latestTime) const;

private:
    // A year holds tens of thousands of follow-ups: one costs a few words and
    // the caller's number, no allocation of its own.
    struct FollowUp
    {
        qint64 firstMissed = 0;
        qint64 lastMissed = 0;
        qint64 returnedAt = notReturned;
        // Where the number, as the first missed call gave it, ends in
        // m_numbers; it begins where the previous follow-up's ends.
        qsizetype numberEnd = 0;
        qint32 missedCalls = 0;
        qint32 returnedBy = -1; // the extension's number in m_extensions
        qsizetype key = -1; // in m_keys
        qsizetype firstMiss = -1; // its missed calls in m_misses, chained through next
        qsizetype lastMiss = -1;
    };
    struct Miss
    {
        qint64 time = 0;
        qsizetype followUp = -1;
        qsizetype next = -1; // the follow-up's next missed call
        bool withdrawn = false;
    };
    static constexpr qint64 notReturned = std::numeric_limits<qint64>::min();
    QByteArrayView numberOf(const FollowUp &followUp) const;

    qint64 m_window;
    // The keys that may have been missed: most calls reach parties that were
    // never missed, and are passed over without a look into m_keys.
    HashFilter m_maybeKnown;
    TextIndex m_keys;
    std::vector<qsizetype> m_open; // per key: the follow-up still open, or -1
    std::vector<FollowUp> m_followUps; // a withdrawn one keeps its place, without missed calls
    std::vector<Miss> m_misses;
    std::vector<char> m_numbers;
    TextIndex m_extensions; // that returned calls
};
