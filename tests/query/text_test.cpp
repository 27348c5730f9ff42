// Text between the catalog and the outside: arguments decoded in the locale's character set,
// turned into code page 437, compared without regard to letter case, and catalog text printed
// as UTF-8 without control bytes.
#include "query/text.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

class QueryText : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  }
  void TearDown() override { std::setlocale(LC_CTYPE, previous_.c_str()); }

 private:
  std::string previous_;
};

TEST_F(QueryText, ArgumentsAreDecodedInTheLocalesCharacterSet) {
  EXPECT_EQ(query::DecodeArgument("EL84"), std::u32string(U"EL84"));
  EXPECT_EQ(query::DecodeArgument("gr\xC3\xB6\xC3\x9F"), std::u32string(U"gr\u00F6\u00DF"));
  EXPECT_EQ(query::DecodeArgument(""), std::u32string());
  // A byte that is not UTF-8, and a sequence cut short.
  EXPECT_EQ(query::DecodeArgument("\xFF"), std::nullopt);
  EXPECT_EQ(query::DecodeArgument("a\xC3"), std::nullopt);
}

TEST_F(QueryText, CodePage437HasAFormForItsOwnCharactersOnly) {
  EXPECT_EQ(query::ToCp437(U"gr\u00F6\u00DFer \u00B5A"), std::string("gr\x94\xE1"
                                                                     "er \xE6"
                                                                     "A"));
  EXPECT_EQ(query::ToCp437(U"\u0416"), std::nullopt);  // Cyrillic Zhe
  EXPECT_EQ(query::ToCp437(U"a\tb"), std::nullopt);    // no control characters
}

TEST_F(QueryText, FoldingIgnoresTheCaseOfAsciiAndAccentedLetters) {
  EXPECT_EQ(query::Folded(U"ECC83 Triode"), U"ecc83 triode");
  EXPECT_EQ(query::Folded(U"\u00D6L \u00C4"), U"\u00F6l \u00E4");
  EXPECT_EQ(query::FoldedCp437("\x99L \x8E"), query::Folded(U"\u00F6l \u00E4"));
  EXPECT_TRUE(query::EqualsFolded("\x99L84", U"\u00F6l84"));
  EXPECT_FALSE(query::EqualsFolded("\x99L84", U"\u00F6l8"));
  EXPECT_FALSE(query::EqualsFolded("EL84", U"el85"));
  // The multiplication sign sits among the capitals but is no letter.
  EXPECT_EQ(query::Folded(U"\u00D7"), U"\u00D7");
}

TEST_F(QueryText, CatalogTextBecomesUtf8WithoutControlBytes) {
  EXPECT_EQ(query::ToUtf8("R\x94hre \xE6"
                          "A\x1B[2J\x07"),
            "R\xC3\xB6hre \xC2\xB5"
            "A[2J");
  EXPECT_EQ(query::ToUtf8("a\r\nb\r\n"), "a\nb\n");
  EXPECT_EQ(query::TabField("a\tb"), "a b");
  EXPECT_EQ(query::ToUtf8(std::vector<std::string_view>{"\x94", "", "x"}),
            (std::vector<std::string>{"\xC3\xB6", "", "x"}));
}

}  // namespace

namespace {

TEST(QueryTextKeys, FoldedBytesFindTheFoldedTextWhereItsCharactersDo) {
  // Every byte sought in a text holding every byte: the keys find it exactly where the folded
  // characters do.
  std::string every;
  for (int b = 1; b < 256; ++b) every += static_cast<char>(b);
  const std::u32string foldedEvery = query::FoldedCp437(every);
  std::string key;
  query::FoldedCp437KeyInto(every, key);
  for (int b = 1; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    for (const std::u32string& wanted :
         {query::FoldedCp437(one), query::FoldedCp437("x" + one), query::FoldedCp437(one + "!")}) {
      const std::optional<std::string> wantedKey = query::FoldedCp437Key(wanted);
      ASSERT_TRUE(wantedKey) << b;
      EXPECT_EQ(key.find(*wantedKey), foldedEvery.find(wanted)) << b;
    }
  }
  // Ä and ä, É and é are one; a character no byte folds to is found nowhere.
  std::string upper, lower;
  query::FoldedCp437KeyInto("\x8E\x90", upper);
  query::FoldedCp437KeyInto("\x84\x82", lower);
  EXPECT_EQ(upper, lower);
  EXPECT_EQ(query::FoldedCp437Key(U"a\u4E00"), std::nullopt);
  EXPECT_EQ(query::FoldedCp437Key(U""), std::string());
}

}  // namespace
