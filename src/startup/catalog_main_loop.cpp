#include "startup/catalog_main_loop.h"

#include <optional>
#include <string>

#include "ubase/base_diagram.h"
#include "ubase/socket_fits_dialog.h"
#include "ucatalog/choice_dialogs.h"
#include "ucatalog/component_loader.h"
#include "ucatalog/data_page.h"
#include "ucatalog/dos_shell.h"
#include "ucatalog/page_output.h"
#include "ucatalog/tube_base.h"
#include "ucatalog/type_list_loader.h"
#include "ucommon/screen_frame.h"
#include "uhelp/help_viewer.h"
#include "usubst/substitution_dialog.h"

namespace startup {
namespace {

namespace key {
constexpr std::uint8_t kCtrlP = 16;
constexpr std::uint8_t kCtrlQ = 17;
constexpr std::uint8_t kCtrlS = 19;
constexpr std::uint8_t kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF10 = 68;
constexpr std::uint8_t kF6 = 64, kF7 = 65;
constexpr std::uint8_t kHome = 71, kUp = 72, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80;
}  // namespace key

// Main menu slots with an action of their own.
namespace slot {
constexpr int kChoice = 1, kType = 2, kViewBase = 3, kSubstitution = 4, kPackageInfo = 6,
              kHelpContents = 7, kSave = 9, kPrint = 10, kShell = 12, kQuit = 13;
}

constexpr int kMaxDescriptionPage = 5;
constexpr int kMaxPinPage = 3;

// Waits for a key while the clock runs (the wait sleeps until a key or the next second), then
// blanks the clock and reads the key; an extended key gives its scan code.
std::uint8_t ReadCatalogKey(ucatalog::Catalog& catalog) {
  ucommon::Screen& screen = catalog.ui.screen;
  do {
    ucommon::HeaderClock(catalog.ui, true);
  } while (!screen.WaitForKeyUntil(screen.NextSecond()));
  ucommon::HeaderClock(catalog.ui, false);
  const std::uint8_t code = screen.WaitKey();
  return code == 0 ? screen.WaitKey() : code;
}

// The F10 menu. Returns the key to dispatch next: the menu's first three entries act as F2,
// F3 and F4; kCtrlQ quits; F10 itself does nothing more.
std::uint8_t RunMainMenu(ucatalog::Catalog& catalog, const ucommon::MenuEntries& items) {
  ucommon::ShowStatusLine(catalog.ui, catalog.messages.Catalog(22));
  switch (ucommon::PopupMenu(catalog.ui, 3, 2, items)) {
    case slot::kChoice:
      return key::kF2;
    case slot::kType:
      return key::kF3;
    case slot::kViewBase:
      return key::kF4;
    case slot::kSubstitution:
      usubst::SubstitutionDialog(catalog.ui, catalog.messages, catalog.substitutions);
      break;
    case slot::kPackageInfo:
      uhelp::HelpWindow(catalog.ui, catalog.messages, "p");
      break;
    case slot::kHelpContents:
      uhelp::HelpContents(catalog.ui, catalog.messages);
      break;
    case slot::kSave:
      ucatalog::SavePage(catalog);
      break;
    case slot::kPrint:
      ucatalog::PrintPage(catalog, catalog.printer);
      break;
    case slot::kShell:
      ucatalog::RunShellFromMenu(catalog);
      break;
    case slot::kQuit:
      return key::kCtrlQ;
    default:
      break;
  }
  return key::kF10;
}

// F5: the substitutes of the tube on screen; the chosen one is loaded, and one the catalog does
// not hold gives the "No such component!" box.
void ShowSubstitutes(ucatalog::Catalog& catalog) {
  const std::optional<std::string> chosen = usubst::SubstitutesDialog(
      catalog.ui, catalog.messages, catalog.substitutions, catalog.substitutionMarks,
      catalog.component.TypeName.View());
  if (!chosen) return;
  ucatalog::RedrawCatalog(catalog);
  ucatalog::LoadComponent(catalog, *chosen);
}

}  // namespace

ucommon::MenuEntries BuildMainMenuItems(const text::MessageTables& messages) {
  ucommon::MenuEntries items{};
  const int numbers[13] = {32, 33, 25, 34, 0, 39, 45, 0, 46, 47, 0, 35, 48};
  for (std::size_t i = 0; i < 13; ++i) {
    items[i] = numbers[i] == 0 ? std::string_view("-") : messages.Catalog(numbers[i]);
  }
  return items;
}

void ClampPages(ucatalog::PageState& pages) {
  if (pages.DescriptionPage > kMaxDescriptionPage) pages.DescriptionPage = kMaxDescriptionPage;
  if (pages.DescriptionPage < 1) pages.DescriptionPage = 1;
  if (pages.PinPage > kMaxPinPage) pages.PinPage = kMaxPinPage;
  if (pages.PinPage < 1) pages.PinPage = 1;
}

bool DispatchCatalogKey(ucatalog::Catalog& catalog, std::uint8_t code) {
  ucatalog::PageState& pages = catalog.pages;
  const ucatalog::CurrentComponent& component = catalog.component;
  switch (code) {
    case key::kCtrlP:
      ucatalog::PrintPage(catalog, catalog.printer);
      break;
    case key::kCtrlQ:
      return false;
    case key::kCtrlS:
      ucatalog::SavePage(catalog);
      break;
    case key::kF1:
      uhelp::HelpWindow(catalog.ui, catalog.messages, "3");
      break;
    case key::kF2:
      ucatalog::ChoiceDialog(catalog);
      break;
    case key::kF3:
      ucatalog::TypeDialog(catalog);
      break;
    case key::kF4:
      ucatalog::ShowTubeBase(catalog);
      break;
    case key::kF5:
      ShowSubstitutes(catalog);
      break;
    case key::kF6:
      ubase::SocketFitsDialog(catalog);
      break;
    case key::kF7:
      ubase::ShowBaseDiagram(catalog);
      break;
    case key::kHome:
      pages.DescriptionPage = 1;
      break;
    case key::kUp:
      --pages.DescriptionPage;
      break;
    case key::kLeft:
      --pages.PinPage;
      break;
    case key::kRight:
      if (pages.PinPage * ucatalog::kPinPageLines < component.PinLineCount) ++pages.PinPage;
      break;
    case key::kEnd:
      pages.DescriptionPage = pages.DescriptionPageCount;
      break;
    case key::kDown:
      if (pages.DescriptionPage * ucatalog::kDescriptionPageLines < component.DescriptionLineCount) {
        ++pages.DescriptionPage;
      }
      break;
    default:
      break;
  }
  return true;
}

ucatalog::LoadOutcome CatalogMainLoop(ucatalog::Catalog& catalog) {
  catalog.titleLine = ucatalog::BuildTitleLine(catalog.messages);
  const ucommon::MenuEntries mainMenuItems = BuildMainMenuItems(catalog.messages);
  ucommon::DrawBackdrop(catalog.ui);
  ucommon::ShowHeaderLine(catalog.ui, catalog.titleLine);
  if (ucatalog::LoadTypeList(catalog) == ucatalog::LoadOutcome::NoDatabase) return ucatalog::LoadOutcome::NoDatabase;
  ucatalog::LoadComponent(catalog, catalog.component.TypeName.Str());

  for (;;) {
    ucatalog::RedrawCatalog(catalog);
    std::uint8_t code = ReadCatalogKey(catalog);
    if (code == key::kF10) code = RunMainMenu(catalog, mainMenuItems);
    if (!DispatchCatalogKey(catalog, code)) return ucatalog::LoadOutcome::Loaded;
    ClampPages(catalog.pages);
  }
}

}  // namespace startup
