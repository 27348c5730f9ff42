#include "usubst/substitution_dialog.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/box_text.h"
#include "support/key_script.h"
#include "support/test_ui.h"
#include "ucommon/screen_frame.h"

namespace {

using platform::GridText;
using platform::Key;
using testsupport::Ch;
using testsupport::Keys;
using testsupport::TrimRight;
using testsupport::Typed;
using ucommon::ColourRole;

namespace scan = platform::scan;

const Key kEnter = Ch('\r'), kEscape = Ch('\x1b'), kBackspace = Ch('\b');
const Key kDown = Key::Scan(scan::kDown), kEnd = Key::Scan(scan::kEnd);

// The prefix menu's entries: CV (Enter), M2 (Down, Enter), VT (Down, Down, Enter), All (End,
// Enter).
const std::vector<Key> kChooseCV = {kEnter};
const std::vector<Key> kChooseM2 = {kDown, kEnter};
const std::vector<Key> kChooseVT = {kDown, kDown, kEnter};
const std::vector<Key> kChooseAll = {kEnd, kEnter};

std::string Repeat(const std::string& piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

constexpr int kLightGreen = 10;

class SubstitutionDialogTest : public ::testing::Test {
 protected:
  SubstitutionDialogTest() : table(std::make_unique<usubst::SubstitutionTable>()) {
    ucommon::DrawBackdrop(t.ui);
    t.console.OnRead([this](platform::VirtualConsole& c) { shown.push_back(c.LastFrame()); });
  }

  void Add(std::size_t slot, const std::string& designation, const std::string& substitute) {
    (*table)(slot).Designation = designation;
    (*table)(slot).Substitute = substitute;
  }
  // Entries 1.. in order.
  void AddAll(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::size_t slot = 0;
    for (const auto& [designation, substitute] : entries) Add(++slot, designation, substitute);
  }
  void Run(const std::vector<Key>& keys) {
    for (const Key& key : keys) t.console.Press(key);
    usubst::SubstitutionDialog(t.ui, messages, *table);
    EXPECT_EQ(t.console.KeysLeft(), 0u);
  }
  void SetCurrent(const std::string& key, const std::string& text) {
    for (text::MessageTable* table : messages.Tables()) {
      for (text::Message& message : table->messages) {
        if (message.key == key) message.current = text;
      }
    }
  }

  // The field after the prefix, as the screen shows it at the end.
  std::string Field(int prefixLength) const { return TrimRight(t.Text(7, 21 + prefixLength, 59)); }
  // Result row r (1-9) of the screen at the end: its 39 columns, blanks at the end dropped.
  std::string Result(int r) const { return TrimRight(t.Text(8 + r, 21, 59)); }
  std::string Result(const platform::Grid& g, int r) const {
    return TrimRight(GridText(g, 8 + r, 21, 59));
  }
  // A result line as the dialog writes it: a blank, the designation, the substitute from
  // screen column 40.
  static std::string Line(const std::string& designation, const std::string& substitute) {
    std::string line = " " + designation;
    line.resize(19, ' ');
    return line + substitute;
  }

  testsupport::TestUi t;
  text::MessageTables messages;
  std::unique_ptr<usubst::SubstitutionTable> table;
  std::vector<platform::Frame> shown;
};

TEST_F(SubstitutionDialogTest, PrefixMenuOffersTheFourLabelsAndLeavesTheStatusLine) {
  ucommon::ShowStatusLine(t.ui, "status before");
  Run({kEscape});
  ASSERT_EQ(shown.size(), 1u);
  const platform::Grid& g = shown[0].grid;
  EXPECT_EQ(GridText(g, 3, 41, 49), " ┌─────┐ ");
  EXPECT_EQ(GridText(g, 4, 41, 49), " │ CV  │ ");
  EXPECT_EQ(GridText(g, 5, 41, 49), " │ M2  │ ");
  EXPECT_EQ(GridText(g, 6, 41, 49), " │ VT  │ ");
  EXPECT_EQ(GridText(g, 7, 41, 49), " │ All │ ");
  EXPECT_EQ(GridText(g, 8, 41, 49), " └─────┘ ");
  EXPECT_EQ(TrimRight(GridText(g, 25, 1, 60)), " status before");
}

TEST_F(SubstitutionDialogTest, EscapeInThePrefixMenuDrawsNothingMore) {
  t.console.Press(kEscape);
  t.console.Press(Ch('x'));
  usubst::SubstitutionDialog(t.ui, messages, *table);
  EXPECT_EQ(t.console.KeysLeft(), 1u);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(t.Cells() == shown[0].grid);
}

TEST_F(SubstitutionDialogTest, DialogLayoutAndColours) {
  Run(Keys({kChooseVT, {kEscape}}));
  // What the dialog showed at its first key wait.
  const platform::Frame& first = shown.at(kChooseVT.size());
  const platform::Grid& g = first.grid;
  EXPECT_EQ(GridText(g, 6, 18, 62), " ┌─ Type substitution " + Repeat("─", 21) + "┐ ");
  EXPECT_EQ(GridText(g, 7, 18, 23), " │ VT-");
  EXPECT_EQ(GridText(g, 7, 24, 62), std::string(36, ' ') + " │ ");
  EXPECT_EQ(GridText(g, 8, 18, 62), " │" + Repeat("─", 41) + "│ ");
  EXPECT_EQ(GridText(g, 18, 18, 62), " │" + Repeat("─", 41) + "│ ");
  EXPECT_EQ(GridText(g, 19, 18, 62),
            " │" + std::string(16, ' ') + "[ Close ]" + std::string(16, ' ') + "│ ");
  EXPECT_EQ(GridText(g, 20, 18, 62), " └" + Repeat("─", 41) + "┘ ");
  EXPECT_EQ(Result(g, 1), "Please, enter your search type.");
  for (int r = 2; r <= 9; ++r) EXPECT_EQ(Result(g, r), "") << r;
  EXPECT_EQ(TrimRight(GridText(g, 25, 1, 60)), " BackSpace Delete  Escape Close");
  // The cursor waits at the start of the field.
  EXPECT_TRUE(first.cursorVisible);
  EXPECT_EQ(first.cursorColumn, 24);
  EXPECT_EQ(first.cursorRow, 7);

  auto fg = [&](int column, int row) { return platform::At(g, column, row).fg; };
  auto bg = [&](int column, int row) { return platform::At(g, column, row).bg; };
  const int menuText = t.Colour(ColourRole::MenuText);
  const int menuBack = t.Colour(ColourRole::MenuBack) % 8;
  const int selectBack = t.Colour(ColourRole::SelectBack) % 8;
  for (const auto& [column, row] : {std::pair{19, 6},
                                    {22, 6},
                                    {21, 7},
                                    {23, 7},
                                    {19, 12},
                                    {30, 8},
                                    {30, 18},
                                    {61, 20},
                                    {18, 10},
                                    {62, 10}}) {
    EXPECT_EQ(fg(column, row), menuText) << column << "," << row;
    EXPECT_EQ(bg(column, row), menuBack) << column << "," << row;
  }
  // Input field: columns 24 to 59 of row 7; the button on row 19.
  for (int column = 24; column <= 59; ++column) {
    EXPECT_EQ(bg(column, 7), selectBack) << column;
  }
  EXPECT_EQ(bg(60, 7), menuBack);
  for (int column = 36; column <= 44; ++column) {
    EXPECT_EQ(bg(column, 19), selectBack) << column;
    EXPECT_EQ(fg(column, 19), t.Colour(ColourRole::SelectText)) << column;
  }
  EXPECT_EQ(bg(35, 19), menuBack);
  EXPECT_EQ(bg(45, 19), menuBack);
  // Result area: columns 21 to 59, rows 9 to 17, light green on black whatever the palette.
  for (int row = 9; row <= 17; ++row) {
    for (int column = 21; column <= 59; ++column) {
      ASSERT_EQ(bg(column, row), 0) << column << "," << row;
    }
    EXPECT_EQ(bg(20, row), menuBack) << row;
    EXPECT_EQ(bg(60, row), menuBack) << row;
  }
  EXPECT_EQ(fg(22, 9), kLightGreen);
  // Shadow: columns 63 and 64 from row 7, and row 21 from column 20.
  for (int row = 7; row <= 21; ++row) {
    EXPECT_EQ(bg(63, row), 0) << row;
    EXPECT_EQ(bg(64, row), 0) << row;
  }
  for (int column = 20; column <= 64; ++column) EXPECT_EQ(bg(column, 21), 0) << column;
  EXPECT_NE(bg(65, 10), 0);
  EXPECT_NE(bg(19, 21), 0);
}

TEST_F(SubstitutionDialogTest, PatternIsThePrefixAndTheTypedTextFoundAnywhere) {
  AddAll({{"VT-231A", "SUB-1"},
          {"VT-232", "SUB-2"},
          {"XVT-231", "SUB-3"},
          {"vt-231", "SUB-4"},
          {"VT-23", "SUB-5"},
          {"CV-231", "SUB-6"}});
  Run(Keys({kChooseVT, Typed("231"), {kEscape}}));
  EXPECT_EQ(Field(3), "231");
  EXPECT_EQ(Result(1), Line("VT-231A", "SUB-1"));
  EXPECT_EQ(Result(2), Line("XVT-231", "SUB-3"));
  EXPECT_EQ(Result(3), "");
  EXPECT_EQ(t.Fg(40, 9), kLightGreen);
  // The list is redone after every key: after "2" all but two matched.
  const platform::Grid& afterTwo = shown.at(kChooseVT.size() + 1).grid;
  EXPECT_EQ(Result(afterTwo, 1), Line("VT-231A", "SUB-1"));
  EXPECT_EQ(Result(afterTwo, 2), Line("VT-232", "SUB-2"));
  EXPECT_EQ(Result(afterTwo, 3), Line("XVT-231", "SUB-3"));
  EXPECT_EQ(Result(afterTwo, 4), Line("VT-23", "SUB-5"));
  EXPECT_EQ(Result(afterTwo, 5), "");
  // The cursor stands after the typed text.
  EXPECT_EQ(shown.back().cursorColumn, 27);
  EXPECT_EQ(shown.back().cursorRow, 7);
}

TEST_F(SubstitutionDialogTest, WhichKeysAddACharacter) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    std::string field;
  };
  const std::vector<Case> cases = {
      {"lower-case letters become upper-case", Typed("abz"), "ABZ"},
      {"blank, parentheses and characters above z add nothing", Typed("1 ()2{~|3"), "123"},
      {"the first and last codes that count", Typed("*z+y"), "*Z+Y"},
      {"control characters add nothing",
       Typed("4\t\r\x01"
             "5"),
       "45"},
      // Extended keys are ignored, although the scan codes of the arrows lie in the range.
      {"arrows and function keys add nothing",
       {Ch('6'), Key::Scan(scan::kUp), Key::Scan(scan::kLeft), Key::Scan(scan::kRight),
        Key::Scan(scan::kDown), Key::Scan(scan::kF1), Key::Scan(scan::kHome), Ch('7')},
       "67"},
      {"the letter H is added where Up is not", {Ch('H'), Key::Scan(scan::kUp)}, "H"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Run(Keys({kChooseVT, c.keys, {kEscape}}));
    EXPECT_EQ(Field(3), c.field);
  }
}

TEST_F(SubstitutionDialogTest, TwelveCharactersAtMostAndBackspaceRemovesTheLast) {
  Run(Keys({kChooseCV, Typed("123456789ABCD"), {kBackspace, kEscape}}));
  // At the Backspace's read: the thirteenth character was dropped.
  const std::size_t backspaceRead = shown.size() - 2;
  EXPECT_EQ(TrimRight(GridText(shown[backspaceRead].grid, 7, 23, 59)), "123456789ABC");
  EXPECT_EQ(Field(2), "123456789AB");
}

TEST_F(SubstitutionDialogTest, BackspaceOnAnEmptyInputListsThePrefixMatches) {
  AddAll({{"M210", "A"}, {"XM2", "B"}, {"CV-10", "C"}});
  Run(Keys({kChooseM2, Typed("1"), {kBackspace, kBackspace, kEscape}}));
  EXPECT_EQ(Field(2), "");
  // After "1" only M210 matched; after the first Backspace the prefix alone, and the second,
  // on the empty input, changes nothing.
  EXPECT_EQ(Result(shown.at(3).grid, 1), Line("M210", "A"));
  EXPECT_EQ(Result(shown.at(3).grid, 2), "");
  for (std::size_t read : {4u, 5u}) {
    EXPECT_EQ(Result(shown.at(read).grid, 1), Line("M210", "A")) << read;
    EXPECT_EQ(Result(shown.at(read).grid, 2), Line("XM2", "B")) << read;
    EXPECT_EQ(Result(shown.at(read).grid, 3), "") << read;
  }
  EXPECT_EQ(Result(2), Line("XM2", "B"));
}

// Matches are taken from the whole table in order: the last one of each case stands in entry
// 5000, past unfilled entries.
TEST_F(SubstitutionDialogTest, EightMatchesFitNineOrMoreScrollAndStop) {
  for (int count : {8, 9, 12}) {
    SCOPED_TRACE(std::to_string(count) + " matches");
    for (std::size_t slot = 1; slot <= usubst::kSubstitutionEntries; ++slot) {
      (*table)(slot) = {};
    }
    for (int i = 1; i < count; ++i) {
      Add(static_cast<std::size_t>(2 * i), "CV" + std::to_string(100 + i), "S" + std::to_string(i));
      Add(static_cast<std::size_t>(2 * i + 1), "M2-" + std::to_string(i), "none");
    }
    Add(usubst::kSubstitutionEntries, "CV" + std::to_string(100 + count),
        "S" + std::to_string(count));
    Run(Keys({kChooseCV, {kEscape}}));
    auto match = [](int i) {
      return Line("CV" + std::to_string(100 + i), "S" + std::to_string(i));
    };
    if (count == 8) {
      for (int r = 1; r <= 8; ++r) EXPECT_EQ(Result(r), match(r)) << r;
      EXPECT_EQ(Result(9), "");
    } else {
      for (int r = 1; r <= 8; ++r) EXPECT_EQ(Result(r), match(r + 1)) << r;
      EXPECT_EQ(Result(9), " Too many found.");
    }
  }
}

TEST_F(SubstitutionDialogTest, SixteenCharacterDesignationAndItsSubstitute) {
  Add(1, "VT-1234567890ABC", "ABCDEFGHIJKLMNOP");
  Run(Keys({kChooseVT, {kEscape}}));
  EXPECT_EQ(t.Text(9, 21, 59), " VT-1234567890ABC  ABCDEFGHIJKLMNOP    ");
  EXPECT_EQ(t.Text(9, 22, 37), "VT-1234567890ABC");
  EXPECT_EQ(t.Text(9, 40, 55), "ABCDEFGHIJKLMNOP");
}

TEST_F(SubstitutionDialogTest, NoMatchSaysNotFound) {
  AddAll({{"VT-231A", "SUB-1"}});
  Run(Keys({kChooseVT, Typed("9"), {kEscape}}));
  EXPECT_EQ(Result(1), " Not found.");
  for (int r = 2; r <= 9; ++r) EXPECT_EQ(Result(r), "") << r;
}

TEST_F(SubstitutionDialogTest, EmptyTranslatedPrefixWithEmptyInputFindsNothing) {
  SetCurrent("usubst.message04", "");
  AddAll({{"CV100", "A"}, {"EL84", "B"}});
  Run(Keys({kChooseCV, {kEscape}}));
  // The field starts where the prefix would.
  EXPECT_EQ(platform::At(t.Cells(), 21, 7).bg, t.Colour(ColourRole::SelectBack) % 8);
  EXPECT_EQ(Result(1), " Not found.");
  EXPECT_EQ(Result(2), "");
}

TEST_F(SubstitutionDialogTest, TranslatedPrefixIsSearchedAndShown) {
  SetCurrent("usubst.message03", "XX");
  SetCurrent("usubst.message06", "EL");
  AddAll({{"CV100", "A"}, {"EL84", "B"}});
  Run(Keys({kChooseVT, Typed("8"), {kEscape}}));
  EXPECT_EQ(t.Text(7, 21, 22), "EL");
  EXPECT_EQ(GridText(shown.at(0).grid, 6, 44, 45), "XX");
  EXPECT_EQ(Result(1), Line("EL84", "B"));
}

// --- The prefix All ---------------------------------------------------------------------------

TEST_F(SubstitutionDialogTest, AllSearchesTheTypedTextAloneInEveryDesignation) {
  AddAll({{"CV4004", "ECC83"},
          {"ECC83", "12AX7"},
          {"EL84", "6BQ5"},
          {"ECC83", "7025"},
          {"XECC83Y", "SUB"},
          {"VT-231", "2C22"}});
  Run(Keys({kChooseAll, Typed("ecc83"), {kEscape}}));
  // No prefix: the field starts at column 21.
  EXPECT_EQ(Field(0), "ECC83");
  EXPECT_EQ(platform::At(t.Cells(), 21, 7).bg, t.Colour(ColourRole::SelectBack) % 8);
  EXPECT_EQ(Result(1), Line("ECC83", "12AX7"));
  EXPECT_EQ(Result(2), Line("ECC83", "7025"));
  EXPECT_EQ(Result(3), Line("XECC83Y", "SUB"));
  EXPECT_EQ(Result(4), "");
}

TEST_F(SubstitutionDialogTest, AllWithAnEmptyInputFindsNothing) {
  AddAll({{"CV4004", "ECC83"}});
  Run(Keys({kChooseAll, Typed("4"), {kBackspace, kEscape}}));
  EXPECT_EQ(Result(shown.at(kChooseAll.size() + 1).grid, 1), Line("CV4004", "ECC83"));
  EXPECT_EQ(Result(1), " Not found.");
}

TEST_F(SubstitutionDialogTest, TheTranslatedAllLabelIsTheMenusFourthEntry) {
  SetCurrent("usubst.message16", "Alle");
  Run({kEscape});
  EXPECT_EQ(GridText(shown.at(0).grid, 7, 41, 50), " │ Alle │ ");
}

// --- The substitutes of one type (F5) ---------------------------------------------------------

class SubstitutesDialogTest : public SubstitutionDialogTest {
 protected:
  std::optional<std::string> RunFor(const std::string& type, const std::vector<Key>& keys) {
    for (const Key& key : keys) t.console.Press(key);
    std::optional<std::string> chosen =
        usubst::SubstitutesDialog(t.ui, messages, *table, *marks, type);
    EXPECT_EQ(t.console.KeysLeft(), 0u);
    return chosen;
  }
  // The result row that carries the selection bar (black on green), 0 when none does.
  static int SelectedRow(const platform::Grid& g) {
    int selected = 0;
    for (int r = 1; r <= 9; ++r) {
      bool bar = true;
      for (int column = 21; column <= 59; ++column) {
        const platform::Cell& cell = platform::At(g, column, 8 + r);
        bar = bar && cell.bg == 2 && cell.fg == 0;
      }
      if (bar) {
        EXPECT_EQ(selected, 0) << "two bars";
        selected = r;
      }
    }
    return selected;
  }
  void Mark(std::size_t slot, usubst::PairKind kind, const std::string& note = "") {
    marks->Set(slot, kind, note);
  }
  // Screen row 22, 23 or 24 inside the backdrop's edges (columns 2 to 79), where the selected
  // pair's note stands from column 3.
  std::string NoteRow(const platform::Grid& g, int row) const {
    return TrimRight(GridText(g, row, 2, 79));
  }

