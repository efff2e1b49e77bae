/*
 * Accumulates the calls of each extension: answered and missed incoming calls, ring times,
 * outgoing and internal calls, and the seconds spent in and out. It then renders them as a table
 * and an answer-rate chart. desk() finds or creates an extension's Desk through m_extensions,
 * caching the last hit per recentPartyPlace() slot in m_recent; incoming(), outgoing() and
 * internal() update the desk it returns. table() and answerRateChart() both walk the desks in
 * sortedDesks() order, which compares textKey() of the extension texts.
 */
#include "analysis/extensiontally.h"

#include "analysis/resultwords.h"
#include "analysis/textforms.h"

#include <algorithm>
#include <numeric>

namespace {

// The smallest ring time that at least nine answered calls in ten did not
// exceed (the nearest rank).
qint64 ninetiethPercentile(const std::array<qint64, 64> &shortRings,
                           const std::map<qint64, qint64> &otherRings, qint64 calls)
{
    // For 15 answered calls, rank = (135 + 9) / 10 = 14, so the result is the 14th smallest ring
    // time.
    const qint64 rank = (calls * 9 + 9) / 10; // ceil(0.9 * calls)
    qint64 seen = 0;
    // Negative ring times, never stored by the collector, come first.
    auto other = otherRings.begin();
    for (; other != otherRings.end() && other->first < 0; ++other) {
        if ((seen += other->second) >= rank)
            return other->first;
    }
    // Negative map keys, then the array's 0 to 63, then the map keys from 64 up: together these
    // visit every ring time in ascending order. With no calls the rank is 0, so the first step
    // already returns 0.
    for (size_t rings = 0; rings < shortRings.size(); ++rings) {
        if ((seen += shortRings[rings]) >= rank)
            return qint64(rings);
    }
    for (; other != otherRings.end(); ++other) {
        if ((seen += other->second) >= rank)
            return other->first;
    }
    // Reached only when the stored counts add up to less than the rank.
    return 0;
}

} // namespace

// m_desks holds one Desk per text of m_extensions, in id order; m_recent holds ids, with -1 for an
// empty slot. The returned reference lives only until a later call adds a desk, because
// emplace_back may move the vector.
ExtensionTally::Desk &ExtensionTally::desk(QUtf8StringView extension)
{
    qsizetype &recent = m_recent[recentPartyPlace(extension)];
    if (recent >= 0 && m_extensions.text(recent) == extension)
        return m_desks[size_t(recent)];
    const auto [id, added] = m_extensions.insert(extension);
    if (added)
        m_desks.emplace_back();
    recent = id;
    return m_desks[size_t(id)];
}

void ExtensionTally::incoming(QUtf8StringView extension, bool answered, qint64 rings,
                              qint64 seconds)
{
    Desk &tally = desk(extension);
    if (!answered) {
        ++tally.missed;
        return;
    }
    ++tally.answered;
    tally.rings += rings;
    // Ring times from 0 to 63 are counted in the array; negative or longer ones go to the map.
    // Every answered ring time still counts in the total kept in rings.
    if (rings >= 0 && rings < qint64(tally.shortRings.size()))
        ++tally.shortRings[size_t(rings)];
    else
        ++tally.otherRings[rings];
    tally.secondsIn += seconds;
}

void ExtensionTally::outgoing(QUtf8StringView extension, qint64 seconds)
{
    Desk &tally = desk(extension);
    ++tally.outgoing;
    tally.secondsOut += seconds;
}

void ExtensionTally::internal(QUtf8StringView caller, QUtf8StringView callee)
{
    ++desk(caller).internal;
    // A call from an extension to itself counts once.
    if (callee != caller)
        ++desk(callee).internal;
}

std::vector<qsizetype> ExtensionTally::sortedDesks() const
{
    std::vector<qsizetype> order(m_desks.size());
    std::iota(order.begin(), order.end(), 0);
    // The order is recomputed on each call; nothing is cached between table() and
    // answerRateChart().
    std::sort(order.begin(), order.end(), [this](qsizetype a, qsizetype b) {
        return textKey(m_extensions.text(a)) < textKey(m_extensions.text(b));
    });
    return order;
}

GridTable ExtensionTally::table() const
{
    GridTable grid(ResultWords::byExtensionHeader());
    for (const qsizetype id : sortedDesks()) {
        const Desk &tally = m_desks[size_t(id)];
        // An extension with no incoming calls shows "-" as its rate and 0 as its average and
        // percentile.
        const qint64 incoming = tally.answered + tally.missed;
        grid.appendRow(
            {m_extensions.text(id).toString(), QString::number(tally.answered),
             QString::number(tally.missed),
             incoming > 0 ? percentText(tally.answered, incoming) : QStringLiteral("-"),
             QString::number(tally.answered > 0 ? roundedAverage(tally.rings, tally.answered) : 0),
             QString::number(
                 ninetiethPercentile(tally.shortRings, tally.otherRings, tally.answered)),
             QString::number(tally.outgoing), durationText(tally.secondsIn),
             durationText(tally.secondsOut), QString::number(tally.internal)});
    }
    return grid;
}

BarChart ExtensionTally::answerRateChart() const
{
    BarSeries series {QStringLiteral("Series1"), ResultWords::answerRate(), {40, 160, 80}, {}};
    qint64 x = 0;
    for (const qsizetype id : sortedDesks()) {
        const Desk &tally = m_desks[size_t(id)];
        const qint64 incoming = tally.answered + tally.missed;
        if (incoming == 0)
            continue;
        // The rate is rounded half up: 2 answered calls out of 3 give (200 + 1) / 3 = 67. x counts
        // only the extensions that are listed, so the points stay consecutive.
        series.points.append({x++, (tally.answered * 100 + incoming / 2) / incoming,
                              m_extensions.text(id).toString()});
    }
    return BarChart {false, {series}};
}
