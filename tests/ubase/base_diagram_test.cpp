// F7: the base diagram drawn on the virtual console, compared row by row with the drawing a
// restorer expects to see, for a base of each mark and for a base without a drawing.
#include "ubase/base_diagram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/box_text.h"
#include "support/catalog_harness.h"
#include "support/key_script.h"

namespace {

using platform::GridText;
using testsupport::Ch;
using testsupport::Scan;
using testsupport::TrimRight;
using ucommon::ColourRole;

// The tests set the base name and pin lines on the component, queue the keys beforehand, and then
// look at the screen as it was when a key was read. Once the diagram has returned, the screen need
// no longer show it.
class BaseDiagramTest : public ::testing::Test {
 protected:
  // Shows the diagram of a tube with these pins and returns rows 3 to 23 (the box) as shown
  // when the key was read.
  std::vector<std::string> Shown(const std::string& base, const std::vector<std::string>& pins,
                                 const std::vector<platform::Key>& keys = {Ch('x')}) {
    h.component->BaseType = base;
    // A test may call this several times, and a later tube may have fewer pins; clearing keeps old
    // pin lines from staying behind the new ones.
    h.component->PinLines.Clear();
    std::size_t n = 0;
    // PinLines counts from 1, so n is raised before it is used as an index and ends as the number
    // of lines. Empty strings are stored and counted too, which keeps the later pins at their own
    // numbers.
    for (const std::string& pin : pins) h.component->PinLines(++n) = pin;
    h.component->PinLineCount = static_cast<std::uint8_t>(n);
    // Drops the frames of earlier calls, so that index 0 below is the first frame of this one.
    h.keyFrames.clear();
    // The keys are queued before the call, because the diagram waits for a key and nothing could
    // press one while it runs.
    for (const platform::Key& key : keys) h.console.Press(key);
    ubase::ShowBaseDiagram(h.catalog);
    // These are EXPECT and not ASSERT because a fatal assertion can stand only in a function that
    // returns void. No key may be left over, and each key must have given one frame.
    EXPECT_EQ(h.console.KeysLeft(), 0u);
    EXPECT_EQ(h.keyFrames.size(), keys.size());
    std::vector<std::string> rows;
    // Screen row 3 becomes index 0, so index i is row i + 3 and the 21 rows end with the bottom
    // frame at index 20. Reading starts at column 6, the left edge of the box, and trimming drops
    // the blanks to its right.
    for (int row = 3; row <= 23; ++row) rows.push_back(TrimRight(GridText(h.keyFrames[0], row, 6)));
    return rows;
  }

  testsupport::CatalogHarness h;
};

// The sizes are checked first, since the loop takes both lists by the same index. That ASSERT
// leaves this function but not the test that called it. The message adds 3 to give the row on the
// screen.
void ExpectRows(const std::vector<std::string>& shown, const std::vector<std::string>& expected) {
  ASSERT_EQ(shown.size(), expected.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i], expected[i]) << "row " << i + 3;
  }
}

// A noval-type base with its gap at the bottom: pin 1 left of the gap, the numbers growing
// clockwise seen from below, each pin with its number and electrode code.
TEST_F(BaseDiagramTest, DrawsTheGapOfB7G) {
  ExpectRows(Shown("B7G", {"grid 1", "cathode + g3", "heater", "heater", "anode", "grid 2 (screen)",
                           "i.c."}),
             {
                 "┌ B7G - seen from below ─────────────────────────────────────────────┐",
                 "│                                                                    │",
                 "│                          ░░░░░░░░░░░░░░░░░                         │",
                 "│                     ░░░░░       4 h       ░░░░░                    │",
                 "│                  ░░░        ·· ··■·· ··        ░░░                 │",
                 "│               ░░░       ····           ····       ░░░              │",
                 "│              ░░    3 h ■                   ■ 5 a    ░░             │",
                 "│            ░░       ···                     ···       ░░           │",
                 "│           ░░       ··                         ··       ░░          │",
                 "│           ░        ·                           ·        ░          │",
                 "│           ░ 2 k,g3 ■                           ■ 6 g2   ░          │",
                 "│           ░        ·                           ·        ░          │",
                 "│           ░░       ··                         ··       ░░          │",
                 "│            ░░       ···                     ···       ░░           │",
                 "│              ░░   1 g1 ■                   ■ 7 ic   ░░             │",
                 "│               ░░░       ····           ····       ░░░              │",
                 "│                  ░░░        ·· ·· ·· ··        ░░░                 │",
                 "│                     ░░░░░                 ░░░░░                    │",
                 "│                          ░░░░░░░░░░░░░░░░░                         │",
                 "│                                                                    │",
                 "└────────────────────────────────────────────────────────────────────┘",
             });
}

