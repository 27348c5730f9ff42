#include "ucatalog/catalog.h"

#include "ucommon/screen_frame.h"

namespace ucatalog {

void WarningBeep(Catalog& catalog) {
  if (catalog.settings.soundEnabled) ucommon::Beep(catalog.ui);
}

}  // namespace ucatalog
