#pragma once

// The columns of a details row, as the details table, the longest calls and
// the drill-down lists hold them.
namespace DetailsColumn {
enum : int { CallId, Date, Time, Rings, Direction, Caller, Dialed, PickUp, Duration, Count };
} // namespace DetailsColumn
