// F6 on the catalog screen: the list of what fits this socket, Enter loading the chosen type,
// Escape returning, and the boxes for nothing to list.
#include "ubase/socket_fits_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/box_text.h"
#include "support/catalog_harness.h"
#include "support/key_script.h"
#include "ucatalog/component_loader.h"

namespace {

using platform::GridText;
using platform::Key;
using testsupport::Ch;
using testsupport::FixtureRecord;
using testsupport::Scan;
using testsupport::TrimRight;

const Key kEnter = Ch('\r'), kEscape = Ch('\x1b');
const Key kDown = Scan(platform::scan::kDown);

const std::vector<std::string> kPentode = {"i.c.",   "grid 1", "cathode + g3",
                                           "heater", "heater", "i.c.",
                                           "anode",  "i.c.",   "grid 2 (screen)"};

// The heater text is the only description line, and function and base are fixed, so whether two of
// these tubes match is decided by their pins.
FixtureRecord Tube(const std::string& name, std::vector<std::string> pins,
                   const std::string& heater) {
  FixtureRecord r;
  r.name = name;
  r.function = "Power pentode";
  r.baseType = "B9A";
  r.pins = std::move(pins);
  r.description = {heater};
  return r;
}

class SocketFitsDialogTest : public ::testing::Test {
 protected:
  // The type list is read from the catalog, so the file has to be written first. A failed
  // ASSERT_EQ leaves only this helper; the test body still goes on to its Run.
  void Install(const std::vector<FixtureRecord>& tubes, const std::string& shown) {
    h.install.WriteCatalog(testsupport::CatalogText(testsupport::FixtureCategoryNames(1), tubes));
    h.ReadTypeList();
    h.pages = {1, 1, 1, 1};
    ucatalog::LoadComponent(h.catalog, shown);
    ASSERT_EQ(h.component->TypeName.View(), shown);
  }
  // The dialog takes its keys from the console while it runs, so they are queued beforehand.
  // Clearing keyFrames drops the screens from loading the tube; after that, frame i shows the
  // screen once i keys have been handled. A key left over would mean that the dialog closed too
  // early.
  void Run(const std::vector<Key>& keys) {
    h.keyFrames.clear();
    for (const Key& key : keys) h.console.Press(key);
    ubase::SocketFitsDialog(h.catalog);
    EXPECT_EQ(h.console.KeysLeft(), 0u);
  }
  // The rows of the list box at column 40, row 11: its title line and ten rows.
  static std::vector<std::string> ListRows(const platform::Grid& g) {
    // Index 0 is the border with the title and 1 to 10 are the entries, so index 10 is the bottom
    // row.
    std::vector<std::string> rows;
    for (int row = 11; row <= 21; ++row) rows.push_back(TrimRight(GridText(g, row, 41, 63)));
    return rows;
  }

