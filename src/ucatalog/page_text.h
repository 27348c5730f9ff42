// The page as it is saved to a file and printed: type, function and base type, the whole pin-out
// and the whole description of the current component, whatever page the screen shows, with the
// labels of the current translation.
#pragma once

#include <string>

#include "text/messages.h"
#include "ucatalog/catalog_records.h"

namespace ucatalog {

// The page in code page 437. Every line ends with CR LF, the last one included; nothing follows
// it. Pins get a line each (the number right-aligned in two columns); in the description a run
// of empty slots before a filled one becomes one empty line, and empty slots at the end give
// nothing. Control bytes of the texts are left out. Saved pages and the print spooler get it
// in the locale's character set (platform::ToLocaleText).
std::string PageText(const CurrentComponent& component, const text::MessageTables& messages);

}  // namespace ucatalog
