/*
 * Maps control commands to their exact wire words through one table that is searched both ways,
 * and drops a short leading field from collector lines.
 */
#include "shared/collectorprotocol.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<ControlCommand, QByteArrayView>, 4> commandWords {{
    {ControlCommand::Params, "HX-PARAMS"},
    {ControlCommand::Alerts, "QF-ETPCI"},
    {ControlCommand::Test, "HX-TEST"},
    {ControlCommand::Port, "SERVICE PORT"},
}};

} // namespace

QByteArrayView controlCommandWord(ControlCommand command)
{
    const auto found = std::ranges::find(commandWords, command,
                                         &std::pair<ControlCommand, QByteArrayView>::first);
    return found == commandWords.end() ? QByteArrayView() : found->second;
}

ControlCommand controlCommand(QByteArrayView line)
{
    const auto found
        = std::ranges::find(commandWords, line, &std::pair<ControlCommand, QByteArrayView>::second);
    return found == commandWords.end() ? ControlCommand::None : found->first;
}

namespace CollectorLine {

QByteArrayView withoutLeadingField(QByteArrayView line)
{
    const qsizetype comma = line.indexOf(',');
    // A comma at index 0 to 18 means a first field of at most 18 characters, so "17,2024/..."
    // loses "17,"; a line without a comma, or with a later first comma, stays whole.
    if (comma >= 0 && comma < 19)
        return line.sliced(comma + 1);
    return line;
}

} // namespace CollectorLine
