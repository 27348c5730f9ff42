#include "ucommon/screen_frame.h"

#include <gtest/gtest.h>

#include "platform/virtual_console.h"
#include "support/test_ui.h"

namespace {

using platform::At;
using platform::GridText;
using ucommon::ColourRole;

using testsupport::DistinctPalette;

class FrameTest : public ::testing::Test {
 protected:
  platform::VirtualConsole console;
  ucommon::Screen screen{console};
  ucommon::Palette palette = DistinctPalette();
  text::Settings settings;
  ucommon::Ui ui{screen, palette, settings};
  int Fg(int column, int row) const { return At(screen.Cells(), column, row).fg; }
  int Bg(int column, int row) const { return At(screen.Cells(), column, row).bg; }
};

TEST_F(FrameTest, ClockShowsTwoDigitFieldsInColumns72To79) {
  console.SetTime({9, 5, 3});
  ucommon::HeaderClock(ui, true);
  EXPECT_EQ(GridText(screen.Cells(), 1, 71, 80), " 09:05:03 ");
  EXPECT_EQ(Fg(72, 1), palette[ColourRole::MenuText]);
  EXPECT_EQ(Bg(79, 1), palette[ColourRole::MenuBack] % 8);
  ucommon::HeaderClock(ui, false);
  EXPECT_EQ(GridText(screen.Cells(), 1, 72, 79), "        ");
  EXPECT_EQ(ucommon::TwoDigits(123), "123");
}

TEST_F(FrameTest, HotkeyMarksSwitchColoursAndAreNotShown) {
  screen.MoveCursor(1, 5);
  ucommon::WriteHotkeyText(ui, 1, 2, "<F1> help Cho<i>ce");
  EXPECT_EQ(GridText(screen.Cells(), 5, 1, 16), "F1 help Choice  ");
  EXPECT_EQ(Fg(1, 5), 2);
  EXPECT_EQ(Fg(2, 5), 2);
  EXPECT_EQ(Fg(3, 5), 1);
  EXPECT_EQ(Fg(12, 5), 2);  // the i of Choice
  EXPECT_EQ(Fg(13, 5), 1);
}

TEST_F(FrameTest, StatusLineStartsInColumnTwoAndTheVersionCoversColumn71On) {
  settings.databaseVersion = "2026.12";
  ucommon::ShowStatusLine(ui, std::string(78, 'x'));
  EXPECT_EQ(GridText(screen.Cells(), 25, 1, 3), " xx");
  EXPECT_EQ(GridText(screen.Cells(), 25, 70, 80), "x2026.12xx ");
  EXPECT_EQ(Bg(80, 25), palette[ColourRole::MenuBack] % 8);
}

TEST_F(FrameTest, AnUnclosedMarkLeavesTheVersionInTheHotkeyColour) {
  settings.databaseVersion = "V1";
  ucommon::ShowStatusLine(ui, "<Enter open");
  EXPECT_EQ(Fg(71, 25), palette[ColourRole::MenuHotkey]);
  ucommon::ShowStatusLine(ui, "<Enter> open");
  EXPECT_EQ(Fg(71, 25), palette[ColourRole::MenuText]);
}

TEST_F(FrameTest, HeaderLineClearsTheRowAndLeavesTheClockAlone) {
  ucommon::ShowHeaderLine(ui, "Zelvo v0.2 - electron tube catalog");
  EXPECT_EQ(GridText(screen.Cells(), 1, 1, 36), " Zelvo v0.2 - electron tube catalog ");
  EXPECT_EQ(GridText(screen.Cells(), 1, 72, 80), "         ");
}

TEST_F(FrameTest, BackdropFillsTheDesktopWithTheShadeInTheReversedDesktopColours) {
  palette.Set(ColourRole::DesktopText, 14);
  ucommon::DrawBackdrop(ui);
  std::string shades;
  for (int i = 0; i < 80; ++i) shades += "\u2591";
  for (int row : {2, 13, 24}) EXPECT_EQ(GridText(screen.Cells(), row), shades) << row;
  EXPECT_EQ(At(screen.Cells(), 1, 2).ch, 176);
  EXPECT_EQ(At(screen.Cells(), 80, 24).ch, 176);
  EXPECT_EQ(At(screen.Cells(), 1, 1).ch, ' ');
  EXPECT_EQ(At(screen.Cells(), 1, 25).ch, ' ');
  EXPECT_EQ(Fg(40, 12), palette[ColourRole::DesktopBack]);
  EXPECT_EQ(Bg(40, 12), 6);  // yellow (14) as a background shows as brown (6)
}

TEST_F(FrameTest, BeepPlaysTwoTonesAndStops) {
  ucommon::Beep(ui);
  ASSERT_EQ(console.Tones().size(), 3u);
  EXPECT_EQ(console.Tones()[0].hertz, 3000);
  EXPECT_EQ(console.Tones()[1].hertz, 2000);
  EXPECT_EQ(console.Tones()[1].atMillisecond, 100);
  EXPECT_EQ(console.Tones()[2].hertz, 0);
  EXPECT_EQ(console.Tones()[2].atMillisecond, 200);
}

}  // namespace
