/*
 * Tracks callers whose incoming calls were missed and whether a later call reached them within a
 * window. Times are seconds counted from the start of the run's first day. missed() adds each miss
 * to its key's open follow-up when it falls within the window after that follow-up's last miss;
 * otherwise it opens a new follow-up. withdraw() takes a miss back. reached() closes the key's
 * open follow-up, as returned when the call comes in time. results() splits the follow-ups into
 * waiting and returned ones, sorts them, and builds the two tables and a summary. The numbers of
 * all follow-ups share one byte buffer, each follow-up keeping only where its number ends.
 */
#include "analysis/followup.h"

#include "analysis/resultwords.h"
#include "analysis/textforms.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr qint64 secondsPerDay = 24 * 3600;

// "yyyy/mm/dd hh:mm:ss" of a run time.
QByteArray timeLatin1(QDate firstDay, qint64 time)
{
    // Time 90061 is the day after firstDay, at 3661 seconds into that day.
    const QDate day = firstDay.addDays(time / secondsPerDay);
    return callDateLatin1(day) + ' ' + durationLatin1(time % secondsPerDay);
}

// The cells live until the end of the statement that lists them.
void appendRow(GridTable &table, std::initializer_list<QByteArrayView> cells)
{
    table.appendRowUtf8(cells.begin(), int(cells.size()));
}

} // namespace

GridTable followUpList(const FollowUpResults &followUp)
{
    // Unreturned rows come first, then the returned ones, appended in their own order.
    GridTable list = followUp.unreturned;
    for (qsizetype row = 0; row < followUp.returned.rowCount(); ++row)
        list.appendRow(followUp.returned.rowTexts(row));
    return list;
}

FollowUpTracker::FollowUpTracker(qint64 windowSeconds)
    : m_window(windowSeconds)
{ }

qsizetype FollowUpTracker::missed(QUtf8StringView key, QUtf8StringView number, qint64 time)
{
    // Each new key gets an empty open slot and its hash added to m_maybeKnown, which reached()
    // consults before any lookup. A miss's id is its place in m_misses.
    const auto [id, added] = m_keys.insert(key);
    if (added) {
        m_open.push_back(-1);
        m_maybeKnown.add(TextKey::hashOf(key));
    }
    const qsizetype miss = qsizetype(m_misses.size());
    qsizetype &open = m_open[size_t(id)];
    if (open >= 0) {
        FollowUp &followUp = m_followUps[size_t(open)];
        // The window runs from the last miss, so with a window of 3600 misses at 0, 3000 and 6000
        // all join one follow-up. min and max keep the bounds right when times arrive out of
        // order. Each miss is linked from the previous one through next.
        if (time <= followUp.lastMissed + m_window) {
            followUp.firstMissed = std::min(followUp.firstMissed, time);
            followUp.lastMissed = std::max(followUp.lastMissed, time);
            ++followUp.missedCalls;
            m_misses[size_t(followUp.lastMiss)].next = miss;
            followUp.lastMiss = miss;
            m_misses.push_back({time, open});
            return miss;
        }
    }
    // Only the number of the follow-up's first miss is stored. Its text begins where the previous
    // follow-up's number ends, so follow-ups are never removed from m_followUps or reordered.
    open = qsizetype(m_followUps.size());
    m_numbers.insert(m_numbers.end(), number.data(), number.data() + number.size());
    FollowUp followUp;
    followUp.firstMissed = followUp.lastMissed = time;
    followUp.numberEnd = qsizetype(m_numbers.size());
    followUp.missedCalls = 1;
    followUp.key = id;
    followUp.firstMiss = followUp.lastMiss = miss;
    m_followUps.push_back(followUp);
    m_misses.push_back({time, open});
    return miss;
}

// The withdrawn flag makes a second call for the same miss do nothing. A follow-up left with no
// misses stays in m_followUps, which numberOf() needs, but results() leaves it out.
void FollowUpTracker::withdraw(qsizetype miss)
{
    Miss &withdrawn = m_misses[size_t(miss)];
    if (withdrawn.withdrawn)
        return;
    withdrawn.withdrawn = true;
    const qsizetype place = withdrawn.followUp;
    FollowUp &followUp = m_followUps[size_t(place)];
    if (--followUp.missedCalls == 0) {
        // Nobody was missed: the follow-up is none, and the caller's next
        // missed call starts a new one.
        followUp.returnedAt = notReturned;
        // Cleared only when this follow-up is still the key's open one; a newer one may have taken
        // its place.
        if (m_open[size_t(followUp.key)] == place)
            m_open[size_t(followUp.key)] = -1;
        return;
    }
    // With misses left, the first and last times are recomputed from the misses that were not
    // withdrawn, walking the list from firstMiss.
    bool first = true;
    for (qsizetype next = followUp.firstMiss; next >= 0; next = m_misses[size_t(next)].next) {
        const Miss &left = m_misses[size_t(next)];
        if (left.withdrawn)
            continue;
        followUp.firstMissed = first ? left.time : std::min(followUp.firstMissed, left.time);
        followUp.lastMissed = first ? left.time : std::max(followUp.lastMissed, left.time);
        first = false;
    }
}

