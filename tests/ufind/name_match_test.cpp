// The name matcher on plain names and pairs: which markings are the same type, how a marking
// with two names is split, and what the whole search of a typed name gives.
#include "ufind/name_match.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using ufind::NameSearch;
using ufind::SubstitutionPair;
using Views = std::vector<std::string_view>;
using Pairs = std::vector<SubstitutionPair>;

TEST(NameKeyTest, CaseBlanksHyphensAndTheZeroOfTheRegulatorsDoNotCount) {
  struct Case {
    const char* name;
    const char* key;
  };
  const Case cases[] = {
      {"VT-231", "VT231"}, {"vt231", "VT231"},    {"EL 84", "EL84"},  {"el\t84", "EL84"},
      {"6L6-GC", "6L6GC"}, {"KT-88", "KT88"},     {"0A2", "OA2"},     {"0a2", "OA2"},
      {"OA2", "OA2"},      {"0-B2", "OB2"},       {"01A", "01A"},     {"10", "10"},
      {"0", "0"},          {"E80CC", "E80CC"},    {"ECC83/", "ECC83/"}, {" - ", ""},
      {"", ""},            {"\x94x", "\x94X"},
  };
  for (const Case& c : cases) EXPECT_EQ(ufind::NameKey(c.name), c.key) << c.name;
  EXPECT_TRUE(ufind::SameType("6sn7-gt", "6SN7GT"));
  EXPECT_FALSE(ufind::SameType("6SN7", "6SN7GT"));
  EXPECT_FALSE(ufind::SameType("A02", "AO2"));  // only a leading zero is an O
}

TEST(NameKeyTest, TheBufferFormGivesTheSameKeyAndReusesTheBuffer) {
  std::string buffer = "left over";
  EXPECT_EQ(ufind::NameKey("kt-88", buffer), "KT88");
  EXPECT_EQ(buffer, "KT88");
  EXPECT_EQ(ufind::NameKey("0c3", buffer), "OC3");
}

TEST(MarkingsTest, TwoNamesOfOneTube) {
  struct Case {
    const char* text;
    Views pieces;
  };
  const std::vector<Case> cases = {
      {"ECC83/12AX7", {"ECC83", "12AX7"}},
      {"EL84 6BQ5", {"EL84", "6BQ5"}},
      {"EL84,6BQ5", {"EL84", "6BQ5"}},
      {"EL84, 6BQ5", {"EL84", "6BQ5"}},
      // With a slash or comma, blanks stay inside the names.
      {"EL 84/6BQ5", {"EL 84", "6BQ5"}},
      {" ECC83 / 12AX7 / 7025 ", {"ECC83", "12AX7", "7025"}},
      {"ECC83//", {"ECC83"}},
      {"EL84", {"EL84"}},
      {"EL 84", {"EL", "84"}},
      {"  ", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ufind::Markings(c.text), c.pieces) << c.text;
}

TEST(SameTypeNamesTest, EqualKeysInListOrderAndAnExactNameAlone) {
  const Views names = {"KT88", "EL84", "KT-88", "", "KT88", "kt88", "6L6GC", "OA2"};
  struct Case {
    const char* typed;
    Views same;
  };
  const std::vector<Case> cases = {
      {"KT 88", {"KT88", "KT-88", "kt88"}},  // every spelling, each once
      {"KT88", {"KT88"}},                    // the one written as typed
      {"Kt-88", {"KT-88"}},                  // the same apart from letter case
      {"6l6-gc", {"6L6GC"}},
      {"0A2", {"OA2"}},
      {"6L6", {}},  // another version is no same type
      {"-", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ufind::SameTypeNames(names, c.typed), c.same) << c.typed;
}

TEST(PairsTest, ByDesignationOrOnEitherSideInTableOrder) {
  const Pairs pairs = {{"VT-231", "6SN7GT"}, {"ECC83", "12AX7"}, {"CV4004", "ECC83"},
                       {"", "ECC83"},        {"EF89", "6DA6"},   {"VT231", "6SN7"}};
  EXPECT_EQ(ufind::PairsOfDesignation(pairs, "vt231"),
            (Pairs{{"VT-231", "6SN7GT"}, {"VT231", "6SN7"}}));
  EXPECT_EQ(ufind::PairsOfDesignation(pairs, "ECC 83"), (Pairs{{"ECC83", "12AX7"}}));
  EXPECT_EQ(ufind::PairsNaming(pairs, "ecc-83"),
            (Pairs{{"ECC83", "12AX7"}, {"CV4004", "ECC83"}}));
  EXPECT_EQ(ufind::PairsNaming(pairs, "6da6"), (Pairs{{"EF89", "6DA6"}}));
  EXPECT_EQ(ufind::PairsNaming(pairs, ""), Pairs{});
  EXPECT_EQ(ufind::PairsNaming(pairs, "6SN"), Pairs{});
}

TEST(SearchNameTest, RecordThenTableThenNearNames) {
  const Views names = {"6L6",  "6L6G", "6L6GA", "6L6GB", "6L6GC", "KT88",
                       "OA2",  "EL84", "6SN7GT", "X-1",  "X1"};
  const Pairs pairs = {{"VT-231", "6SN7GT"}, {"EF89", "6DA6"}, {"0A2", "OA2"},
                       {"6BQ5", "EL84"},     {"EL84", "6BQ5"}};
  struct Case {
    const char* typed;
    NameSearch::Result result;
    std::string name;
    std::vector<std::string> candidates;
    Pairs pairs;
  };
  using R = NameSearch::Result;
  const std::vector<Case> cases = {
      {"6L6-GC", R::kRecord, "6L6GC", {}, {}},
      {"KT-88", R::kRecord, "KT88", {}, {}},
      {"0A2", R::kRecord, "OA2", {}, {}},
      {"el 84", R::kRecord, "EL84", {}, {}},
      // Two spellings of one key: the user picks.
      {"X 1", R::kSeveral, "", {"X-1", "X1"}, {}},
      // Types only the table knows.
      {"VT231", R::kTable, "", {}, {{"VT-231", "6SN7GT"}}},
      {"EF89", R::kTable, "", {}, {{"EF89", "6DA6"}}},
      {"6bq5", R::kTable, "", {}, {{"6BQ5", "EL84"}}},
      // Near names when neither holds the type.
      {"6L6GX1", R::kNothing, "", {}, {}},
      {"6SN7", R::kSeveral, "", {"6SN7GT"}, {}},
      {"QQQ", R::kNothing, "", {}, {}},
      {"", R::kNothing, "", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const NameSearch found = ufind::SearchName(names, pairs, c.typed, 8);
    EXPECT_EQ(found.result, c.result);
    EXPECT_EQ(found.name, c.name);
    EXPECT_EQ(found.candidates, c.candidates);
    EXPECT_EQ(found.pairs, c.pairs);
  }
}

TEST(SearchNameTest, TheLimitCutsTheCandidates) {
  const Views names = {"A-1", "A1", "A 1", "ECC81", "ECC82", "ECC83"};
  EXPECT_EQ(ufind::SearchName(names, {}, "a--1", 2).candidates,
            (std::vector<std::string>{"A-1", "A1"}));
  EXPECT_EQ(ufind::SearchName(names, {}, "ECC8", 2).candidates,
            (std::vector<std::string>{"ECC81", "ECC82"}));
}

}  // namespace
