#pragma once

#include "shared/storelocation.h"

#include <QString>

#include <optional>

// The call log the analyzer opens: the --database option when given, else
// PBXTALLY_DATABASE, else the store kept from the start before, else the
// SQLite files of the data directory. An empty --database goes back to the
// files. A choice is kept in the per-machine settings once it opened, so
// that a mistyped address does not stay.
namespace StoreChoice {

// The store of this start. Throws Failure when the text names no store.
StoreLocation ofStart(const std::optional<QString> &databaseOption);
// Keeps the store that opened for the next start, without its password.
// False when the settings cannot be written.
bool keep(const StoreLocation &store);

} // namespace StoreChoice
