/*
 * Checks four string helpers on the awkward inputs: spaces mixed with tabs, a second hash, and
 * text of which nothing remains.
 */
#include "text/text_line.h"

#include <gtest/gtest.h>

namespace {

using text::CutComment;
using text::RemoveBlanks;
using text::StripComment;
using text::TrimLeft;

TEST(TextLine, RemoveBlanksTakesOutSpacesAndTabsEverywhere) {
  EXPECT_EQ(RemoveBlanks(" P V\t= C:\\MY VIEW\\V.EXE \t"), "PV=C:\\MYVIEW\\V.EXE");
  EXPECT_EQ(RemoveBlanks("\t \t"), "");
}

TEST(TextLine, CutCommentKeepsWhatStandsBeforeTheFirstHash) {
  EXPECT_EQ(CutComment("PV=C:\\A#B#C"), "PV=C:\\A");
  EXPECT_EQ(CutComment("no comment "), "no comment ");
  EXPECT_EQ(CutComment("#all"), "");
}

TEST(TextLine, TrimLeftKeepsTrailingBlanks) {
  EXPECT_EQ(TrimLeft("    "), "");
  EXPECT_EQ(TrimLeft(" \t a b "), "a b ");
}

TEST(TextLine, StripCommentEmptiesCommentLinesAndCutsTrailingComments) {
  // Leading blanks go, but the blank before a trailing hash stays: "  a b #c" gives the four
  // characters "a b ".
  EXPECT_EQ(StripComment("   #x"), "");
  EXPECT_EQ(StripComment("  a b #c"), "a b ");
  EXPECT_EQ(StripComment("CPNM ECC83"), "CPNM ECC83");
}

}  // namespace
