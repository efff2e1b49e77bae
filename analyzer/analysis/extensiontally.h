#pragma once

#include "analysis/chartseries.h"
#include "analysis/gridtable.h"
#include "analysis/textkeys.h"

#include <QUtf8StringView>

#include <array>
#include <map>
#include <vector>

// The calls of each internal extension, tallied in the call pass. An
// incoming call belongs to the extension that picked it up, or to the number
// dialed when nobody did; an outgoing one to its caller; an internal one to
// both of its sides (the pick-up, or the number dialed). Memory grows with
// the extensions and the distinct ring times, not with the calls.
class ExtensionTally
{
public:
    ExtensionTally() { m_recent.fill(-1); }

    void incoming(QUtf8StringView extension, bool answered, qint64 rings, qint64 seconds);
    void outgoing(QUtf8StringView extension, qint64 seconds);
    void internal(QUtf8StringView caller, QUtf8StringView callee);

    // One row per extension in the order of the extension texts, with the
    // columns of ResultWords::byExtensionHeader(); no row without calls.
    GridTable table() const;
    // The answer rate in percent per extension that took incoming calls.
    BarChart answerRateChart() const;

private:
    struct Desk
    {
        qint64 answered = 0;
        qint64 missed = 0;
        qint64 rings = 0; // of the answered calls
        // Answered calls by ring time: the usual few seconds counted in
        // place, longer or odd ones in the map.
        std::array<qint64, 64> shortRings {};
        std::map<qint64, qint64> otherRings;
        qint64 outgoing = 0;
        qint64 secondsIn = 0;
        qint64 secondsOut = 0;
        qint64 internal = 0;
    };
    Desk &desk(QUtf8StringView extension);
    // Indexes of m_desks in the order of their texts.
    std::vector<qsizetype> sortedDesks() const;

    TextIndex m_extensions;
    std::vector<Desk> m_desks; // per extension of m_extensions
    // The desk last found at each recentPartyPlace() of its text.
    std::array<qsizetype, 256> m_recent;
};
