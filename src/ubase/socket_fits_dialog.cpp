#include "ubase/socket_fits_dialog.h"

#include <algorithm>
#include <memory>

#include "platform/text_file.h"
#include "ubase/socket_match.h"
#include "ucatalog/catalog_file.h"
#include "ucatalog/component_loader.h"
#include "ucatalog/data_page.h"
#include "ucommon/boxes.h"
#include "ucommon/screen_frame.h"

namespace ubase {
namespace {

void ShowMessage(ucatalog::Catalog& catalog, int messageNumber) {
  const text::MessageTables& m = catalog.messages;
  catalog.dialogTexts = {m.Catalog(73), m.Catalog(messageNumber), " OK ", "", m.Catalog(3)};
  ucatalog::RedrawCatalog(catalog);
  ucommon::MessageBox(catalog.ui, catalog.dialogTexts);
}

bool Readable(const SocketWiring& wiring) {
  return std::none_of(wiring.pins.begin(), wiring.pins.begin() + wiring.pinCount,
                      [](const PinReading& p) { return p.status == PinStatus::Unknown; });
}

}  // namespace

std::string_view EntryTypeName(std::string_view entry) {
  return entry.substr(0, entry.find(' '));
}

void SocketFitsDialog(ucatalog::Catalog& catalog) {
  const SocketWiring wanted = WiringOf(catalog.component);
  if (!Readable(wanted)) {
    ShowMessage(catalog, 77);
    return;
  }
  platform::LineReader reader;
  if (!reader.Open(ucatalog::CatalogFilePath(catalog.settings))) {
    const text::MessageTables& m = catalog.messages;
    catalog.dialogTexts = {m.Catalog(73), m.Catalog(12), " OK ", "", m.Catalog(3)};
    ucommon::MessageBox(catalog.ui, catalog.dialogTexts);
    return;
  }
  const std::vector<SocketMatch> matches =
      FindSocketMatches(reader, wanted, catalog.component.TypeName.View(),
                        NamedEquivalents(catalog.component));
  reader.Close();
  if (matches.empty()) {
    ShowMessage(catalog, 74);
    return;
  }
  auto entries = std::make_unique<ucatalog::EntryList>();
  // The heater voltages are written as the interface's language writes numbers.
  const std::string& separator = catalog.messages.Catalog(76);
  const char decimal = separator.size() == 1 ? separator[0] : '.';
  std::size_t slot = 0;
  for (const SocketMatch& match : matches) {
    if (slot == ucatalog::EntryList::kSlots) break;
    (*entries)(++slot) = MatchEntry(match, wanted.heater, decimal);
  }
  ucommon::ShowStatusLine(catalog.ui, catalog.messages.Catalog(75));
  const std::string chosen = ucatalog::PickFromList(
      catalog, ucatalog::kListColumn, ucatalog::kListRow, *entries, catalog.messages.Catalog(73));
  if (chosen == ucatalog::kCancelled || chosen == ucatalog::kEmptyList) return;
  ucatalog::RedrawCatalog(catalog);
  ucatalog::LoadComponent(catalog, EntryTypeName(chosen));
}

}  // namespace ubase