QByteArrayView FollowUpTracker::numberOf(const FollowUp &followUp) const
{
    // The start is the previous element's numberEnd, so followUp must be an element of
    // m_followUps.
    const qsizetype begin = &followUp == m_followUps.data() ? 0 : (&followUp - 1)->numberEnd;
    return QByteArrayView(m_numbers.data() + begin, followUp.numberEnd - begin);
}

void FollowUpTracker::reached(QUtf8StringView key, qint64 time, QUtf8StringView extension)
{
    const size_t hash = TextKey::hashOf(key);
    // A key never missed is mostly turned away by the filter without a lookup; a "may hold" answer
    // is confirmed by find().
    if (!m_maybeKnown.mayHold(hash))
        return;
    const qsizetype id = m_keys.find(key, hash);
    if (id < 0)
        return;
    qsizetype &open = m_open[size_t(id)];
    if (open < 0)
        return;
    FollowUp &followUp = m_followUps[size_t(open)];
    // A call at or before the first miss is no answer to it.
    if (time <= followUp.firstMissed)
        return;
    // With the last miss at 1000 and a window of 3600, a call at 4600 returns the follow-up, while
    // one at 4601 only closes it.
    if (time <= followUp.lastMissed + m_window) {
        followUp.returnedAt = time;
        followUp.returnedBy = qint32(m_extensions.insert(extension).first);
    }
    // Returned, or the window has passed: either way the follow-up is closed.
    open = -1;
}

FollowUpResults FollowUpTracker::results(QDate firstDay, qint64 latestTime) const
{
    std::vector<const FollowUp *> waiting;
    std::vector<const FollowUp *> returned;
    for (const FollowUp &followUp : m_followUps) {
        if (followUp.missedCalls > 0)
            (followUp.returnedAt != notReturned ? returned : waiting).push_back(&followUp);
    }
    // The sorts are stable, so ties keep the order in which the follow-ups were opened.
    std::stable_sort(waiting.begin(), waiting.end(), [](const FollowUp *a, const FollowUp *b) {
        return a->firstMissed < b->firstMissed;
    });
    std::stable_sort(returned.begin(), returned.end(), [](const FollowUp *a, const FollowUp *b) {
        return a->returnedAt < b->returnedAt;
    });

    FollowUpResults results {
        GridTable(ResultWords::followUpHeader()), GridTable(ResultWords::followUpHeader()), {}};
    // The last column is the wait so far, up to latestTime, never below 0.
    for (const FollowUp *followUp : waiting)
        appendRow(results.unreturned,
                  {numberOf(*followUp), QByteArray::number(followUp->missedCalls),
                   timeLatin1(firstDay, followUp->firstMissed),
                   timeLatin1(firstDay, followUp->lastMissed),
                   durationLatin1(std::max<qint64>(0, latestTime - followUp->firstMissed))});
    std::vector<qint64> waits;
    waits.reserve(returned.size());
    for (const FollowUp *followUp : returned) {
        const qint64 wait = followUp->returnedAt - followUp->firstMissed;
        waits.push_back(wait);
        const QUtf8StringView extension = m_extensions.text(followUp->returnedBy);
        // The fifth column stays empty for returned rows.
        appendRow(results.returned,
                  {numberOf(*followUp),
                   QByteArray::number(followUp->missedCalls),
                   timeLatin1(firstDay, followUp->firstMissed),
                   timeLatin1(firstDay, followUp->lastMissed),
                   {},
                   timeLatin1(firstDay, followUp->returnedAt),
                   QByteArrayView(extension.data(), extension.size()),
                   durationLatin1(wait)});
    }

    FollowUpSummary &summary = results.summary;
    summary.returned = qint64(returned.size());
    summary.unreturned = qint64(waiting.size());
    summary.missedCallers = summary.returned + summary.unreturned;
    if (!waits.empty()) {
        std::sort(waits.begin(), waits.end());
        // Waits of 60, 120, 300 and 600 give middle = 2 and a median of (120 + 300) / 2 = 210. An
        // odd count takes the middle wait itself.
        const size_t middle = waits.size() / 2;
        summary.medianWaitSeconds = waits.size() % 2 == 1
            ? waits[middle]
            : roundedAverage(waits[middle - 1] + waits[middle], 2);
    }
    return results;
}
