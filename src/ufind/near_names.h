// Near names: when a typed type name is not in the catalog, the names the user most likely
// meant. Plain functions over the type list and the substitution table, without a screen, so
// the F3 dialog and the command-line companion give the same answer. The matching itself works
// on plain names (name_match.h); these are its forms over the catalog's own tables.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ucatalog/catalog_records.h"
#include "ufind/name_match.h"
#include "usubst/substitution_table.h"

namespace ufind {

// The type list's names near `typed`, each once, at most `limit` of them, in this order:
//  1. names that begin with the typed text (ECC8: ECC81 ... ECC88);
//  2. the same type with or without an envelope or version suffix (6V6: 6V6G, 6V6GT, 6V6GTA;
//     5U4GB: 5U4, 5U4G; 12AX7A: 12AX7);
//  3. the catalog's types that the substitution table gives as substitutes of the typed name,
//     in table order (6BQ5: EL84);
//  4. names that contain the typed text.
// Names are compared by their keys (NameKey), so letter case, blanks and hyphens do not count
// (KT-8 begins KT88). Inside groups 1, 2 and 4 shorter names come first, then in character
// order. The typed name itself, as typed or in upper case (what the exact search looks for),
// is never a candidate. Empty text has none.
std::vector<std::string> NearNames(const ucatalog::TypeList& typeList,
                                   const usubst::SubstitutionTable& substitutions,
                                   std::string_view typed,
                                   std::size_t limit = ucatalog::kTypeSlots);

// The filled names of the type list in slot order, and the filled pairs of the table in entry
// order: what the matcher takes. The views point into the tables.
std::vector<std::string_view> ListNames(const ucatalog::TypeList& typeList);
std::vector<SubstitutionPair> TablePairs(const usubst::SubstitutionTable& substitutions);

// The name without its envelope or version suffix: what follows the last digit when it is one
// of the usual suffixes (G, GT, GTA, GTB, GB, GC, A, B, W, WA, WGT, ...). 6V6GTA gives 6V6,
// 12AX7A gives 12AX7; EL84, E88CC and OA2 stay as they are.
std::string_view TypeStem(std::string_view name);

// The suffixes TypeStem takes off, in upper case, for a search that applies the same rule
// elsewhere (the web catalog's script).
std::span<const std::string_view> TypeSuffixes();

}  // namespace ufind
