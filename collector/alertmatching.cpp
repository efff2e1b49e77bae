#include "collector/alertmatching.h"

namespace {

const QLatin1StringView unanswered("00:00:00");

} // namespace

bool alertFires(const AlertRule &rule, const CallRecordFields &fields)
{
    const bool missed = fields.at(1) == unanswered;
    if (rule.isMissedCallRule())
        return fields.at(4) == u"I" && missed;
    const bool watched = fields.at(3) == rule.phone || fields.at(6) == rule.phone;
    const bool inward = fields.at(4) == u"I" || fields.at(8) == u"1";
    return watched && inward && (!rule.onlyMissed || missed);
}
