// The catalog's controller: set-up of the main screen, then one cycle per key until the user
// quits: repaint everything, wait for a key while the header clock runs, act on the key.
#pragma once

#include <cstdint>

#include "ucatalog/catalog.h"
#include "ucatalog/type_list_loader.h"
#include "ucommon/popup_menu.h"

namespace startup {

// The main menu's entries, from the current message texts.
ucommon::MenuEntries BuildMainMenuItems(const text::MessageTables& messages);

// What a key does on the main screen. Character codes and scan codes share one value, so "D"
// opens the menu like F10, "H" pages like Up and "?" shows the substitutes like F5. Ctrl-P
// prints on the catalog's printer. Returns false when the key quits.
bool DispatchCatalogKey(ucatalog::Catalog& catalog, std::uint8_t key);

// Brings the page position back into 1-5 and 1-3.
void ClampPages(ucatalog::PageState& pages);

// Loads the database, then runs until the user quits with Ctrl-Q or the menu's last entry
// (Loaded). NoDatabase when the database could not be read: nothing else has run then.
ucatalog::LoadOutcome CatalogMainLoop(ucatalog::Catalog& catalog);

}  // namespace startup
