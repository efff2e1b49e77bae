#pragma once

#include "shared/callrecord.h"
#include "shared/alertrules.h"

// Whether a call record line fires the rule. Fields are compared exactly and
// case-sensitively, the rule's phone text as stored (untrimmed) against the
// trimmed fields as received: field 3 the calling number, field 6 the dialed
// number before the prefix is stripped. An outgoing external call never
// fires a phone rule.
bool alertFires(const AlertRule &rule, const CallRecordFields &fields);
