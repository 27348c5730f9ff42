#include "startup/catalog_main_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/box_text.h"
#include "support/catalog_harness.h"
#include "support/key_script.h"

namespace {

using platform::EndOfSession;
using platform::GridText;
using platform::Key;
using testsupport::Ch;
using testsupport::FixtureRecord;
using testsupport::Keys;
using testsupport::Scan;
using testsupport::TrimRight;
using testsupport::Typed;

namespace scan = platform::scan;

const Key kEnter = Ch('\r'), kEscape = Ch('\x1b'), kTab = Ch('\t');
const Key kCtrlQ = Key::Char(17);

FixtureRecord Tube(const std::string& name, int category, int pins, int descriptionLines) {
  FixtureRecord record;
  record.name = name;
  record.category = category;
  record.function = "Function of " + name;
  record.baseType = "B9A";
  for (int i = 1; i <= pins; ++i) record.pins.push_back("pin " + std::to_string(i));
  for (int i = 1; i <= descriptionLines; ++i) {
    record.description.push_back(name + " line " + std::to_string(i));
  }
  return record;
}

const std::vector<FixtureRecord> kLongTube = {Tube("ZT0001", 1, 35, 40)};

void Install(testsupport::CatalogHarness& h, const std::vector<FixtureRecord>& tubes) {
  h.install.WriteVersion("2026.12\r\n");
  h.install.WriteCatalog(testsupport::CatalogText(testsupport::FixtureCategoryNames(4), tubes));
  h.install.WriteSubstitutions("");
}

// Runs the loop on the scripted keys. True when the loop returned (the user quit), false when
// the keys ran out first.
bool RunLoop(testsupport::CatalogHarness& h, const std::vector<Key>& keys) {
  for (const Key& key : keys) h.console.Press(key);
  try {
    startup::CatalogMainLoop(h.catalog);
  } catch (const EndOfSession&) {
    return false;
  }
  return true;
}

// What a fresh catalog with the given tubes showed at each key read of the script.
std::vector<platform::Grid> ShownFor(const std::vector<FixtureRecord>& tubes,
                                     const std::vector<Key>& keys) {
  testsupport::CatalogHarness h;
  Install(h, tubes);
  EXPECT_TRUE(RunLoop(h, keys)) << "the keys ran out before the loop ended";
  return h.keyFrames;
}

// The first tube has three description pages (40 lines) and three pin-out pages (35 pins);
// the second a 5-line description.
class MainLoop : public ::testing::Test {
 protected:
  MainLoop() {
    Install(h, {Tube("ZT0001", 1, 35, 40), Tube("ZT0002", 2, 2, 5), Tube("ZT0003", 1, 17, 19),
                Tube("AB-12C", 3, 3, 3)});
  }

  bool Run(const std::vector<Key>& keys) { return RunLoop(h, keys); }

  // The screen as it stood when key i of the script was read.
  const platform::Grid& Shown(std::size_t i) const { return h.keyFrames.at(i); }
  const platform::Grid& LastShown() const { return h.keyFrames.back(); }
  static std::string TypeShown(const platform::Grid& g) { return TrimRight(GridText(g, 3, 4, 16)); }
  static std::string DescriptionIndicator(const platform::Grid& g) {
    return GridText(g, 24, 44, 48);
  }
  static std::string PinIndicator(const platform::Grid& g) { return GridText(g, 24, 73, 77); }
  static std::string FirstDescriptionLine(const platform::Grid& g) {
    return TrimRight(GridText(g, 5, 4, 48));
  }
  std::string Status(const platform::Grid& g, int to = 60) const {
    return TrimRight(GridText(g, 25, 1, to));
  }
  // The main screen's status line, its key names without their highlight markers.
  static std::string MainStatus() { return " F1 help  F2 choice  F3 type  F4 view base  F10 menu"; }

