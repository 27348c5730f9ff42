// Showing one tube record: found by its type name with a forward scan of the catalog file,
// read into the current component, with a "More results" box that offers each record of a
// name that several records carry.
#pragma once

#include <string_view>

#include "ucatalog/catalog.h"
#include "ucatalog/catalog_records.h"

namespace ucatalog {

// Loads the record of the name into the current component and sets the page counts; the shown
// pages stay as they are. When the name is not in the list, its record is not in the file, or
// the file cannot be read, a message box says so and the component is left as it was.
void LoadComponent(Catalog& catalog, std::string_view name);

enum class MoreResultsChoice { Load, Next };

// Offers record k of the m records of one name; the last one can only be loaded.
MoreResultsChoice ShowMoreResults(Catalog& catalog, const CurrentComponent& offered, int k, int m);

}  // namespace ucatalog
