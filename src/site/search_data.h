// The data the start page's search needs, as one JSON document written by nlohmann-json:
//   {"types": [[name, page, function, key], ...], "aliases": [[key, [type index, ...]], ...]}
// name and function in UTF-8; page relative to the language folder; key the name matcher's
// key of the name, or "" when it is the name itself (most are, and the file stays small);
// the aliases are the substitution table's designations that lead to types of the catalog.
// A page opened from the disk may not fetch a file, so the document is handed to the script
// as the one statement "window.zelvoSearchData = DOCUMENT;".
#pragma once

#include <string>

#include "site/pages.h"

namespace site {

std::string SearchDataJson(const CatalogPages& pages);

// The file search-data.js: the document in its statement.
std::string SearchDataScript(const CatalogPages& pages);

}  // namespace site