  testsupport::CatalogHarness h;
};

TEST_F(MainLoop, SetUpShowsTheFirstTubeOnItsFirstPages) {
  EXPECT_TRUE(Run({kCtrlQ}));
  ASSERT_EQ(h.keyFrames.size(), 1u);
  const platform::Grid& g = Shown(0);
  EXPECT_EQ(TrimRight(GridText(g, 1, 1, 60)), " Zelvo v0.2 - electron tube catalog");
  EXPECT_EQ(Status(g), MainStatus());
  EXPECT_EQ(TypeShown(g), "ZT0001");
  EXPECT_EQ(TrimRight(GridText(g, 3, 21, 77)), "Function of ZT0001");
  EXPECT_EQ(FirstDescriptionLine(g), "ZT0001 line 1");
  EXPECT_EQ(TrimRight(GridText(g, 7, 52, 78)), " 1: pin 1");
  EXPECT_EQ(DescriptionIndicator(g), "[1/3]");
  EXPECT_EQ(PinIndicator(g), "[1/3]");
  EXPECT_EQ(h.pages.DescriptionPage, 1);
  EXPECT_EQ(h.pages.PinPage, 1);
}

// Ctrl-Q, its scan-code twin Alt-W and the menu's last entry leave the loop at once: the key
// after them is never read.
TEST_F(MainLoop, QuitKeysLeaveTheLoopAtOnce) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
  };
  const std::vector<Case> cases = {
      {"Ctrl-Q", {kCtrlQ}},
      {"Alt-W", {Scan(17)}},
      {"menu hot key q", {Scan(scan::kF10), Ch('q')}},
      {"menu bar on slot 13", {Scan(scan::kF10), Scan(scan::kEnd), kEnter}},
      {"D opens the menu, then q", {Ch('D'), Ch('q')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::CatalogHarness fresh;
    Install(fresh, kLongTube);
    EXPECT_TRUE(RunLoop(fresh, Keys({c.keys, {Ch('x')}})));
    EXPECT_EQ(fresh.console.KeysLeft(), 1u);
  }
}

// Each dialog key and the character with the same code open the same dialog; Escape there
// brings back the main screen as it was.
TEST_F(MainLoop, DialogKeysAndTheirCharacterTwinsOpenTheSameDialog) {
  struct Case {
    const char* name;
    Key extended;
    char twin;
    int row, from, to;
    std::string shows;
  };
  const std::vector<Case> cases = {
      {"F1 help", Scan(scan::kF1), ';', 2, 6, 11, " Help "},
      {"F2 choice", Scan(scan::kF2), '<', 4, 6, 16, "Category 01"},
      {"F3 type", Scan(scan::kF3), '=', 9, 26, 33, " Search "},
      {"F10 menu", Scan(scan::kF10), 'D', 3, 6, 11, "Choice"},
      // The fixture's pin lines cannot be read, which F6 says in its box.
      {"F6 what fits", Scan(64), '@', 9, 26, 43, " Fits this socket "},
      // The long fixture has more pin lines than a B9A has pins: F7 lists them.
      {"F7 base diagram", Scan(65), 'A', 4, 8, 26, "More pin lines than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<platform::Grid> shown[2] = {
        ShownFor(kLongTube, {c.extended, kEscape, kCtrlQ}),
        ShownFor(kLongTube, {Ch(c.twin), kEscape, kCtrlQ})};
    ASSERT_EQ(shown[0].size(), 3u);
    ASSERT_EQ(shown[1].size(), 3u);
    EXPECT_EQ(GridText(shown[0][1], c.row, c.from, c.to), c.shows);
    EXPECT_TRUE(shown[0][1] == shown[1][1]) << "the twin shows another screen";
    EXPECT_TRUE(shown[0][2] == shown[0][0]) << "Escape left the main screen changed";
    EXPECT_TRUE(shown[1][2] == shown[1][0]) << "Escape left the main screen changed";
  }
}

// The keys that page, and the letters that share their codes.
TEST_F(MainLoop, PagingKeysAndTheirLetterTwinsMoveThePages) {
  const Key down = Scan(scan::kDown), right = Scan(scan::kRight);
  struct Case {
    const char* name;
    std::uint8_t code;
    char twin;
    std::vector<Key> before;
    const char* description;
    const char* pin;
  };
  const std::vector<Case> cases = {
      {"Down", scan::kDown, 'P', {}, "[2/3]", "[1/3]"},
      {"Up", scan::kUp, 'H', {down, down}, "[2/3]", "[1/3]"},
      {"Home", scan::kHome, 'G', {down, down}, "[1/3]", "[1/3]"},
      {"End from page 1", scan::kEnd, 'O', {}, "[3/3]", "[1/3]"},
      {"End from page 2", scan::kEnd, 'O', {down}, "[3/3]", "[1/3]"},
      {"Right", scan::kRight, 'M', {}, "[1/3]", "[2/3]"},
      {"Left", scan::kLeft, 'K', {right, right}, "[1/3]", "[2/3]"},
      {"Down leaves the pin-out", scan::kDown, 'P', {right}, "[2/3]", "[2/3]"},
  };
  for (const Case& c : cases) {
    for (const Key key : {Scan(c.code), Ch(c.twin)}) {
      SCOPED_TRACE(std::string(c.name) + (key.extended ? " (extended)" : " (letter)"));
      const platform::Grid g = ShownFor(kLongTube, Keys({c.before, {key, kCtrlQ}})).back();
      EXPECT_EQ(DescriptionIndicator(g), c.description);
      EXPECT_EQ(PinIndicator(g), c.pin);
    }
  }
}

TEST_F(MainLoop, EndShowsTheLastDescriptionPage) {
  EXPECT_TRUE(Run({Scan(scan::kEnd), kCtrlQ}));
  EXPECT_EQ(DescriptionIndicator(LastShown()), "[3/3]");
  EXPECT_EQ(FirstDescriptionLine(LastShown()), "ZT0001 line 39");
  EXPECT_EQ(h.pages.DescriptionPage, 3);
}

// Until their operations are wired, these keys only repaint; either way the twin acts the same.
TEST_F(MainLoop, AltQAltRAndGreaterThanActLikeCtrlPCtrlSAndF4) {
  struct Case {
    const char* name;
    Key key;
    Key twin;
  };
  const std::vector<Case> cases = {
      {"Ctrl-P / Alt-Q", Key::Char(16), Scan(16)},
      {"Ctrl-S / Alt-R", Key::Char(19), Scan(19)},
      {"F4 / >", Scan(scan::kF4), Ch('>')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<platform::Grid> shown[2] = {ShownFor(kLongTube, {c.key, kEscape, kCtrlQ}),
                                                  ShownFor(kLongTube, {c.twin, kEscape, kCtrlQ})};
    ASSERT_EQ(shown[0].size(), 3u) << "the key quit";
    ASSERT_EQ(shown[1].size(), shown[0].size());
    for (std::size_t i = 0; i < shown[0].size(); ++i) {
      EXPECT_TRUE(shown[0][i] == shown[1][i]) << "screen at key read " << i;
    }
  }
}

// Digits and lower-case letters have no entry: the screen is drawn anew after each of them.
// Whatever is scribbled over the screen during the key wait must be gone at the next read.
TEST_F(MainLoop, DigitsAndLowerCaseLettersOnlyRepaint) {
  const std::string inert = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::vector<platform::Grid> shown;
  h.console.OnRead([&](platform::VirtualConsole& c) {
    shown.push_back(c.LastFrame().grid);
    h.screen.SetWindow(1, 1, 80, 25);
    h.screen.MoveCursor(10, 10);
    h.screen.WriteText("SCRIBBLE");
  });
  EXPECT_TRUE(Run(Keys({{Scan(scan::kDown), Scan(scan::kRight)}, Typed(inert), {kCtrlQ}})));
  ASSERT_EQ(shown.size(), inert.size() + 3);
  const platform::Grid& before = shown[2];
  EXPECT_EQ(DescriptionIndicator(before), "[2/3]");
  EXPECT_EQ(PinIndicator(before), "[2/3]");
  for (std::size_t i = 0; i < inert.size(); ++i) {
    EXPECT_TRUE(shown[3 + i] == before) << "after '" << inert[i] << "'";
  }
  EXPECT_EQ(h.pages.DescriptionPage, 2);
  EXPECT_EQ(h.pages.PinPage, 2);
}

TEST_F(MainLoop, TypeDialogShowsTheTypedTubeInUpperCase) {
  EXPECT_TRUE(Run(Keys({{Scan(scan::kF3)}, Typed("zt0003\r"), {kCtrlQ}})));
  EXPECT_EQ(TypeShown(LastShown()), "ZT0003");
  EXPECT_EQ(FirstDescriptionLine(LastShown()), "ZT0003 line 1");
  EXPECT_EQ(h.component->TypeName, "ZT0003");
}

TEST_F(MainLoop, DigitsAndHyphenOfATypedNamePassUnchanged) {
  EXPECT_TRUE(Run(Keys({{Scan(scan::kF3)}, Typed("ab-12c\r"), {kCtrlQ}})));
  EXPECT_EQ(TypeShown(LastShown()), "AB-12C");
}

TEST_F(MainLoop, UnknownNameIsReportedAndTheTubeStays) {
  EXPECT_TRUE(Run(Keys({{Scan(scan::kF3)}, Typed("zz99\r"), {kEnter, kCtrlQ}})));
  // Read 6 is the Enter that closes the report.
  const platform::Grid& report = Shown(6);
  EXPECT_EQ(GridText(report, 9, 26, 33), " Search ");
  EXPECT_EQ(TrimRight(GridText(report, 10, 27, 51)), "   No such component!");
  EXPECT_EQ(TypeShown(LastShown()), "ZT0001");
  EXPECT_TRUE(LastShown() == Shown(0));
}

TEST_F(MainLoop, CancelledTypeDialogChangesNothing) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
  };
  const std::vector<Case> cases = {
      {"Enter on an empty field", {kEnter}},
      {"Escape", {kEscape}},
      {"Escape after typing", Keys({Typed("zt0002"), {kEscape}})},
      {"Cancel button", Keys({Typed("zt0002"), {kTab, kEnter}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::CatalogHarness fresh;
    Install(fresh, {Tube("ZT0001", 1, 35, 40), Tube("ZT0002", 2, 2, 5)});
    EXPECT_TRUE(RunLoop(fresh, Keys({{Scan(scan::kDown), Scan(scan::kF3)}, c.keys, {kCtrlQ}})));
    EXPECT_TRUE(fresh.keyFrames.back() == fresh.keyFrames.at(1));
    EXPECT_EQ(fresh.component->TypeName, "ZT0001");
    EXPECT_EQ(fresh.pages.DescriptionPage, 2);
  }
}

// Loading another tube keeps the page position; the clamping keeps it in range, and the
// description field of a page the short tube does not fill is empty.
TEST_F(MainLoop, PageStaysSelectedAfterLoadingAShortTube) {
  EXPECT_TRUE(Run(Keys({{Scan(scan::kEnd), Scan(scan::kF3)},
                        Typed("zt0002\r"),
                        {Scan(scan::kUp), Scan(scan::kHome), kCtrlQ}})));
  // Reads: End, F3, z t 0 0 0 2, Enter, Up, Home, Ctrl-Q.
  const platform::Grid& loaded = Shown(9);
  EXPECT_EQ(TypeShown(loaded), "ZT0002");
  EXPECT_EQ(DescriptionIndicator(loaded), "[3/1]");
  EXPECT_EQ(FirstDescriptionLine(loaded), "");
  EXPECT_EQ(DescriptionIndicator(Shown(10)), "[2/1]");
  EXPECT_EQ(DescriptionIndicator(Shown(11)), "[1/1]");
  EXPECT_EQ(FirstDescriptionLine(Shown(11)), "ZT0002 line 1");
}

TEST_F(MainLoop, EscapeInTheMenuBringsBackTheMainStatusLine) {
  EXPECT_TRUE(Run({Scan(scan::kF10), kEscape, kCtrlQ}));
  EXPECT_EQ(Status(Shown(1)), " Arrows move  Enter choose  Escape back");
  EXPECT_EQ(GridText(Shown(1), 3, 6, 11), "Choice");
  EXPECT_EQ(Status(Shown(2)), MainStatus());
  EXPECT_TRUE(Shown(2) == Shown(0));
}

// The menu's entries stand in their slots, with separators on slots 5, 8 and 11.
TEST_F(MainLoop, MenuListsItsThirteenEntries) {
  EXPECT_TRUE(Run({Scan(scan::kF10), kEscape, kCtrlQ}));
  const std::vector<std::string> expected = {"Choice                        F2",
                                             "Type                          F3",
                                             "View tube base                F4",
                                             "Substitution",
                                             "",
                                             "Package information",
                                             "Help content",
                                             "",
                                             "Save this page            Ctrl-s",
                                             "Print this page           Ctrl-p",
                                             "",
                                             "DOS shell",
                                             "Quit                      Ctrl-q"};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const int row = 3 + static_cast<int>(i);
    const std::string text = TrimRight(GridText(Shown(1), row, 6, 38));
    if (expected[i].empty()) {
      EXPECT_EQ(GridText(Shown(1), row, 5, 7), "───") << "slot " << i + 1;
    } else {
      EXPECT_EQ(text, expected[i]) << "slot " << i + 1;
    }
  }
  EXPECT_EQ(GridText(Shown(1), 16, 4, 4), "└");
}

TEST_F(MainLoop, MenuEntriesComeFromTheMessageTable) {
  const ucommon::MenuEntries items = startup::BuildMainMenuItems(h.messages);
  const int keys[13] = {32, 33, 25, 34, 0, 39, 45, 0, 46, 47, 0, 35, 48};
  for (std::size_t i = 0; i < 13; ++i) {
    EXPECT_EQ(items[i].Str(), keys[i] == 0 ? "-" : h.messages.Catalog(keys[i])) << i + 1;
  }
  for (std::size_t i = 13; i < items.size(); ++i) EXPECT_TRUE(items[i].Empty()) << i + 1;
}

// A hot key of the menu does what its entry says; Escape in what it opened returns to the
// main screen as it was.
TEST_F(MainLoop, MenuHotKeysAct) {
  struct Case {
    char hotKey;
    int row, from, to;
    std::string shows;
  };
  const std::vector<Case> cases = {
      {'i', 4, 6, 16, "Category 01"}, {'y', 9, 26, 33, " Search "},
      {'u', 4, 44, 45, "CV"},         {'p', 2, 6, 26, " Package information "},
      {'h', 9, 26, 34, " Warning "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("hot key ") + c.hotKey);
    const auto shown = ShownFor(kLongTube, {Scan(scan::kF10), Ch(c.hotKey), kEscape, kCtrlQ});
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(GridText(shown[2], c.row, c.from, c.to), c.shows);
    EXPECT_TRUE(shown[3] == shown[0]);
  }
}

// The first three entries set the key to F2, F3 or F4, so the same action follows as after the
// function key itself. Only the choice dialog repaints before it draws; the others open over
// the menu, so for them the box area and the status line are compared.
TEST_F(MainLoop, FirstMenuEntriesActExactlyAsTheirFunctionKeys) {
  struct Case {
    const char* name;
    std::vector<Key> viaMenu;
    Key functionKey;
    bool repaintsFirst;
  };
  const Key down = Scan(scan::kDown);
  const std::vector<Case> cases = {
      {"Choice by the bar", {kEnter}, Scan(scan::kF2), true},
      {"Type by the bar", {down, kEnter}, Scan(scan::kF3), false},
      {"View base by the bar", {down, down, kEnter}, Scan(scan::kF4), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto viaMenu =
        ShownFor(kLongTube, Keys({{Scan(scan::kF10)}, c.viaMenu, {kEscape, kCtrlQ}}));
    const auto direct = ShownFor(kLongTube, {c.functionKey, kEscape, kCtrlQ});
    const std::size_t offset = c.viaMenu.size();
    ASSERT_EQ(direct.size(), 3u);
    ASSERT_EQ(viaMenu.size(), direct.size() + offset);
    const platform::Grid& opened = viaMenu[1 + offset];
    if (c.repaintsFirst) {
      EXPECT_TRUE(opened == direct[1]);
    } else {
      for (int row = 9; row <= 15; ++row) {
        EXPECT_EQ(GridText(opened, row, 24, 56), GridText(direct[1], row, 24, 56)) << row;
      }
      EXPECT_EQ(GridText(opened, 25), GridText(direct[1], 25));
    }
    EXPECT_TRUE(viaMenu[2 + offset] == direct[2]) << "after Escape";
  }
}

// The page moves of the dispatch table and the clamping that follows every key, on line counts
// set directly.
TEST(PageMoves, CursorKeysMoveWithinTheLineCounts) {
  struct Case {
    const char* name;
    int descriptionLines;
    int pinLines;
    std::uint8_t key;
    int presses;
    int descriptionPage;
    int pinPage;
  };
  const std::vector<Case> cases = {
      {"Up on page 1", 40, 35, scan::kUp, 1, 1, 1},
      {"Left on pin page 1", 40, 35, scan::kLeft, 1, 1, 1},
      {"Down with 19 lines", 19, 0, scan::kDown, 1, 1, 1},
      {"Down with 20 lines", 20, 0, scan::kDown, 1, 2, 1},
      {"Down with 20 lines, three times", 20, 0, scan::kDown, 3, 2, 1},
      {"Down with 90 lines, nine times", 90, 0, scan::kDown, 9, 5, 1},
      {"Right with 17 pins", 0, 17, scan::kRight, 3, 1, 1},
      {"Right with 18 pins", 0, 18, scan::kRight, 1, 1, 2},
      {"Right with 34 pins, three times", 0, 34, scan::kRight, 3, 1, 2},
      {"Right with 35 pins", 0, 35, scan::kRight, 2, 1, 3},
      {"Right with 48 pins, five times", 0, 48, scan::kRight, 5, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::CatalogHarness h;
    h.component->DescriptionLineCount = static_cast<std::uint8_t>(c.descriptionLines);
    h.component->PinLineCount = static_cast<std::uint8_t>(c.pinLines);
    h.pages = {1, 5, 1, 3};
    for (int i = 0; i < c.presses; ++i) {
      EXPECT_TRUE(startup::DispatchCatalogKey(h.catalog, c.key));
      startup::ClampPages(h.pages);
    }
    EXPECT_EQ(h.pages.DescriptionPage, c.descriptionPage);
    EXPECT_EQ(h.pages.PinPage, c.pinPage);
  }
}

// Every code without an entry leaves the pages alone and keeps the loop going; only 17 quits.
TEST(PageMoves, CodesWithoutAnEntryChangeNothing) {
  const std::vector<int> withEntry = {16, 19, 59, 60, 61, 62, 63, 64, 65, 71, 72, 75, 77, 79, 80};
  testsupport::CatalogHarness h;
  h.component->DescriptionLineCount = 40;
  h.component->PinLineCount = 35;
  for (int code = 0; code <= 255; ++code) {
    if (std::find(withEntry.begin(), withEntry.end(), code) != withEntry.end()) continue;
    h.pages = {2, 3, 2, 3};
    EXPECT_EQ(startup::DispatchCatalogKey(h.catalog, static_cast<std::uint8_t>(code)), code != 17)
        << code;
    EXPECT_EQ(h.pages.DescriptionPage, 2) << code;
    EXPECT_EQ(h.pages.PinPage, 2) << code;
  }
}

TEST(PageMoves, ClampingBringsThePagesBackIntoRange) {
  struct Case {
    int description, pin;
    int wantDescription, wantPin;
  };
  for (const Case c : {Case{6, 1, 5, 1}, Case{0, 1, 1, 1}, Case{1, 4, 1, 3}, Case{1, 0, 1, 1},
                       Case{0, 0, 1, 1}, Case{6, 4, 5, 3}, Case{5, 3, 5, 3}, Case{3, 2, 3, 2}}) {
    ucatalog::PageState pages{static_cast<std::uint8_t>(c.description), 5,
                              static_cast<std::uint8_t>(c.pin), 3};
    startup::ClampPages(pages);
    EXPECT_EQ(pages.DescriptionPage, c.wantDescription) << c.description << "," << c.pin;
    EXPECT_EQ(pages.PinPage, c.wantPin) << c.description << "," << c.pin;
    EXPECT_EQ(pages.DescriptionPageCount, 5);
    EXPECT_EQ(pages.PinPageCount, 3);
  }
}

}  // namespace
