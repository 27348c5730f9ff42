// What the heater-string page needs, as one JSON document written by nlohmann-json and handed
// to the script in the statement "window.zelvoHeaterData = DOCUMENT;" (a page opened from the
// disk may not fetch a file):
//   {"tubes": [[controlled, [[millivolts, milliamps], ...]], ...],
//    "ratings": [milliwatts, ...], "comma": bool, "words": {...}}
// The tubes stand in the order of the search data's types, each with the heater connections
// of its first record (0 where the record does not give a quantity) and whether its warm-up is
// controlled (1) or not (0); the ratings are the heater model's standard dropper ratings; comma
// says whether numbers take a decimal comma; the words are the answer's, in the page's
// language.
#pragma once

#include <string>

#include "site/pages.h"

namespace site {

std::string HeaterDataScript(const CatalogPages& pages);

}  // namespace site