// Eight pins leave no empty place, so the circle is turned by half a step and the bottom falls
// between pins 1 and 8. The key is the block under the small box in the middle and points there.
// Opposite labels add up to 9: 1 and 8, 2 and 7, 3 and 6, 4 and 5.
TEST_F(BaseDiagramTest, DrawsTheOctalSpigotWithItsKey) {
  ExpectRows(Shown("Octal", {"metal shell", "heater", "anode", "grid 2", "grid 1", "n.c.", "heater",
                             "cathode + g3"}),
             {
                 "┌ Octal - seen from below ───────────────────────────────────────────┐",
                 "│                                                                    │",
                 "│                          ░░░░░░░░░░░░░░░░░                         │",
                 "│                     ░░░░░                 ░░░░░                    │",
                 "│                  ░░░   4 g2 ■· ····· ·■ 5 g1   ░░░                 │",
                 "│               ░░░       ····           ····       ░░░              │",
                 "│              ░░       ··                   ··       ░░             │",
                 "│            ░░       ···                     ···       ░░           │",
                 "│           ░░    3 a ■                         ■ 6 nc   ░░          │",
                 "│           ░        ·         ┌───────┐         ·        ░          │",
                 "│           ░        ·         │       │         ·        ░          │",
                 "│           ░        ·         └───────┘         ·        ░          │",
                 "│           ░░    2 h ■            █            ■ 7 h    ░░          │",
                 "│            ░░       ···                     ···       ░░           │",
                 "│              ░░       ··                   ··       ░░             │",
                 "│               ░░░       ····           ····       ░░░              │",
                 "│                  ░░░    1 s ■· ····· ·■ 8 k,g3 ░░░                 │",
                 "│                     ░░░░░                 ░░░░░                    │",
                 "│                          ░░░░░░░░░░░░░░░░░                         │",
                 "│                                                                    │",
                 "└────────────────────────────────────────────────────────────────────┘",
             });
}

// The US bases have no key: their first and last pins are the thick heater pins.
TEST_F(BaseDiagramTest, DrawsTheThickHeaterPinsOfUX4) {
  ExpectRows(Shown("ux4", {"filament (+)", "anode", "grid", "filament (-)"}),
             {
                 "┌ ux4 - seen from below ─────────────────────────────────────────────┐",
                 "│                                                                    │",
                 "│                          ░░░░░░░░░░░░░░░░░                         │",
                 "│                     ░░░░░                 ░░░░░                    │",
                 "│                  ░░░        ·· ····· ··        ░░░                 │",
                 "│               ░░░       ····           ····       ░░░              │",
                 "│              ░░    2 a ■                   ■ 3 g1   ░░             │",
                 "│            ░░       ···                     ···       ░░           │",
                 "│           ░░       ··                         ··       ░░          │",
                 "│           ░        ·                           ·        ░          │",
                 "│           ░        ·                           ·        ░          │",
                 "│           ░        ·                           ·        ░          │",
                 "│           ░░       ··                         ··       ░░          │",
                 "│            ░░       ···                     ···       ░░           │",
                 "│              ░░   1 h+ █                   █ 4 h-   ░░             │",
                 "│               ░░░       ····           ····       ░░░              │",
                 "│                  ░░░        ·· ····· ··        ░░░                 │",
                 "│                     ░░░░░                 ░░░░░                    │",
                 "│                          ░░░░░░░░░░░░░░░░░                         │",
                 "│                                                                    │",
                 "└────────────────────────────────────────────────────────────────────┘",
             });
}

