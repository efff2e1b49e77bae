#include "collector/alertmatching.h"

namespace {

// The field as text to compare with a rule's phone, without a copy.
QLatin1StringView text(QByteArrayView field)
{
    return QLatin1StringView(field.data(), field.size());
}

} // namespace

bool alertFires(const AlertRule &rule, const CallRecordFields &fields)
{
    const bool missed = fields.at(1) == "00:00:00";
    if (rule.isMissedCallRule())
        return fields.at(4) == "I" && missed;
    const bool watched = rule.phone == text(fields.at(3)) || rule.phone == text(fields.at(6));
    const bool inward = fields.at(4) == "I" || fields.at(8) == "1";
    return watched && inward && (!rule.onlyMissed || missed);
}
