// Loading the database at start-up: the version text, the type list behind a progress box,
// and the substitution data; then the catalog screen is drawn.
#pragma once

#include "ucatalog/catalog.h"

namespace ucatalog {

// What a load came to. NoDatabase: the catalog file or the substitution data could not be read,
// the error box has been shown and acknowledged, and the program is to end with
// kNoDatabaseExitCode; the loader itself ends nothing, its caller decides.
enum class LoadOutcome { Loaded, NoDatabase };
inline constexpr int kNoDatabaseExitCode = 3;

// On Loaded the type list is filled, the first type is the one to load, both pages are 1 and
// the catalog screen is drawn. When the catalog file or the substitution data cannot be read
// it shows the error box and reports NoDatabase.
LoadOutcome LoadTypeList(Catalog& catalog);

// The whole-number percentage the progress bar shows after `taken` of `recordCount` records;
// no figure (-1) while the record count is unknown (0).
int LoadPercentage(std::size_t taken, std::uint32_t recordCount);

}  // namespace ucatalog
