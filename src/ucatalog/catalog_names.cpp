#include "ucatalog/catalog_names.h"

namespace ucatalog {

std::vector<std::string_view> ListNames(const TypeList& typeList) {
  std::vector<std::string_view> names;
  names.reserve(kTypeSlots);
  for (const TypeNameString& slot : typeList.TypeNames) {
    if (!slot.Empty()) names.push_back(slot.View());
  }
  return names;
}

std::vector<ufind::SubstitutionPair> TablePairs(const usubst::SubstitutionTable& substitutions) {
  std::vector<ufind::SubstitutionPair> pairs;
  for (const usubst::SubstitutionEntry& entry : substitutions) {
    if (!entry.Designation.Empty()) {
      pairs.push_back({entry.Designation.View(), entry.Substitute.View()});
    }
  }
  return pairs;
}

std::vector<std::string> NearNames(const TypeList& typeList,
                                   const usubst::SubstitutionTable& substitutions,
                                   std::string_view typed, std::size_t limit) {
  const std::vector<std::string_view> names = ListNames(typeList);
  const std::vector<ufind::SubstitutionPair> pairs = TablePairs(substitutions);
  return ufind::NearNames(names, pairs, typed, limit);
}

}  // namespace ucatalog
