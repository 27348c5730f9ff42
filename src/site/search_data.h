// The data the start page's search needs, as one JSON document written by nlohmann-json:
//   {"types": [[name, page, function, key, stem], ...],
//    "aliases": [[key, [type index, ...]], ...], "suffixes": [suffix, ...]}
// name and function in UTF-8; page relative to the language folder; key the name matcher's
// key of the name, or "" when it is the name itself (most are, and the file stays small);
// stem the key without the envelope or version suffix, "" when it is the key; the aliases are
// the substitution table's designations that lead to types of the catalog; the suffixes those
// the matcher takes off a name for its stem.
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
