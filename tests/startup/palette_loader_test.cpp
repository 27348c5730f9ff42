#include "startup/palette_loader.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

using ucommon::ColourRole;

ucommon::Palette Load(std::string_view text, bool* ok = nullptr) {
  testsupport::TempDir dir;
  ucommon::Palette palette;
  const bool opened = startup::LoadPalette(dir.Write("p.pal", text), palette);
  if (ok) *ok = opened;
  return palette;
}

TEST(Palette, TwelveNamesGiveTheTwelveRolesInOrder) {
  const ucommon::Palette p =
      Load("white\nblue\nblack\nlightgray\nyellow\nred\nblack\nred\nlightgray\nwhite\nred\nblue\n");
  const std::array<int, 12> expected = {15, 1, 0, 7, 14, 4, 0, 4, 7, 15, 4, 1};
  for (int role = 1; role <= 12; ++role) {
    EXPECT_EQ(p[static_cast<ColourRole>(role)], expected[static_cast<std::size_t>(role - 1)])
        << role;
  }
}

TEST(Palette, BlanksAreRemovedAndCommentAndBlankLinesDoNotCount) {
  const ucommon::Palette p = Load("# roles\n   \nlight gray\n  # more\n\tlight\tmagenta\n");
  EXPECT_EQ(p[ColourRole::DesktopText], 7);
  EXPECT_EQ(p[ColourRole::DesktopBack], 13);
}

TEST(Palette, UnknownNamesStayBlackButUseUpTheirRole) {
  const ucommon::Palette p = Load("Blue\nlightgrey\nblue # remark\nyellow\n");
  EXPECT_EQ(p[ColourRole::DesktopText], 0);
  EXPECT_EQ(p[ColourRole::DesktopBack], 0);
  EXPECT_EQ(p[ColourRole::DialogText], 0);
  EXPECT_EQ(p[ColourRole::DialogBack], 14);
}

TEST(Palette, AThirteenthNameIsIgnored) {
  std::string text;
  for (int i = 0; i < 12; ++i) text += "blue\n";
  text += "white\n";
  const ucommon::Palette p = Load(text);
  EXPECT_EQ(p[ColourRole::SelectBack], 1);
}

TEST(Palette, OnlyCommentsOpenFineAndLeaveEverythingBlack) {
  bool ok = false;
  const ucommon::Palette p = Load("# nothing\n# here\n", &ok);
  EXPECT_TRUE(ok);
  for (int role = 1; role <= 12; ++role) EXPECT_EQ(p[static_cast<ColourRole>(role)], 0);
}

TEST(Palette, AMissingFileOrADirectoryCannotBeOpened) {
  testsupport::TempDir dir;
  ucommon::Palette palette;
  EXPECT_FALSE(startup::LoadPalette((dir / "none.pal"), palette));
  EXPECT_FALSE(startup::LoadPalette(dir.Path().string() + "/", palette));
}

}  // namespace
