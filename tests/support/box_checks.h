// Checks shared by the widget tests: the framed, shadowed box every widget draws.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/test_ui.h"

namespace testsupport {

inline std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// The box rectangle in the given colours: blank margins in columns left and right, the frame
// one column in, and the black shadow two columns right and one row below, on a backdrop.
inline void ExpectFramedBox(const TestUi& t, int left, int top, int right, int bottom,
                            ucommon::ColourRole text, ucommon::ColourRole back) {
  const int inner = right - left - 3;  // horizontal lines between the corners
  EXPECT_EQ(t.Text(bottom, left, right), " └" + Repeat("─", inner) + "┘ ");
  for (int row = top + 1; row < bottom; ++row) {
    EXPECT_EQ(t.Text(row, left, left + 1), " │") << "row " << row;
    EXPECT_EQ(t.Text(row, right - 1, right), "│ ") << "row " << row;
  }
  EXPECT_EQ(t.Text(top, left, left + 1), " ┌");
  // Margins and frame take the box background; what lies inside is for each test to check.
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      const bool edge = row == top || row == bottom || column <= left + 1 || column >= right - 1;
      if (edge) {
        ASSERT_EQ(t.Bg(column, row), t.Colour(back) % 8) << column << "," << row;
      }
    }
    EXPECT_EQ(t.Fg(left + 1, row), t.Colour(text)) << "row " << row;
    EXPECT_EQ(t.Fg(right - 1, row), t.Colour(text)) << "row " << row;
  }
  // Shadow: columns right + 1, right + 2 from the second row, and the row below from left + 2.
  for (int row = top + 1; row <= bottom + 1; ++row) {
    EXPECT_EQ(t.Bg(right + 1, row), 0) << "row " << row;
    EXPECT_EQ(t.Bg(right + 2, row), 0) << "row " << row;
  }
  for (int column = left + 2; column <= right + 2; ++column) {
    EXPECT_EQ(t.Bg(column, bottom + 1), 0) << "column " << column;
  }
  // The desktop shows around it.
  const int desktop = t.Colour(ucommon::ColourRole::DesktopText) % 8;
  EXPECT_EQ(t.Bg(right + 1, top), desktop);
  EXPECT_EQ(t.Bg(left + 1, bottom + 1), desktop);
  EXPECT_EQ(t.Bg(right + 3, top + 1), desktop);
  EXPECT_EQ(t.Bg(left, bottom + 2), desktop);
}

}  // namespace testsupport
