// The catalog's own tables as the name matcher takes them: ufind works on plain names and
// pairs, and these give it the type list's names and the substitution table's pairs, so the F3
// dialog and the command-line companion search alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ucatalog/catalog_records.h"
#include "ufind/name_match.h"
#include "usubst/substitution_table.h"

namespace ucatalog {

// The filled names of the type list in slot order, and the filled pairs of the table in entry
// order: what the matcher takes. The views point into the tables.
std::vector<std::string_view> ListNames(const TypeList& typeList);
std::vector<ufind::SubstitutionPair> TablePairs(const usubst::SubstitutionTable& substitutions);

// The type list's names near `typed` (ufind::NearNames over the two tables above).
std::vector<std::string> NearNames(const TypeList& typeList,
                                   const usubst::SubstitutionTable& substitutions,
                                   std::string_view typed, std::size_t limit = kTypeSlots);

}  // namespace ucatalog
