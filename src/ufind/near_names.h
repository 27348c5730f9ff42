// Near names: when a typed type name is not in the catalog, the names the user most likely
// meant (NearNames in name_match.h), and the type stem they compare by. Plain names only; the
// forms over the catalog's own tables are in ucatalog/catalog_names.h.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ufind/name_match.h"

namespace ufind {

// The name without its envelope or version suffix: what follows the last digit when it is one
// of the usual suffixes (G, GT, GTA, GTB, GB, GC, A, B, W, WA, WGT, ...). 6V6GTA gives 6V6,
// 12AX7A gives 12AX7; EL84, E88CC and OA2 stay as they are.
std::string_view TypeStem(std::string_view name);

// The suffixes TypeStem takes off, in upper case, for a search that applies the same rule
// elsewhere (the web catalog's script).
std::span<const std::string_view> TypeSuffixes();

}  // namespace ufind