// Two rows are enough here. Index 18 is the lowest row of the rim, with the pip as a full block in
// its middle, and index 16 shows that the pip lies between pins 1 and 8.
TEST_F(BaseDiagramTest, DrawsThePipOfRimlockOnTheRim) {
  const std::vector<std::string> rows = Shown(
      "Rimlock", {"heater", "heater", "anode", "grid 2", "grid 1", "cathode", "grid 3", "i.c."});
  EXPECT_EQ(rows.at(18), "│                          ░░░░░░░░█░░░░░░░░                         │");
  EXPECT_EQ(rows.at(16), "│                  ░░░    1 h ■· ····· ·■ 8 ic   ░░░                 │");
}

// A base it has no drawing for: the numbered electrode list, without "seen from below"; an
// empty pin line is left out, an unreadable one shows "?".
TEST_F(BaseDiagramTest, ListsThePinsOfABaseWithoutADrawing) {
  ExpectRows(Shown("Compactron", {"heater", "", "cathode (t, d1, d3)", "grid one"}),
             {
                 "┌ Compactron ────────────────────────────────────────────────────────┐",
                 "│ No drawing of this base. Pins:                                     │",
                 "│                                                                    │",
                 "│  1 h                                                               │",
                 "│  3 kT,kd1,kd3                                                      │",
                 "│  4 ?                                                               │",
                 "│                                                                    │",
                 "│                                                                    │",
                 "│                                                                    │",
                 "│                                                                    │",
                 "│                                                                    │",
                 "│                                                                    │",
                 "│                                                                    │",
                 "│                                                                    │",
                 "│                                                                    │",
                 "│                                                                    │",
                 "│                                                                    │",
                 "│                                                                    │",
                 "│                                                                    │",
                 "│                                                                    │",
                 "└────────────────────────────────────────────────────────────────────┘",
             });
}

// A pin line beyond the base's pins (a top cap, say) is not lost: it stands in the corner.
TEST_F(BaseDiagramTest, ListsPinLinesBeyondTheBaseInTheCorner) {
  const std::vector<std::string> rows =
      Shown("B7G", {"grid 1", "cathode", "heater", "heater", "i.c.", "grid 2", "i.c.", "anode"});
  // substr counts bytes, not columns: 3 for the frame line and 7 for the text make the 10 asked
  // for. The trailing blanks in the expected text show that nothing else follows the code.
  EXPECT_EQ(rows.at(1).substr(0, 10), "│ 8 a   ");  // the frame line takes three bytes
  // The next row must be blank there, because just one line goes beyond the base.
  EXPECT_EQ(rows.at(2).substr(0, 10), "│       ");
}

// The top cap, the pin line after the base's last pin, stands in the corner with the cap word
// in place of its number; in the numbered list it keeps its number as well.
TEST_F(BaseDiagramTest, ShowsTheTopCapInTheCorner) {
  // These eight lines fill the octal base exactly, so the line appended to the copy is number 9,
  // the first one past the last pin.
  const std::vector<std::string> kOctal = {"metal shell", "heater", "anode", "grid 2", "grid 3",
                                           "n.c.", "heater", "cathode"};
  std::vector<std::string> capped = kOctal;
  capped.push_back("top cap: grid 1");
  const std::vector<std::string> rows = Shown("Octal", capped);
  EXPECT_EQ(rows.at(1).substr(0, 12), "│ cap g1  ");  // the frame line takes three bytes
  EXPECT_EQ(rows.at(2).substr(0, 12), "│         ");
  // The cap must not cost the drawing: the title still says that the base is seen from below,
  // which the numbered list leaves out.
  EXPECT_NE(rows.at(0).find("seen from below"), std::string::npos) << rows.at(0);

  const std::vector<std::string> anode =
      Shown("UX5", {"heater", "grid 2 (screen)", "grid 1", "cathode + beam plates", "heater",
                    "Kappe: Anode"});
  EXPECT_EQ(anode.at(1).substr(0, 11), "│ cap a  ");

  // As an ordinary pin "n.c." is read as nc, but as the electrode of a cap it gives the question
  // mark.
  const std::vector<std::string> unreadable = Shown("UX6", {"heater", "anode", "grid 2", "grid 3",
                                                            "cathode", "heater", "top cap: n.c."});
  EXPECT_EQ(unreadable.at(1).substr(0, 11), "│ cap ?  ");

  // A line past the base that is not the cap keeps its number.
  capped.back() = "grid 1";
  // This is the same electrode in the same place as in the first case, but without the cap prefix,
  // so the corner shows 9 and not the cap word.
  EXPECT_EQ(Shown("Octal", capped).at(1).substr(0, 10), "│ 9 g1  ");

  capped.back() = "top cap: grid (triode)";
  const std::vector<std::string> list = Shown("Compactron", capped);
  EXPECT_EQ(list.at(11).substr(0, 16), "│  9 cap g1T  ");
}

