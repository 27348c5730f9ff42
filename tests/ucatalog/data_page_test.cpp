#include "ucatalog/data_page.h"

#include <gtest/gtest.h>

#include <string>

#include "support/catalog_harness.h"

namespace {

using platform::At;
using platform::GridText;
using ucommon::ColourRole;

std::string Repeat(const std::string& piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

std::string Padded(const std::string& text, std::size_t width) {
  std::string out = text.substr(0, width);
  out.resize(width, ' ');
  return out;
}

class DataPage : public ::testing::Test {
 protected:
  DataPage() {
    h.pages = {1, 1, 1, 1};
    h.component->TypeName = "ZT0001";
  }
  void Draw(int descriptionPage, int pinPage) {
    ucatalog::DrawCatalogScreen(h.catalog);
    ucatalog::DrawDataPage(h.catalog, static_cast<std::uint8_t>(descriptionPage),
                           static_cast<std::uint8_t>(pinPage));
  }
  std::string Text(int row, int from, int to) const { return GridText(h.Cells(), row, from, to); }
  int Fg(int column, int row) const { return At(h.Cells(), column, row).fg; }
  int Bg(int column, int row) const { return At(h.Cells(), column, row).bg; }
  void DescriptionOf(int lines) {
    for (int i = 1; i <= lines; ++i) {
      h.component->DescriptionLines(static_cast<std::size_t>(i)) = "line " + std::to_string(i);
    }
  }
  void PinsOf(int pins) {
    for (int i = 1; i <= pins; ++i) {
      h.component->PinLines(static_cast<std::size_t>(i)) = "pin " + std::to_string(i);
    }
  }

  testsupport::CatalogHarness h;
};

TEST_F(DataPage, CatalogScreenHasTheFrameTheDividersAndTheirJunctions) {
  Draw(1, 1);
  EXPECT_EQ(Text(1, 1, 40), Padded(" Zelvo v0.2 - electron tube catalog", 40));
  EXPECT_EQ(Text(25, 1, 62), Padded(" F1 help  F2 choice  F3 type  F4 view base  F10 menu", 62));
  EXPECT_EQ(Text(2, 1, 80), " ┌" + Repeat("─", 16) + "┬" + Repeat("─", 59) + "┐ ");
  EXPECT_EQ(Text(3, 1, 2), " │");
  EXPECT_EQ(Text(3, 19, 19), "│");
  EXPECT_EQ(Text(3, 79, 80), "│ ");
  EXPECT_EQ(Text(4, 1, 80),
            " ├" + Repeat("─", 16) + "┴" + Repeat("─", 30) + "┬" + Repeat("─", 28) + "┤ ");
  EXPECT_EQ(Text(5, 50, 50), "│");
  EXPECT_EQ(Text(6, 50, 80), "├" + Repeat("─", 28) + "┤ ");
  for (int row = 7; row <= 23; ++row) {
    EXPECT_EQ(Text(row, 1, 2), " │") << row;
    EXPECT_EQ(Text(row, 50, 50), "│") << row;
    EXPECT_EQ(Text(row, 79, 80), "│ ") << row;
  }
  EXPECT_EQ(Text(24, 1, 3), " └─");
  EXPECT_EQ(Text(24, 49, 51), "─┴─");
  EXPECT_EQ(Text(24, 78, 80), "─┘ ");
  for (const auto& [column, row] :
       {std::pair{1, 2}, {19, 2}, {50, 4}, {50, 24}, {79, 6}, {80, 24}}) {
    EXPECT_EQ(Fg(column, row), h.Colour(ColourRole::DesktopText)) << column << "," << row;
    EXPECT_EQ(Bg(column, row), h.Colour(ColourRole::DesktopBack) % 8) << column << "," << row;
  }
}

TEST_F(DataPage, FieldsStandInTheirPlacesAndLongTextStopsAtTheDivider) {
  h.component->TypeName = "ABCDEFGHIJKLMNOP";
  h.component->FunctionText = std::string(60, 'f') + "tail";
  h.component->BaseType = "Side contact P8";
  h.component->DescriptionLines(1) = std::string(44, 'd');
  h.component->PinLines(1) = std::string(23, 'p');
  Draw(1, 1);
  EXPECT_EQ(Text(3, 3, 20), " ABCDEFGHIJKLM  │ ");
  EXPECT_EQ(Text(3, 21, 80), std::string(57, 'f') + " │ ");
  EXPECT_EQ(Text(5, 51, 80), " Side contact P8" + std::string(12, ' ') + "│ ");
  EXPECT_EQ(Text(5, 3, 50), " " + std::string(44, 'd') + "  │");
  EXPECT_EQ(Text(7, 51, 80), "  1: " + std::string(23, 'p') + "│ ");
  EXPECT_EQ(Fg(4, 3), h.Colour(ColourRole::DesktopText));
  EXPECT_EQ(Bg(52, 7), h.Colour(ColourRole::DesktopBack) % 8);
}

TEST_F(DataPage, DescriptionPagesShowNineteenLinesEach) {
  DescriptionOf(90);
  h.pages.DescriptionPageCount = 5;
  struct Case {
    int page;
    int firstLine;
    int lastLine;  // rows after it are empty
  };
  for (const Case c : {Case{1, 1, 19}, Case{2, 20, 38}, Case{3, 39, 57}, Case{5, 77, 90}}) {
    Draw(c.page, 1);
    for (int row = 5; row <= 23; ++row) {
      const int line = c.firstLine + row - 5;
      const std::string expected = line <= c.lastLine ? "line " + std::to_string(line) : "";
      EXPECT_EQ(Text(row, 4, 48), Padded(expected, 45)) << "page " << c.page << ", row " << row;
    }
  }
}

TEST_F(DataPage, AFortyLineDescriptionEndsOnPageThree) {
  DescriptionOf(40);
  h.pages.DescriptionPageCount = 3;
  Draw(3, 1);
  EXPECT_EQ(Text(5, 4, 48), Padded("line 39", 45));
  EXPECT_EQ(Text(6, 4, 48), Padded("line 40", 45));
  for (int row = 7; row <= 23; ++row) EXPECT_EQ(Text(row, 4, 48), std::string(45, ' '));
}

TEST_F(DataPage, PinLinesAreNumberedAndEmptyOnesLeaveABlankRow) {
  PinsOf(12);
  h.component->PinLines(3).Clear();
  Draw(1, 1);
  EXPECT_EQ(Text(7, 52, 78), Padded(" 1: pin 1", 27));
  EXPECT_EQ(Text(8, 52, 78), Padded(" 2: pin 2", 27));
  EXPECT_EQ(Text(9, 52, 78), std::string(27, ' '));
  EXPECT_EQ(Text(10, 52, 78), Padded(" 4: pin 4", 27));
  EXPECT_EQ(Text(18, 52, 78), Padded("12: pin 12", 27));
  EXPECT_EQ(Text(19, 52, 78), std::string(27, ' '));
}

TEST_F(DataPage, PinPagesShowSeventeenPinsEach) {
  PinsOf(48);
  h.pages.PinPageCount = 3;
  Draw(1, 2);
  EXPECT_EQ(Text(7, 52, 78), Padded("18: pin 18", 27));
  EXPECT_EQ(Text(23, 52, 78), Padded("34: pin 34", 27));
  Draw(1, 3);
  EXPECT_EQ(Text(7, 52, 78), Padded("35: pin 35", 27));
  EXPECT_EQ(Text(20, 52, 78), Padded("48: pin 48", 27));
  for (int row = 21; row <= 23; ++row) EXPECT_EQ(Text(row, 52, 78), std::string(27, ' '));
}

TEST_F(DataPage, IndicatorsShowPagesAndDimTheArrowsThatLeadNowhere) {
  struct Case {
    int descriptionPage, descriptionCount, pinPage, pinCount;
    std::string description, pins;
    bool dimLeft, dimRight, dimPinLeft, dimPinRight;
  };
  const std::vector<Case> cases = {
      {1, 1, 2, 3, "[1/1]", "[2/3]", true, true, false, false},
      {2, 5, 1, 3, "[2/5]", "[1/3]", false, false, true, false},
      {5, 5, 3, 3, "[5/5]", "[3/3]", false, true, false, true},
      {3, 1, 1, 1, "[3/1]", "[1/1]", false, false, true, true},
  };
  for (const Case& c : cases) {
    h.pages.DescriptionPageCount = static_cast<std::uint8_t>(c.descriptionCount);
    h.pages.PinPageCount = static_cast<std::uint8_t>(c.pinCount);
    Draw(c.descriptionPage, c.pinPage);
    EXPECT_EQ(Text(24, 3, 15), "─[ < ]-[ > ]─");
    EXPECT_EQ(Text(24, 51, 63), "─[ < ]-[ > ]─");
    EXPECT_EQ(Text(24, 43, 49), "─" + c.description + "─");
    EXPECT_EQ(Text(24, 72, 78), "─" + c.pins + "─");
    const int normal = h.Colour(ColourRole::DesktopText);
    const int dim = ucatalog::DimColour(normal);
    EXPECT_EQ(Fg(6, 24), c.dimLeft ? dim : normal) << c.description;
    EXPECT_EQ(Fg(12, 24), c.dimRight ? dim : normal) << c.description;
    EXPECT_EQ(Fg(54, 24), c.dimPinLeft ? dim : normal) << c.pins;
    EXPECT_EQ(Fg(60, 24), c.dimPinRight ? dim : normal) << c.pins;
    EXPECT_EQ(Fg(5, 24), normal);
    EXPECT_EQ(Fg(44, 24), normal);
  }
}

TEST_F(DataPage, APageBeyondTheRecordShowsAnEmptyField) {
  DescriptionOf(5);
  h.pages.DescriptionPageCount = 1;
  Draw(3, 1);
  for (int row = 5; row <= 23; ++row) EXPECT_EQ(Text(row, 4, 48), std::string(45, ' ')) << row;
  EXPECT_EQ(Text(24, 44, 48), "[3/1]");
}

TEST_F(DataPage, NothingLoadedYetShowsBlankFieldsAndOneOfNoPages) {
  *h.component = ucatalog::CurrentComponent{};
  h.pages = {1, 0, 1, 0};
  Draw(1, 1);
  EXPECT_EQ(Text(3, 4, 16), std::string(13, ' '));
  EXPECT_EQ(Text(3, 21, 77), std::string(57, ' '));
  EXPECT_EQ(Text(5, 52, 77), std::string(26, ' '));
  EXPECT_EQ(Text(24, 44, 48), "[1/0]");
  EXPECT_EQ(Text(24, 73, 77), "[1/0]");
}

TEST_F(DataPage, ARepaintLeavesNothingOfTheRecordShownBefore) {
  h.component->FunctionText = std::string(64, 'x');
  DescriptionOf(19);
  PinsOf(17);
  Draw(1, 1);
  *h.component = ucatalog::CurrentComponent{};
  h.component->TypeName = "ZT2";
  ucatalog::DrawDataPage(h.catalog, 1, 1);
  EXPECT_EQ(Text(3, 4, 16), Padded("ZT2", 13));
  EXPECT_EQ(Text(3, 21, 77), std::string(57, ' '));
  for (int row = 5; row <= 23; ++row) EXPECT_EQ(Text(row, 4, 48), std::string(45, ' '));
  for (int row = 7; row <= 23; ++row) EXPECT_EQ(Text(row, 52, 78), std::string(27, ' '));
}

TEST(DimColour, DropsTheBrightnessOrTurnsDarkGray) {
  struct Case {
    int text, dim;
  };
  for (const Case c : {Case{15, 7}, Case{14, 6}, Case{9, 1}, Case{8, 0}, Case{7, 8}, Case{0, 8}}) {
    EXPECT_EQ(ucatalog::DimColour(c.text), c.dim) << c.text;
  }
}

TEST(TitleLine, IsTheProgramNameAndTheCatalogDescriptionCutTo78) {
  text::MessageTables messages;
  EXPECT_EQ(ucatalog::BuildTitleLine(messages), "Zelvo v0.2 - electron tube catalog");
}

}  // namespace