  std::unique_ptr<usubst::SubstitutionMarks> marks = std::make_unique<usubst::SubstitutionMarks>();

  // Fills the table with `count` designations that contain EL84, each with substitute Sn.
  void ManyMatches(int count) {
    for (int i = 1; i <= count; ++i) {
      Add(static_cast<std::size_t>(2 * i), "EL84-" + std::to_string(i), "S" + std::to_string(i));
      Add(static_cast<std::size_t>(2 * i + 1), "EL86", "other");
    }
  }
};

const Key kUp = Key::Scan(scan::kUp);

TEST_F(SubstitutesDialogTest, OpensUnderAllWithTheNameTypedAndTheFirstLineSelected) {
  AddAll({{"CV4014", "EL84"}, {"EL84", "6BQ5"}, {"EL84", "N709"}, {"EL84M", "7189"}});
  EXPECT_EQ(RunFor("el84", {kEscape}), std::nullopt);
  const platform::Frame& first = shown.at(0);
  const platform::Grid& g = first.grid;
  EXPECT_EQ(GridText(g, 6, 18, 42), " ┌─ Type substitution ───");
  EXPECT_EQ(TrimRight(GridText(g, 7, 21, 59)), "EL84");
  EXPECT_EQ(Result(g, 1), Line("EL84", "6BQ5"));
  EXPECT_EQ(Result(g, 2), Line("EL84", "N709"));
  EXPECT_EQ(Result(g, 3), Line("EL84M", "7189"));
  EXPECT_EQ(Result(g, 4), "");
  EXPECT_EQ(SelectedRow(g), 1);
  EXPECT_EQ(platform::At(g, 22, 10).fg, kLightGreen);
  EXPECT_EQ(TrimRight(GridText(g, 25, 1, 70)),
            " Up Down select  Enter load  BackSpace Delete  Escape Close");
  EXPECT_TRUE(first.cursorVisible);
  EXPECT_EQ(first.cursorColumn, 25);
  EXPECT_EQ(first.cursorRow, 7);
}

TEST_F(SubstitutesDialogTest, EnterReturnsTheSubstituteOfTheSelectedLine) {
  AddAll({{"EL84", "6BQ5"}, {"EL84", "N709"}, {"EL84", "7189"}});
  struct Case {
    const char* name;
    std::vector<Key> keys;
    std::optional<std::string> chosen;
  };
  const std::vector<Case> cases = {
      {"the first line", {kEnter}, "6BQ5"},
      {"Down", {kDown, kEnter}, "N709"},
      {"Down stops at the last line", {kDown, kDown, kDown, kDown, kEnter}, "7189"},
      {"Up stops at the first line", {kUp, kDown, kUp, kUp, kEnter}, "6BQ5"},
      {"Escape", {kDown, kEscape}, std::nullopt},
      {"the letters H and P are typed, not moves", {Ch('P'), Ch('H'), kEscape}, std::nullopt},
      {"a key that types nothing keeps the bar", {kDown, Ch(' '), Ch('\t'), kEnter}, "N709"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunFor("EL84", c.keys), c.chosen);
  }
}

TEST_F(SubstitutesDialogTest, TheBarFollowsUpAndDown) {
  AddAll({{"EL84", "6BQ5"}, {"EL84", "N709"}, {"EL84", "7189"}});
  RunFor("EL84", {kDown, kDown, kUp, kEscape});
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(SelectedRow(shown[0].grid), 1);
  EXPECT_EQ(SelectedRow(shown[1].grid), 2);
  EXPECT_EQ(SelectedRow(shown[2].grid), 3);
  EXPECT_EQ(SelectedRow(shown[3].grid), 2);
}

TEST_F(SubstitutesDialogTest, EveryMatchCanBeReachedTheListScrolls) {
  ManyMatches(12);
  // Nine rows and no "Too many found.": the first nine matches.
  std::vector<Key> keys(11, kDown);
  keys.push_back(kEnter);
  EXPECT_EQ(RunFor("EL84", keys), "S12");
  const platform::Grid& opened = shown.at(0).grid;
  for (int r = 1; r <= 9; ++r) {
    EXPECT_EQ(Result(opened, r), Line("EL84-" + std::to_string(r), "S" + std::to_string(r))) << r;
  }
  // Down on the last row moves the list: at the end it shows matches 4 to 12, the bar on 12.
  EXPECT_EQ(SelectedRow(shown.at(8).grid), 9);
  EXPECT_EQ(Result(shown.at(9).grid, 1), Line("EL84-2", "S2"));
  EXPECT_EQ(SelectedRow(shown.at(9).grid), 9);
  EXPECT_EQ(Result(9), Line("EL84-12", "S12"));
  EXPECT_EQ(Result(1), Line("EL84-4", "S4"));
  EXPECT_EQ(SelectedRow(t.Cells()), 9);
}

TEST_F(SubstitutesDialogTest, TypingSearchesAgainFromTheFirstLine) {
  AddAll({{"EL84", "6BQ5"}, {"EL84", "N709"}, {"EL86", "6CW5"}});
  EXPECT_EQ(RunFor("EL8", {kDown, Ch('6'), kEnter}), "6CW5");
  EXPECT_EQ(Result(shown.at(1).grid, 3), Line("EL86", "6CW5"));
  EXPECT_EQ(Result(1), Line("EL86", "6CW5"));
  EXPECT_EQ(Result(2), "");
  EXPECT_EQ(Field(0), "EL86");
  EXPECT_EQ(RunFor("EL84", {kBackspace, Ch('6'), kDown, kDown, kEnter}), "6CW5");
}

TEST_F(SubstitutesDialogTest, AFullFieldKeepsTheBarWhenAKeyAddsNothing) {
  AddAll({{"ABCDEFGHIJKL", "X"}, {"ABCDEFGHIJKL", "Y"}});
  EXPECT_EQ(RunFor("ABCDEFGHIJKL", {kDown, Ch('M'), kEnter}), "Y");
}

TEST_F(SubstitutesDialogTest, WithoutMatchesEnterDoesNothing) {
  AddAll({{"EL84", "6BQ5"}});
  EXPECT_EQ(RunFor("6V6GT", {kEnter, kDown, kEscape}), std::nullopt);
  EXPECT_EQ(Result(1), " Not found.");
  EXPECT_EQ(SelectedRow(t.Cells()), 0);
  EXPECT_EQ(shown.size(), 3u);
}

TEST_F(SubstitutesDialogTest, ALongNameIsCutToTheTwelveCharactersOfTheField) {
  AddAll({{"ABCDEFGHIJKLMN", "X"}});
  EXPECT_EQ(RunFor("abcdefghijklmn", {kEnter}), "X");
  EXPECT_EQ(Field(0), "ABCDEFGHIJKL");
}

// A result line with its mark in column 37 of the area (screen column 57).
std::string Marked(const std::string& designation, const std::string& substitute,
                   const std::string& mark) {
  std::string line = " " + designation;
  line.resize(19, ' ');
  line += substitute;
  line.resize(36, ' ');
  return line + mark;
}

TEST_F(SubstitutesDialogTest, MarksEachPairAndListsTheDirectOnesFirst) {
  AddAll({{"EL84", "N709"}, {"EL84", "6BQ5"}, {"EL84", "X1"}, {"EL84M", "7189"},
          {"EL84", "6P14P"}});
  Mark(1, usubst::PairKind::Near, "N709 note");
  Mark(2, usubst::PairKind::Direct);
  Mark(4, usubst::PairKind::Direct);
  Mark(5, usubst::PairKind::Near);
  // Entry 3 is left unmarked, as every pair is without a side file.
  EXPECT_EQ(RunFor("EL84", {kDown, kDown, kDown, kEnter}), "N709");
  const platform::Grid& g = shown.at(0).grid;
  EXPECT_EQ(Result(g, 1), Marked("EL84", "6BQ5", "="));
  EXPECT_EQ(Result(g, 2), Marked("EL84M", "7189", "="));
  EXPECT_EQ(Result(g, 3), Line("EL84", "X1"));
  EXPECT_EQ(Result(g, 4), Marked("EL84", "N709", "≈"));
  EXPECT_EQ(Result(g, 5), Marked("EL84", "6P14P", "≈"));
  EXPECT_EQ(RunFor("EL84", {kEnter}), "6BQ5");
}

TEST_F(SubstitutesDialogTest, TheMarkFollowsTheLongestNamesWithABlankBetween) {
  AddAll({{"ABCDEFGHIJKLMNOP", "QRSTUVWXYZ012345"}});
  Mark(1, usubst::PairKind::Near);
  RunFor("ABCDEFGHIJKL", {kEscape});
  EXPECT_EQ(Result(1), " ABCDEFGHIJKLMNOP  QRSTUVWXYZ012345 ≈");
  EXPECT_EQ(platform::At(t.Cells(), 57, 9).fg, 0);  // on the selection bar
  EXPECT_EQ(t.Text(9, 58, 61), "   │");           // the frame stays whole
}

TEST_F(SubstitutesDialogTest, TheSelectedPairsNoteStandsBelowTheDialog) {
  const std::string longNote =
      "near: " + Repeat("word ", 40) + "END";  // 206 characters: wraps into three rows
  const std::string tooLong = Repeat("abcdefghi ", 30);  // 300 characters: cut
  AddAll({{"EL84", "6BQ5"}, {"EL84", "N709"}, {"EL84", "7189"}, {"EL84", "6P14P"}});
  Mark(1, usubst::PairKind::Direct);
  Mark(2, usubst::PairKind::Direct, "same tube");
  Mark(3, usubst::PairKind::Direct, longNote);
  Mark(4, usubst::PairKind::Direct, tooLong);
  RunFor("EL84", {kDown, kDown, kDown, kUp, kUp, kUp, kEscape});
  // No note: the rows are blank (black); one row; three rows broken at blanks; cut with "...".
  EXPECT_EQ(NoteRow(shown.at(0).grid, 22), "");
  EXPECT_EQ(platform::At(shown.at(0).grid, 40, 23).bg, 0);
  EXPECT_EQ(NoteRow(shown.at(1).grid, 22), " same tube");
  EXPECT_EQ(NoteRow(shown.at(1).grid, 23), "");
  EXPECT_EQ(platform::At(shown.at(1).grid, 3, 22).fg, kLightGreen);
  const platform::Grid& wrapped = shown.at(2).grid;
  std::string joined;
  for (int row = 22; row <= 24; ++row) {
    const std::string text = NoteRow(wrapped, row);
    ASSERT_GE(text.size(), 2u) << row;
    EXPECT_LE(text.size(), 77u) << row;
    EXPECT_EQ(text[0], ' ') << row;
    EXPECT_NE(text.back(), 'w') << "a word cut in row " << row;
    joined += (joined.empty() ? "" : " ") + text.substr(1);
  }
  EXPECT_EQ(joined, longNote);
  const std::string cut = NoteRow(shown.at(3).grid, 24);
  EXPECT_EQ(cut.substr(cut.size() - 3), "...");
  EXPECT_LE(cut.size(), 77u);
  // Back up to the pair without a note: the rows are cleared again.
  EXPECT_EQ(NoteRow(shown.at(6).grid, 22), "");
  EXPECT_EQ(NoteRow(shown.at(6).grid, 24), "");
}

}  // namespace
