#include "usubst/substitution_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/catalog_fixture.h"

namespace {

using testsupport::SubstitutionRecord;

class SubstitutionLoad : public ::testing::Test {
 protected:
  bool Load(const std::string& bytes) {
    install.WriteSubstitutions(bytes);
    return usubst::LoadSubstitutionTable(install.Settings(), *table);
  }
  static std::string Records(std::size_t count) {
    std::string bytes;
    for (std::size_t i = 1; i <= count; ++i) {
      bytes += SubstitutionRecord("T" + std::to_string(i), "S" + std::to_string(i));
    }
    return bytes;
  }

  testsupport::FixtureInstallation install;
  std::unique_ptr<usubst::SubstitutionTable> table = std::make_unique<usubst::SubstitutionTable>();
};

TEST_F(SubstitutionLoad, OneRecordFillsEntryOne) {
  ASSERT_TRUE(Load(SubstitutionRecord("ECC83", "12AX7")));
  EXPECT_EQ((*table)(1).Designation, "ECC83");
  EXPECT_EQ((*table)(1).Substitute, "12AX7");
  EXPECT_TRUE((*table)(2).Designation.Empty());
  EXPECT_TRUE((*table)(5000).Substitute.Empty());
}

TEST_F(SubstitutionLoad, FillsAtMost5000EntriesAndIgnoresFurtherRecords) {
  for (const std::size_t count : {std::size_t{5000}, std::size_t{5001}, std::size_t{5300}}) {
    table = std::make_unique<usubst::SubstitutionTable>();
    ASSERT_TRUE(Load(Records(count))) << count;
    EXPECT_EQ((*table)(1).Designation, "T1") << count;
    EXPECT_EQ((*table)(4999).Substitute, "S4999") << count;
    EXPECT_EQ((*table)(5000).Designation, "T5000") << count;
  }
}

TEST_F(SubstitutionLoad, LengthByteSaysHowManyCharactersCount) {
  std::string zero = SubstitutionRecord("ABC", "DEF");
  zero[0] = 0;  // the designation's characters stay in the field but do not count
  std::string record = SubstitutionRecord("ABCDEFGHIJKLMNOPQRST", "X");
  std::string garbage = SubstitutionRecord("EL84", "6BQ5");
  garbage.replace(5, 4, "!!!!");  // bytes beyond the length are ignored
  ASSERT_TRUE(Load(zero + record + garbage));
  EXPECT_TRUE((*table)(1).Designation.Empty());
  EXPECT_EQ((*table)(1).Substitute, "DEF");
  EXPECT_EQ(static_cast<unsigned char>(record[0]), 20);
  EXPECT_EQ((*table)(2).Designation, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ((*table)(3).Designation, "EL84");
}

TEST_F(SubstitutionLoad, BytesAreTakenAsTheyAre) {
  ASSERT_TRUE(
      Load(SubstitutionRecord("\x8e"
                              "A1\x01",
                              "b c")));
  EXPECT_EQ((*table)(1).Designation,
            "\x8e"
            "A1\x01");
  EXPECT_EQ((*table)(1).Substitute, "b c");
}

TEST_F(SubstitutionLoad, RepeatedDesignationsAreKeptInFileOrder) {
  ASSERT_TRUE(Load(SubstitutionRecord("EL84", "6BQ5") + SubstitutionRecord("EL84", "6P14P")));
  EXPECT_EQ((*table)(1).Substitute, "6BQ5");
  EXPECT_EQ((*table)(2).Substitute, "6P14P");
}

TEST_F(SubstitutionLoad, EmptyFileLoadsNothingAndATrailingPieceIsIgnored) {
  (*table)(2).Designation = "left alone";
  ASSERT_TRUE(Load(""));
  EXPECT_TRUE((*table)(1).Designation.Empty());
  ASSERT_TRUE(Load(SubstitutionRecord("EF86", "6267") + std::string("\x04"
                                                                    "EL34",
                                                                    5)));
  EXPECT_EQ((*table)(1).Designation, "EF86");
  EXPECT_EQ((*table)(2).Designation, "left alone");
}

TEST_F(SubstitutionLoad, MissingFileOrDirectoryFailsAndLeavesTheTable) {
  (*table)(1).Designation = "before";
  EXPECT_FALSE(usubst::LoadSubstitutionTable(install.Settings(), *table));
  install.WriteLibraryFile("subst.dat/inside", "x");  // a directory by that name
  EXPECT_FALSE(usubst::LoadSubstitutionTable(install.Settings(), *table));
  EXPECT_EQ((*table)(1).Designation, "before");
}

TEST_F(SubstitutionLoad, FileNameIsFoundWithoutRegardToCase) {
  install.WriteLibraryFile("SUBST.DAT", SubstitutionRecord("6V6", "6V6GT"));
  ASSERT_TRUE(usubst::LoadSubstitutionTable(install.Settings(), *table));
  EXPECT_EQ((*table)(1).Substitute, "6V6GT");
}

}  // namespace
