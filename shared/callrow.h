#pragma once

#include "shared/calldirection.h"

#include <QString>

#include <array>

// The columns of Calls, in table order.
inline constexpr std::array<const char *, 9> callColumns {
    "Call_ID",     "Call_Date",   "Call_Time",    "Call_Rings",    "Call_Direction",
    "Call_Caller", "Call_Dialed", "Call_Pick_Up", "Call_Duration",
};

// "Call_ID, Call_Date, ..., Call_Duration", for statements that name them all.
QString callColumnList();

// One row of Calls (Call_Date yyyy/mm/dd, Call_Time and Call_Duration
// hh:mm:ss), its texts of the type Text: views where a row is only passed
// on to be written.
template<typename Text> struct BasicCallRow
{
    Text id;
    Text date;
    Text time;
    qint64 rings = 0;
    CallDirection direction = CallDirection::None;
    Text caller;
    Text dialed;
    Text pickUp;
    Text duration;
};
