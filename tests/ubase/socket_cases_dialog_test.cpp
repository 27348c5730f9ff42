// The shipped library's socket cases (support/socket_cases.h) through F6: the tube loaded on
// the catalog screen, the list read off the virtual console while Down walks it to its end.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/box_text.h"
#include "support/catalog_harness.h"
#include "support/key_script.h"
#include "support/socket_cases.h"
#include "ubase/socket_fits_dialog.h"
#include "ucatalog/component_loader.h"

namespace {

using testsupport::OfferedEntry;

std::string StagedCatalog() {
  std::ifstream in(std::string(ZELVO_STAGE_DIR) + "/library/zelvo_en.edf", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The entries of the list box (rows 12 to 21 at column 41) in one frame: the name up to the
// first blank, and whether the entry carries the "!" of another heater.
void ReadEntries(const platform::Grid& g, std::vector<OfferedEntry>& entries) {
  for (int row = 12; row <= 21; ++row) {
    std::string text = testsupport::TrimRight(platform::GridText(g, row, 43, 61));
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
    if (text.empty()) continue;
    OfferedEntry entry{text.substr(0, text.find(' ')), text.find('!') != std::string::npos};
    const bool known = std::any_of(entries.begin(), entries.end(),
                                   [&](const OfferedEntry& e) { return e.name == entry.name; });
    if (!known) entries.push_back(entry);
  }
}

TEST(SocketCasesInF6, EachTypeOffersWhatItMustAndNeverWhatItMustNot) {
  const std::string catalog = StagedCatalog();
  ASSERT_FALSE(catalog.empty());
  for (const testsupport::SocketCase& c : testsupport::ShippedSocketCases()) {
    SCOPED_TRACE(c.type);
    testsupport::CatalogHarness h;
    h.install.WriteCatalog(catalog);
    h.ReadTypeList();
    h.pages = {1, 1, 1, 1};
    // A name with several records asks which one in "More results": Enter loads the first,
    // the one `zelvo fits` takes.
    if (h.typeList->CountOf(c.type) > 1) h.console.Press(testsupport::Ch('\r'));
    ucatalog::LoadComponent(h.catalog, c.type);
    ASSERT_EQ(h.component->TypeName.View(), c.type);
    // Down past the end of the longest list, then Escape; a box for nothing to list takes the
    // first key and leaves the others unread.
    for (int i = 0; i < 60; ++i) h.console.Press(testsupport::Scan(platform::scan::kDown));
    h.console.Press(testsupport::Ch('\x1b'));
    h.keyFrames.clear();
    ubase::SocketFitsDialog(h.catalog);
    std::vector<OfferedEntry> entries;
    const bool listed = !h.keyFrames.empty() &&
                        platform::GridText(h.keyFrames.front(), 11, 41, 63).find("Fits this socket") !=
                            std::string::npos;
    if (listed) {
      for (const platform::Grid& frame : h.keyFrames) ReadEntries(frame, entries);
    }
    EXPECT_EQ(listed, !c.mustOffer.empty()) << "a list, or the box that nothing fits";
    for (const std::string& fault : testsupport::SocketCaseFaults(c, entries)) {
      ADD_FAILURE() << fault;
    }
    EXPECT_EQ(h.component->TypeName.View(), c.type);
  }
}

}  // namespace
