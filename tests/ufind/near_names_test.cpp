#include "ufind/near_names.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ucatalog/catalog_names.h"
#include "ucatalog/catalog_records.h"
#include "usubst/substitution_table.h"

namespace {

using Names = std::vector<std::string>;

class NearNamesTest : public ::testing::Test {
 protected:
  void Catalog(const Names& names) {
    std::size_t slot = 0;
    for (const std::string& name : names) typeList->TypeNames(++slot) = name;
  }
  void Pairs(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::size_t entry = 0;
    for (const auto& [designation, substitute] : pairs) {
      ++entry;
      (*substitutions)(entry).Designation = designation;
      (*substitutions)(entry).Substitute = substitute;
    }
  }
  Names Near(const std::string& typed, std::size_t limit = ucatalog::kTypeSlots) {
    return ucatalog::NearNames(*typeList, *substitutions, typed, limit);
  }

  std::unique_ptr<ucatalog::TypeList> typeList = std::make_unique<ucatalog::TypeList>();
  std::unique_ptr<usubst::SubstitutionTable> substitutions =
      std::make_unique<usubst::SubstitutionTable>();
};

TEST_F(NearNamesTest, GroupsComeInOrderEachNameOnce) {
  // One name for each group, the list in no useful order: 6L6GTB begins with the typed text,
  // 6L6 and 6L6G are the same type without the GT suffix, KT66 is a substitute, JAN6L6GT
  // contains the typed text. 7581A is a substitute the catalog does not hold; the pair naming
  // 6L6 gives nothing new.
  Catalog({"JAN6L6GT", "EL34", "KT66", "6L6G", "6L6GTB", "6V6GT", "6L6", "6L6"});
  Pairs({{"6L6G", "EL34"}, {"6L6GT", "7581A"}, {"6L6GT", "KT66"}, {"6L6GT", "6L6"}});
  EXPECT_EQ(Near("6L6GT"), (Names{"6L6GTB", "6L6", "6L6G", "KT66", "JAN6L6GT"}));
}

TEST_F(NearNamesTest, CandidatesOfTypicalMisses) {
  Catalog({"ECC88", "ECC801S", "ECC81", "ECC83", "ECC82", "PCC88", "6V6", "6V6GTA", "6V6G", "5U4G",
           "5U4GB", "12AX7", "EL84", "ECC83", "6SN7GTB", "E88CC", "OA2", "KT88", "6L6GC"});
  Pairs({{"6BQ5", "EL84"}, {"6BQ5", "7189"}, {"12AX7A", "ECC83"}, {"0A2", "OA2"}});
  struct Case {
    const char* typed;
    Names expected;
  };
  const Case cases[] = {
      // Names that begin with the text, shorter first, then in character order.
      {"ECC8", {"ECC81", "ECC82", "ECC83", "ECC88", "ECC801S"}},
      {"ecc8", {"ECC81", "ECC82", "ECC83", "ECC88", "ECC801S"}},
      // With and without the envelope and version suffixes.
      {"6V6GT", {"6V6GTA", "6V6", "6V6G"}},
      {"5U4", {"5U4G", "5U4GB"}},
      {"5U4GB", {"5U4G"}},
      {"12AX7A", {"12AX7", "ECC83"}},
      {"6SN7", {"6SN7GTB"}},
      {"6SN7GT", {"6SN7GTB"}},
      // Written with a hyphen, as in many data books and circuit diagrams.
      {"KT-88", {"KT88"}},
      {"el-84", {"EL84"}},
      {"6L6-GC", {"6L6GC"}},
      {"6V6-GT", {"6V6GTA", "6V6", "6V6G"}},
      {"KT-8", {"KT88"}},
      // Blanks do not count either, nor a zero written for the O of a regulator.
      {"ECC 8", {"ECC81", "ECC82", "ECC83", "ECC88", "ECC801S"}},
      {"0A", {"OA2"}},
      // Substitutes from the table that the catalog holds.
      {"6BQ5", {"EL84"}},
      {"0A2", {"OA2"}},
      // Names that contain the text come last; E88CC keeps its CC.
      {"CC88", {"ECC88", "PCC88"}},
      {"88CC", {"E88CC"}},
      {"E88", {"E88CC"}},
      // Nothing near.
      {"XYZ", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Near(c.typed), c.expected) << c.typed;
}

TEST_F(NearNamesTest, TheTypedNameItselfIsNoCandidate) {
  Catalog({"ECC83", "ECC83S", "ECC83"});
  EXPECT_EQ(Near("ECC83"), (Names{"ECC83S"}));
  EXPECT_EQ(Near("ecc83"), (Names{"ECC83S"}));
}

TEST_F(NearNamesTest, ANameInOtherLetterCaseIsNearTheTypedOne) {
  // The exact search compares case-sensitively, so a catalog spelling in lower case is what
  // the user needs to be offered.
  Catalog({"6v6", "6V6gt"});
  EXPECT_EQ(Near("6V6"), (Names{"6v6", "6V6gt"}));
}

TEST_F(NearNamesTest, StopsAtTheLimit) {
  Catalog({"ECC81", "ECC82", "ECC83", "PCC84"});
  Pairs({{"ECC8", "PCC84"}});
  EXPECT_EQ(Near("ECC8", 2), (Names{"ECC81", "ECC82"}));
  EXPECT_EQ(Near("ECC8", 4), (Names{"ECC81", "ECC82", "ECC83", "PCC84"}));
  EXPECT_EQ(Near("ECC8", 0), Names{});
}

TEST_F(NearNamesTest, AFullTypeListGivesAFullList) {
  for (std::size_t slot = 1; slot <= ucatalog::kTypeSlots; ++slot) {
    typeList->TypeNames(slot) = "ZT" + std::to_string(slot);
  }
  const Names near = Near("ZT");
  ASSERT_EQ(near.size(), ucatalog::kTypeSlots);
  EXPECT_EQ(near.front(), "ZT1");
  EXPECT_EQ(near[9], "ZT10");
  EXPECT_EQ(near.back(), "ZT6000");
}

TEST(TypeStemTest, SuffixesAfterTheLastDigit) {
  struct Case {
    const char* name;
    const char* stem;
  };
  const Case cases[] = {
      {"6V6", "6V6"},       {"6V6G", "6V6"},      {"6V6GT", "6V6"},
      {"6V6GTA", "6V6"},    {"5U4GB", "5U4"},     {"12AX7A", "12AX7"},
      {"12AT7WA", "12AT7"}, {"6L6GC", "6L6"},     {"5Y3WGT", "5Y3"},
      {"6SN7GT/G", "6SN7"}, {"6sn7gtb", "6sn7"},  {"EL84", "EL84"},
      {"E88CC", "E88CC"},   {"ECC83S", "ECC83S"}, {"OA2", "OA2"},
      {"EZ80", "EZ80"},     {"ABC", "ABC"},       {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ufind::TypeStem(c.name), c.stem) << c.name;
}

}  // namespace
