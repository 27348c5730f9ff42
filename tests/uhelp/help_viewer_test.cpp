#include "uhelp/help_viewer.h"

#include <gtest/gtest.h>

#include "platform/virtual_console.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"

namespace {

using platform::At;
using platform::GridText;
using ucommon::ColourRole;

using testsupport::DistinctPalette;

class HelpTest : public ::testing::Test {
 protected:
  HelpTest() {
    settings.programDir = dir.Path().string() + "/bin/";
    settings.languageCode = "en";
    dir.Write("bin/zelvocat", "");
  }
  void WriteHelp(std::string_view text) { dir.Write("help/zelvo_en.hlp", text); }
  void WriteInfo(std::string_view text) { dir.Write("library/info_en.txt", text); }
  // The 69-column text area, row r (1-19) as text.
  std::string AreaRow(int r) const { return GridText(screen.Cells(), 2 + r, 6, 74); }
  std::string Trimmed(int r) const {
    std::string s = AreaRow(r);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
  int Fg(int column, int row) const { return At(screen.Cells(), column, row).fg; }

  testsupport::TempDir dir;
  platform::VirtualConsole console;
  ucommon::Screen screen{console};
  ucommon::Palette palette = DistinctPalette();
  text::Settings settings;
  ucommon::Ui ui{screen, palette, settings};
  text::MessageTables messages;
};

TEST(TagFormTest, NormalisesAsTheHelpReaderSeesTags) {
  struct Case {
    const char* line;
    const char* tag;
  };
  for (const Case c : {Case{"   SECT 3   # keys", "SECT3"}, Case{"S E C T 3", "SECT3"},
                       Case{"END   # end of keys", "END"}, Case{"END of list", "ENDoflist"},
                       Case{"   # comment", ""}, Case{"# SECT3", "#SECT3"}, Case{"end", "end"}}) {
    EXPECT_EQ(uhelp::TagForm(c.line), c.tag) << c.line;
  }
  EXPECT_EQ(uhelp::TagForm(std::string(300, 'a')).size(), 255u);
}

TEST_F(HelpTest, TheWindowShowsTheNamedSectionWithItsTitleFirst) {
  WriteHelp(
      "# help file\nSECT1\nFirst\none\nEND\n# between sections\n"
      "  SECT 3  # the keys\n  <K>eys and <F>unctions\n# shown comment\n<F1> help\nEND of list\n"
      "END\nafter\n");
  console.Type("x\r");
  uhelp::HelpWindow(ui, messages, "3");
  EXPECT_EQ(Trimmed(1), "  Keys and Functions");
  EXPECT_EQ(Fg(8, 3), palette[ColourRole::MenuHotkey]);  // K
  EXPECT_EQ(Fg(9, 3), palette[ColourRole::MenuText]);    // e
  EXPECT_EQ(Trimmed(2), "# shown comment");
  EXPECT_EQ(Trimmed(3), "F1 help");
  EXPECT_EQ(Trimmed(4), "END of list");
  EXPECT_EQ(Trimmed(5), "");
  EXPECT_EQ(console.KeysLeft(), 0u);  // "x" was ignored, Enter closed
}

TEST_F(HelpTest, TheWindowFrameTitleButtonAndShadowStandWhereTheyBelong) {
  WriteHelp("SECT3\nKeys\nEND\n");
  console.Type("\x1b");
  uhelp::HelpWindow(ui, messages, "3");
  const auto& g = screen.Cells();
  EXPECT_EQ(GridText(g, 2, 3, 13), " \u250c\u2500 Help \u2500\u2500");
  EXPECT_EQ(At(g, 76, 2).ch, 191);
  EXPECT_EQ(At(g, 4, 23).ch, 192);
  EXPECT_EQ(GridText(g, 21, 4, 6), "\u2502\u2500\u2500");
  EXPECT_EQ(GridText(g, 22, 34, 42), "[ Close ]");
  EXPECT_EQ(Fg(34, 22), palette[ColourRole::SelectText]);
  EXPECT_EQ(At(g, 78, 3).bg, 0);  // shadow
  EXPECT_EQ(At(g, 5, 24).bg, 0);
  EXPECT_EQ(GridText(g, 25, 1, 31), " Enter Close  Escape Close     ");
}

TEST_F(HelpTest, ASectionWithoutEndRunsToTheEndOfTheFile) {
  WriteHelp("SECT1\nOne\nEND\nSECT2\nTwo\nlast line");
  console.Type("\r");
  uhelp::HelpWindow(ui, messages, "2");
  EXPECT_EQ(Trimmed(1), "Two");
  EXPECT_EQ(Trimmed(2), "last line");
}

TEST_F(HelpTest, AnUnknownSectionLeavesTheAreaBlank) {
  WriteHelp("SECT1\nOne\nEND\n");
  console.Type("\r");
  uhelp::HelpWindow(ui, messages, "7");
  for (int r = 1; r <= 18; ++r) EXPECT_EQ(Trimmed(r), "") << r;
}

TEST_F(HelpTest, AnUnclosedMarkHighlightsOnlyTheRestOfItsLine) {
  WriteHelp("SECT1\nTitle\nplain <rest of line\nnext\nEND\n");
  console.Type("\r");
  uhelp::HelpWindow(ui, messages, "1");
  EXPECT_EQ(Fg(12, 4), palette[ColourRole::MenuHotkey]);
  EXPECT_EQ(Fg(6, 5), palette[ColourRole::MenuText]);
}

TEST_F(HelpTest, ALineOf69CharactersLeavesAnEmptyRowBelowIt) {
  WriteHelp("SECT1\n" + std::string(69, 'a') + "\nb\nEND\n");
  console.Type("\r");
  uhelp::HelpWindow(ui, messages, "1");
  EXPECT_EQ(AreaRow(1), std::string(69, 'a'));
  EXPECT_EQ(Trimmed(2), "");
  EXPECT_EQ(Trimmed(3), "b");
}

TEST_F(HelpTest, A19thRowScrollsTheAreaSeparatorIncluded) {
  std::string text = "SECT1\n";
  for (int i = 1; i <= 19; ++i) text += "line " + std::to_string(i) + "\n";
  WriteHelp(text + "END\n");
  console.Type("\r");
  uhelp::HelpWindow(ui, messages, "1");
  EXPECT_EQ(Trimmed(1), "line 2");
  // Line 19 was written over the separator row, and the scroll took the rest of it along.
  EXPECT_EQ(GridText(screen.Cells(), 20, 6, 14), "line 19\u2500\u2500");
  EXPECT_EQ(Trimmed(19), "");
  EXPECT_EQ(At(screen.Cells(), 5, 21).ch, 196);
  EXPECT_EQ(At(screen.Cells(), 40, 21).ch, ' ');
}

TEST_F(HelpTest, AMissingHelpFileShowsTheMessageInTheWindow) {
  console.Type("\r");
  uhelp::HelpWindow(ui, messages, "3");
  EXPECT_EQ(Trimmed(1), "Help isn't available on  your language!");
}

TEST_F(HelpTest, PackageInformationShowsTheWholeFileUpToItsEndLine) {
  WriteInfo("Package\nSECT1\n# kept\nEND\nnotes\n");
  console.Type("\r");
  uhelp::HelpWindow(ui, messages, "p");
  EXPECT_EQ(GridText(screen.Cells(), 2, 6, 26), " Package information ");
  EXPECT_EQ(Trimmed(1), "Package");
  EXPECT_EQ(Trimmed(2), "SECT1");
  EXPECT_EQ(Trimmed(3), "# kept");
  EXPECT_EQ(Trimmed(4), "");
}

TEST_F(HelpTest, PackageInformationOf25LinesKeepsTheLast18AndTwoSeparatorEnds) {
  std::string text;
  for (int i = 1; i <= 25; ++i) text += "info " + std::to_string(i) + "\n";
  WriteInfo(text);
  console.Type("\r");
  uhelp::HelpWindow(ui, messages, "p");
  EXPECT_EQ(Trimmed(1), "info 8");
  EXPECT_EQ(Trimmed(18), "info 25");
  EXPECT_EQ(Trimmed(19), "");
  EXPECT_EQ(At(screen.Cells(), 5, 21).ch, 196);
  EXPECT_EQ(At(screen.Cells(), 75, 21).ch, 196);
}

TEST_F(HelpTest, EmptyOrEndFirstPackageInformationLeavesTheAreaEmpty) {
  for (const char* text : {"", "END\nnot shown\n"}) {
    WriteInfo(text);
    console.Type("\r");
    uhelp::HelpWindow(ui, messages, "p");
    EXPECT_EQ(Trimmed(1), "") << text;
    EXPECT_EQ(Trimmed(2), "") << text;
  }
}

TEST_F(HelpTest, ContentsListTheTitlesAndOpenTheChosenSection) {
  WriteHelp("SECT1\nAbout\nEND\nSECT2\n  The <m>ain screen\nEND\nSECT3\nKeys\nkey text\nEND\n");
  console.PressScan(platform::scan::kDown);
  console.PressScan(platform::scan::kDown);
  console.Type("\r");  // the third entry
  console.Type("\r");  // closes the help window
  uhelp::HelpContents(ui, messages);
  const platform::Frame& menu = console.Frames()[console.Frames().size() - 2];
  EXPECT_EQ(GridText(menu.grid, 7, 43, 58), " About          ");
  EXPECT_EQ(GridText(menu.grid, 8, 43, 58), " The main screen");
  EXPECT_EQ(Trimmed(1), "Keys");
  EXPECT_EQ(Trimmed(2), "key text");
}

// The contents entries mark no hot key: ">" and F4 leave the bar where it is.
TEST_F(HelpTest, ContentsEntriesHaveNoHotKeys) {
  WriteHelp("SECT1\nAbout\nEND\nSECT2\nThe <m>ain screen\nmain text\nEND\n");
  console.PressScan(platform::scan::kDown);
  console.Type(">");
  console.PressScan(platform::scan::kF4);
  console.Type("m\r");  // the second entry; m is no hot key either
  console.Type("\r");   // closes the help window
  uhelp::HelpContents(ui, messages);
  EXPECT_EQ(Trimmed(1), "The main screen");
  EXPECT_EQ(Trimmed(2), "main text");
}

TEST_F(HelpTest, ContentsWithoutAHelpFileWarn) {
  console.Type("\r");
  uhelp::HelpContents(ui, messages);
  EXPECT_EQ(GridText(screen.Cells(), 9, 26, 34), " Warning ");
  EXPECT_EQ(GridText(screen.Cells(), 10, 27, 51), "Help isn't available on  ");
}

TEST_F(HelpTest, ContentsOfMoreThanTwentyLongSectionsStayOnTheScreen) {
  std::string text;
  for (int i = 1; i <= 25; ++i)
    text += "SECT" + std::to_string(i) + "\n" + std::string(60, 't') + "\nEND\n";
  WriteHelp(text);
  console.Type("\x1b");
  uhelp::HelpContents(ui, messages);
  // 20 entries of 50 characters: the box and its shadow end at column 80 and row 25.
  EXPECT_EQ(At(screen.Cells(), 80, 25).bg, 0);
  EXPECT_EQ(At(screen.Cells(), 24, 23).ch, 179);  // the frame's left line, moved left and up
}

}  // namespace
