#include "ucatalog/catalog_main_loop.h"

#include "ucommon/screen_frame.h"

namespace ucatalog {
namespace {

constexpr std::uint8_t kCtrlQ = 17;

// Waits for a key while the header clock runs, then blanks the clock.
std::uint8_t ReadCatalogKey(ucommon::Ui& ui) {
  do {
    ucommon::HeaderClock(ui, true);
  } while (!ui.screen.WaitForKeyUntil(ui.screen.NextSecond()));
  ucommon::HeaderClock(ui, false);
  std::uint8_t key = ui.screen.WaitKey();
  if (key == 0) key = ui.screen.WaitKey();
  return key;
}

}  // namespace

void CatalogMainLoop(ucommon::Ui& ui) {
  ucommon::DrawBackdrop(ui);
  ucommon::ShowHeaderLine(ui, "Zelvo v0.2 - electron tube catalog");
  ucommon::ShowStatusLine(ui, "");
  while (ReadCatalogKey(ui) != kCtrlQ) {
  }
}

}  // namespace ucatalog
