#include "ucatalog/catalog_records.h"

namespace ucatalog {

int TypeList::CountOf(std::string_view name) const {
  int count = 0;
  for (const TypeNameString& slot : TypeNames) {
    if (!slot.Empty() && slot == name) ++count;
  }
  return count;
}

}  // namespace ucatalog