  testsupport::CatalogHarness h;
};

TEST_F(SocketFitsDialogTest, ListsTheFittingTypesAndEnterLoadsTheChosenOne) {
  // EL84L differs from the shown tube only on pin 1: n.c. in place of i.c. still fits and gets no
  // mark.
  std::vector<std::string> loose = kPentode;
  loose[0] = "n.c.";
  Install(
      {Tube("EL84", kPentode, "Heater 6.3 V 0.76 A"),
       Tube("XL84", kPentode, "Heater 12.6 V 0.38 A"), Tube("EL84L", loose, "Heater 6.3 V 0.76 A"),
       Tube("6BQ5", kPentode, "Heater 6.3 V"), Tube("EL86", {"grid 1"}, "Heater 6.3 V")},
      "EL84");
  // Two steps down from the first entry reach the third, XL84, which Enter loads although its
  // heater is another.
  Run({kDown, kDown, kEnter});
  ASSERT_EQ(h.keyFrames.size(), 3u);
  EXPECT_EQ(ListRows(h.keyFrames[0]),
            (std::vector<std::string>{
                "┌─ Fits this socket ─┐", "│ EL84L  6.3 V 0.76 A│", "│ 6BQ5  6.3 V        │",
                "│ XL84  12.6 V !     │", "│                    │", "│                    │",
                "│                    │", "│                    │", "│                    │",
                "│                    │", "│                    │"}));
  // The bar on the first entry, in the selection colours.
  EXPECT_EQ(platform::At(h.keyFrames[0], 43, 12).bg, h.Colour(ucommon::ColourRole::SelectBack) & 7);
  EXPECT_EQ(TrimRight(GridText(h.keyFrames[0], 25, 2, 70)),
            "Arrows PgUp PgDn Home End move  Enter load  Escape back");
  EXPECT_EQ(h.component->TypeName.View(), "XL84");
}

// The family of the tube (EL84L) comes first; Home and End go to the first and the last entry.
TEST_F(SocketFitsDialogTest, HomeAndEndGoToTheFirstAndTheLastEntry) {
  std::vector<FixtureRecord> tubes = {Tube("EL84", kPentode, "Heater 6.3 V 0.76 A")};
  // Fourteen entries do not fit in ten rows, so End has to scroll the list and Home has to scroll
  // it back.
  for (int i = 1; i <= 14; ++i) {
    tubes.push_back(Tube("T" + std::to_string(i), kPentode, "Heater 6.3 V 0.76 A"));
  }
  Install(tubes, "EL84");
  Run({Scan(platform::scan::kEnd), Scan(platform::scan::kHome), Scan(platform::scan::kEnd),
       kEnter});
  // Frame 0 is the list before End, frames 1 and 2 follow End and Home. The second End is checked
  // only through the type that Enter loads.
  ASSERT_EQ(h.keyFrames.size(), 4u);
  EXPECT_EQ(ListRows(h.keyFrames[1])[10], "│ T14  6.3 V 0.76 A  │");
  EXPECT_EQ(ListRows(h.keyFrames[2])[1], "│ T1  6.3 V 0.76 A   │");
  EXPECT_EQ(h.component->TypeName.View(), "T14");
}

TEST_F(SocketFitsDialogTest, EscapeReturnsWithTheTubeUnchanged) {
  Install({Tube("EL84", kPentode, "Heater 6.3 V"), Tube("6BQ5", kPentode, "Heater 6.3 V")}, "EL84");
  Run({kEscape});
  EXPECT_EQ(h.component->TypeName.View(), "EL84");
}

// The first pin-out can be read but matches no other tube; the second holds a line that cannot be
// read. Each has its own message, so "nothing fits" is not shown when the question could not be
// answered.
TEST_F(SocketFitsDialogTest, SaysSoWhenNothingFitsOrThePinOutCannotBeRead) {
  const struct {
    const char* what;
    std::vector<std::string> pins;
    int message;
  } kCases[] = {
      {"nothing fits", {"anode", "grid 1"}, 74},
      {"a pin line it cannot read", {"anode", "grid one"}, 77},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // A harness per case keeps the catalog, the loaded tube and the frames of one case out of the
    // next.
    testsupport::CatalogHarness fresh;
    fresh.install.WriteCatalog(testsupport::CatalogText(
        testsupport::FixtureCategoryNames(1),
        {Tube("ODD", c.pins, "Heater 6.3 V"), Tube("EL84", kPentode, "Heater 6.3 V")}));
    fresh.ReadTypeList();
    ucatalog::LoadComponent(fresh.catalog, "ODD");
    fresh.keyFrames.clear();
    // One key is enough, as the box closes on it; the single frame below confirms that nothing
    // else waited for input.
    fresh.console.Press(kEnter);
    ubase::SocketFitsDialog(fresh.catalog);
    ASSERT_EQ(fresh.keyFrames.size(), 1u);
    const platform::Grid& g = fresh.keyFrames[0];
    EXPECT_EQ(GridText(g, 9, 26, 43), " Fits this socket ");
    const std::string text = fresh.messages.Catalog(c.message);
    // The message runs over two rows of 25 columns, joined here and compared with the text padded
    // to 50. The padding length is an unsigned difference, so the message must not exceed 50
    // characters.
    EXPECT_EQ(GridText(g, 10, 27, 51) + GridText(g, 11, 27, 51),
              text + std::string(50 - text.size(), ' '));
    EXPECT_EQ(fresh.component->TypeName.View(), "ODD");
  }
}

}  // namespace
