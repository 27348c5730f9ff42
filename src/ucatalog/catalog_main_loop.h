// The catalog's controller: the main screen and its key loop.
#pragma once

#include "ucommon/ui.h"

namespace ucatalog {

// Runs until the user quits.
void CatalogMainLoop(ucommon::Ui& ui);

}  // namespace ucatalog