// A record with more pin lines than its base has pins (48 lines on a B9A) gets the numbered
// list instead of the drawing: nothing is drawn over the pins and no line is lost; a few lines
// beyond the base (top caps) still stand in the corner of the drawing.
TEST_F(BaseDiagramTest, TooManyPinLinesForTheBaseGiveTheNumberedList) {
  std::vector<std::string> pins(48, "anode");
  pins[47] = "cathode";
  const std::vector<std::string> rows = Shown("B9A", pins);
  EXPECT_EQ(rows.at(0).find("seen from below"), std::string::npos) << rows.at(0);
  // The heading differs from the one for an unknown base, because this base does have a drawing
  // and the number of lines is what prevents it.
  EXPECT_EQ(rows.at(1), "│ More pin lines than this base has pins:                            │");
  EXPECT_EQ(rows.at(3).substr(0, 12), "│  1 a    ");
  bool lastShown = false;
  // The box has 17 rows for the list, index 3 to 19, so 48 lines need at least three columns. The
  // search goes through all rows so that the test does not depend on how the columns are divided.
  for (const std::string& row : rows) lastShown |= row.find("48 k") != std::string::npos;
  EXPECT_TRUE(lastShown) << "the last pin line is listed";

  const std::vector<std::string> capped =
      Shown("B7G", {"grid 1", "cathode", "heater", "heater", "i.c.", "grid 2", "i.c.", "anode",
                    "grid 1", "anode"});
  EXPECT_NE(capped.at(0).find("seen from below"), std::string::npos) << capped.at(0);
  EXPECT_EQ(capped.at(3).substr(0, 10), "│ 10 a  ");
}

TEST_F(BaseDiagramTest, UsesTheDialogColoursAndTheMessageTexts) {
  // The returned rows are not used, because they hold text without colours; the call is made for
  // the frame it leaves behind.
  Shown("B9A", {"anode (a')"});
  const platform::Grid& g = h.keyFrames.at(0);
  // The pairs are column first, as At takes them, while GridText takes the row first. The three
  // points are the upper left corner of the frame and two places inside the box.
  for (const auto& [column, row] : std::vector<std::pair<int, int>>{{6, 3}, {30, 10}, {41, 13}}) {
    EXPECT_EQ(platform::At(g, column, row).fg, h.Colour(ColourRole::DialogText));
    // The background is one of eight colours, so the role's value is cut to its low three bits
    // before it is compared.
    EXPECT_EQ(platform::At(g, column, row).bg, h.Colour(ColourRole::DialogBack) & 7);
  }
  // The box ends at column 75 and row 23, so this cell lies just outside its lower right corner,
  // where a shadow would fall.
  EXPECT_EQ(platform::At(g, 77, 24).bg, 0) << "no shadow";
  // This reads row 25 from column 2, below the box, where the hint about the keys stands.
  EXPECT_EQ(TrimRight(GridText(g, 25, 2, 60)), "Any key back");
}

TEST_F(BaseDiagramTest, AnyKeyReturnsAnExtendedOneWhole) {
  // An ordinary letter, Return and Escape must all end the diagram alike. F7 is an extended key
  // that carries a scan code; if just a part of it were taken, the rest would stay queued and be
  // read as the next key.
  for (const platform::Key key : {Ch('x'), Ch('\r'), Ch('\x1b'), Scan(platform::scan::kF7)}) {
    // One key is queued for one call, so the call has to return after a single key, and an empty
    // queue proves that it took that key completely.
    h.console.Press(key);
    ubase::ShowBaseDiagram(h.catalog);
    EXPECT_EQ(h.console.KeysLeft(), 0u);
  }
}

}  // namespace
