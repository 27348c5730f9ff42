#include "ucommon/input_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/box_checks.h"
#include "support/test_ui.h"
#include "ucommon/screen_frame.h"

namespace {

using platform::EndOfSession;
using platform::Key;
using testsupport::Repeat;
using ucommon::ColourRole;
using ucommon::DialogTexts;

namespace scan = platform::scan;

const DialogTexts kSearch{"Search", "Type:", " OK ", "Cancel", "<Enter> accept  <Escape> cancel"};

Key Ch(char c) {
  return Key::Char(static_cast<std::uint8_t>(c));
}
std::vector<Key> Chars(std::string_view text) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back(Ch(c));
  return keys;
}
std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { ucommon::DrawBackdrop(t.ui); }

  std::string Run(int maxLength, const std::vector<Key>& keys, DialogTexts texts = kSearch) {
    for (const Key& key : keys) t.console.Press(key);
    return ucommon::InputDialog(t.ui, maxLength, std::move(texts));
  }
  // What the dialog showed while waiting for the last key of the script.
  const platform::Frame& Shown() const { return t.console.Frames().back(); }
  std::string Field(const platform::Frame& frame) const {
    return platform::GridText(frame.grid, 11, 27, 51);
  }
  int Fg(const platform::Frame& frame, int column, int row) const {
    return platform::At(frame.grid, column, row).fg;
  }
  int Bg(const platform::Frame& frame, int column, int row) const {
    return platform::At(frame.grid, column, row).bg;
  }
  // A button drawn in one colour pair over its columns.
  void ExpectButton(const platform::Frame& frame, int from, int to, ColourRole text,
                    ColourRole back) const {
    for (int column = from; column <= to; ++column) {
      EXPECT_EQ(Fg(frame, column, 13), t.Colour(text)) << "column " << column;
      EXPECT_EQ(Bg(frame, column, 13), t.Colour(back) % 8) << "column " << column;
    }
  }

  testsupport::TestUi t;
};

TEST_F(InputTest, BoxShowsTitlePromptFieldAndBothButtonsWithTheFirstFocused) {
  EXPECT_EQ(Run(16, Chars("\x1b")), "?");

  testsupport::ExpectFramedBox(t, 24, 9, 54, 14, ColourRole::DialogText, ColourRole::DialogBack);
  EXPECT_EQ(t.Text(9, 24, 54), " ┌ Search " + Repeat("─", 19) + "┐ ");
  EXPECT_EQ(t.Text(10, 27, 51), "Type:" + std::string(20, ' '));
  EXPECT_EQ(t.Fg(27, 10), t.Colour(ColourRole::DialogText));
  EXPECT_EQ(t.Bg(27, 10), t.Colour(ColourRole::DialogBack) % 8);
  // The field: row 11, columns 27-51, in the select background; its neighbours are not.
  for (int column = 27; column <= 51; ++column) {
    EXPECT_EQ(t.Bg(column, 11), t.Colour(ColourRole::SelectBack) % 8) << column;
  }
  EXPECT_EQ(t.Bg(26, 11), t.Colour(ColourRole::DialogBack) % 8);
  EXPECT_EQ(t.Bg(52, 11), t.Colour(ColourRole::DialogBack) % 8);
  EXPECT_EQ(t.Text(11, 27, 51), std::string(25, ' '));

  EXPECT_EQ(t.Text(13, 28, 50), " [  OK  ]   [ Cancel ] ");
  ExpectButton(Shown(), 29, 36, ColourRole::SelectText, ColourRole::SelectBack);
  ExpectButton(Shown(), 40, 49, ColourRole::DialogText, ColourRole::DialogBack);
  EXPECT_EQ(t.Bg(37, 13), t.Colour(ColourRole::DialogBack) % 8);

  EXPECT_EQ(t.Text(25, 1, 30), " Enter accept  Escape cancel  ");
  EXPECT_EQ(t.Fg(2, 25), t.Colour(ColourRole::MenuHotkey));
}

TEST_F(InputTest, CursorIsVisibleInTheFieldWhileTheDialogRunsAndHiddenAfter) {
  t.screen.HideCursor();
  EXPECT_EQ(Run(16, Chars("ab\r")), "ab");
  const auto& frames = t.console.Frames();
  ASSERT_EQ(frames.size(), 4u);  // the start and one per key
  for (std::size_t i = 1; i < frames.size(); ++i) {
    EXPECT_TRUE(frames[i].cursorVisible) << "wait " << i;
    EXPECT_EQ(frames[i].cursorRow, 11) << "wait " << i;
    EXPECT_EQ(frames[i].cursorColumn, 27 + static_cast<int>(i) - 1) << "wait " << i;
  }
  EXPECT_FALSE(t.screen.CursorVisible());
}

TEST_F(InputTest, TypedLettersShowInUpperCaseInTheFieldColoursAndReturnInLowerCase) {
  EXPECT_EQ(Run(16, Chars("ecc81\r")), "ecc81");
  EXPECT_EQ(Field(Shown()), "ECC81" + std::string(20, ' '));
  EXPECT_EQ(Fg(Shown(), 27, 11), t.Colour(ColourRole::SelectText));
  EXPECT_EQ(Bg(Shown(), 31, 11), t.Colour(ColourRole::SelectBack) % 8);
  EXPECT_EQ(Shown().cursorColumn, 32);
}

TEST_F(InputTest, KeysEditTheTextOrEndTheDialog) {
  struct Case {
    const char* name;
    int maxLength;
    std::vector<Key> keys;
    std::string result;
    std::string field;  // the field's text as shown at the last key wait
  };
  const std::vector<Key> editing = {Key::Scan(scan::kLeft),   Key::Scan(scan::kRight),
                                    Key::Scan(scan::kHome),   Key::Scan(scan::kEnd),
                                    Key::Scan(scan::kDelete), Key::Scan(scan::kF1),
                                    Key::Scan(scan::kUp),     Key::Scan(scan::kDown)};
  const std::vector<Case> cases = {
      {"digits, letters and hyphen", 16, Chars("a-1Z\r"), "a-1z", "A-1Z"},
      {"a ninth character at the limit of 8", 8, Chars("abcdefghi\r"), "abcdefgh", "ABCDEFGH"},
      {"typing after the limit goes on being ignored", 2, Chars("abc\bd\r"), "ad", "AD"},
      {"Backspace removes the last character", 16, Chars("ecc\b\r"), "ec", "EC"},
      {"Backspace on an empty field", 16, Chars("\b\ba\r"), "a", "A"},
      {"blank, dot, slash and other characters", 16, Chars(" a.b/c_*\x01\x7f\r"), "abc", "ABC"},
      {"cursor keys, Home, End, Delete, function keys", 16, Chars("ab") + editing + Chars("c\r"),
       "abc", "ABC"},
      {"an extended key whose scan code is 13 or 27", 16,
       Chars("x") + std::vector<Key>{Key::Scan(13), Key::Scan(27)} + Chars("\r"), "x", "X"},
      {"Enter on an empty field", 16, Chars("\r"), "?", ""},
      {"Enter after erasing everything", 16, Chars("ab\b\b\r"), "?", ""},
      {"Escape with a text", 16, Chars("abc\x1b"), "?", "ABC"},
      {"Tab and Enter", 16, Chars("abc\t\r"), "?", "ABC"},
      {"Tab twice and Enter", 16, Chars("abc\t\t\r"), "abc", "ABC"},
      {"typing goes on with the second button focused", 16, Chars("a\tb\tc\r"), "abc", "ABC"},
  };
  for (const Case& c : cases) {
    testsupport::TestUi u;
    for (const Key& key : c.keys) u.console.Press(key);
    EXPECT_EQ(ucommon::InputDialog(u.ui, c.maxLength, kSearch), c.result) << c.name;
    EXPECT_EQ(u.console.KeysLeft(), 0u) << c.name;
    EXPECT_EQ(platform::GridText(u.console.Frames().back().grid, 11, 27, 51),
              c.field + std::string(25 - c.field.size(), ' '))
        << c.name;
  }
}

TEST_F(InputTest, EachTabMovesTheFocusOnceAndTheFieldKeepsItsColours) {
  EXPECT_EQ(Run(16, Chars("ab\t\tc\tde\x1b")), "?");
  const auto& frames = t.console.Frames();
  ASSERT_EQ(frames.size(), 10u);
  struct Wait {
    std::size_t frame;
    bool firstFocused;
    int cursorColumn;
  };
  // Frames are taken at each key wait: frame i shows the state after the first i - 1 keys.
  for (const Wait w : {Wait{3, true, 29}, Wait{4, false, 29}, Wait{5, true, 29}, Wait{7, false, 30},
                       Wait{9, false, 32}}) {
    SCOPED_TRACE("frame " + std::to_string(w.frame));
    const platform::Frame& f = frames[w.frame];
    const ColourRole firstText = w.firstFocused ? ColourRole::SelectText : ColourRole::DialogText;
    const ColourRole firstBack = w.firstFocused ? ColourRole::SelectBack : ColourRole::DialogBack;
    const ColourRole secondText = w.firstFocused ? ColourRole::DialogText : ColourRole::SelectText;
    const ColourRole secondBack = w.firstFocused ? ColourRole::DialogBack : ColourRole::SelectBack;
    ExpectButton(f, 29, 36, firstText, firstBack);
    ExpectButton(f, 40, 49, secondText, secondBack);
    EXPECT_EQ(platform::GridText(f.grid, 13, 29, 49), "[  OK  ]   [ Cancel ]");
    EXPECT_EQ(f.cursorColumn, w.cursorColumn);
    EXPECT_EQ(f.cursorRow, 11);
    EXPECT_TRUE(f.cursorVisible);
  }
  // Written after the Tabs, the text is still in the field's colours.
  EXPECT_EQ(Field(frames[9]), "ABCDE" + std::string(20, ' '));
  for (int column = 27; column <= 31; ++column) {
    EXPECT_EQ(Fg(frames[9], column, 11), t.Colour(ColourRole::SelectText)) << column;
    EXPECT_EQ(Bg(frames[9], column, 11), t.Colour(ColourRole::SelectBack) % 8) << column;
  }
}

TEST_F(InputTest, PromptLongerThanTheAreaIsCoveredByTheField) {
  const std::string prompt = "File name without extension:";  // 28 characters
  DialogTexts texts = kSearch;
  texts.Text = prompt;
  EXPECT_EQ(Run(8, Chars("\x1b"), texts), "?");
  EXPECT_EQ(t.Text(10, 27, 51), prompt.substr(0, 25));
  EXPECT_EQ(t.Text(11, 27, 51), std::string(25, ' '));
}

TEST_F(InputTest, DialogWaitsUntilEnterOrEscape) {
  EXPECT_THROW(Run(16, Chars("ab\t")), EndOfSession);
}

}  // namespace
