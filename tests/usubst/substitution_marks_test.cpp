/*
 * Checks how a side file gives the pairs of a substitution table a kind and a note. The fixture
 * writes and loads a table of three records before each test that uses it, and its Load helper
 * then writes a side file and reads it against that table. Those tests look marks up by record
 * number, counted from 1, or by the two names of a pair. The last two tests need no files: one
 * writes a line and reads it back, the other sorts record numbers by their marks.
 */
#include "usubst/substitution_marks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/catalog_fixture.h"

namespace {

using testsupport::SubstitutionRecord;
using usubst::PairKind;

class SubstitutionMarksLoad : public ::testing::Test {
 protected:
  // A constructor cannot use the ASSERT macros, which return from the function they stand in, so a
  // table that fails to load is recorded as a failure and the test body still runs.
  SubstitutionMarksLoad() {
    install.WriteSubstitutions(SubstitutionRecord("ECC83", "12AX7") +
                               SubstitutionRecord("12AX7A", "ECC83") +
                               SubstitutionRecord("EL34", "KT77"));
    EXPECT_TRUE(usubst::LoadSubstitutionTable(install.Settings(), *table));
  }
  // Loads into the same marks object each time, so a test that calls it twice also shows whether
  // marks of the earlier side file remain.
  bool Load(const std::string& sideFile) {
    install.WriteLibraryFile("subst_notes.txt", sideFile);
    return usubst::LoadSubstitutionMarks(install.Settings(), *table, *marks);
  }

  testsupport::FixtureInstallation install;
  std::unique_ptr<usubst::SubstitutionTable> table = std::make_unique<usubst::SubstitutionTable>();
  std::unique_ptr<usubst::SubstitutionMarks> marks = std::make_unique<usubst::SubstitutionMarks>();
};

TEST_F(SubstitutionMarksLoad, EachLineMarksTheRecordOfItsNumber) {
  // The first line ends in a tab, so its fourth field is present but empty. The second ends in CR
  // LF, and its note must come back without the CR.
  ASSERT_TRUE(Load("ECC83\t12AX7\tdirect\t\n"
                   "12AX7A\tECC83\tnear\tno controlled warm-up\r\n"
                   "EL34\tKT77\tnear\trebias\n"));
  EXPECT_EQ(marks->Of(1).kind, PairKind::Direct);
  EXPECT_EQ(marks->Of(1).note, "");
  EXPECT_EQ(marks->Of(2).kind, PairKind::Near);
  EXPECT_EQ(marks->Of(2).note, "no controlled warm-up");
  EXPECT_EQ(marks->Of(3).note, "rebias");
  // The table has three records, so 4 lies past its end and must read as unmarked.
  EXPECT_EQ(marks->Of(4).kind, PairKind::Unmarked);
  const usubst::PairMark byName = usubst::MarkOfPair(*table, *marks, "EL34", "KT77");
  EXPECT_EQ(byName.kind, PairKind::Near);
  EXPECT_EQ(byName.note, "rebias");
  // A pair has a direction: EL34 to KT77 is in the table, the reverse is not.
  EXPECT_EQ(usubst::MarkOfPair(*table, *marks, "KT77", "EL34").kind, PairKind::Unmarked);
}

// A line that does not belong to its record, or is not a line of the side file, marks nothing;
// the lines after it still count.
TEST_F(SubstitutionMarksLoad, ALineThatDoesNotFitItsRecordMarksNothing) {
  struct Case {
    const char* name;
    std::string secondLine;
  };
  const std::vector<Case> cases = {
      {"other designation", "12AX7\tECC83\tnear\tx"},
      {"other substitute", "12AX7A\tECC81\tnear\tx"},
      {"unknown word", "12AX7A\tECC83\tclose\tx"},
      {"three fields", "12AX7A\tECC83\tnear"},
      {"five fields", "12AX7A\tECC83\tnear\tx\ty"},
      {"a note too long", "12AX7A\tECC83\tnear\t" + std::string(401, 'n')},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Load("ECC83\t12AX7\tdirect\t\n" + c.secondLine + "\nEL34\tKT77\tnear\trebias\n"));
    EXPECT_EQ(marks->Of(1).kind, PairKind::Direct);
    EXPECT_EQ(marks->Of(2).kind, PairKind::Unmarked);
    EXPECT_EQ(marks->Of(3).kind, PairKind::Near);
  }
  ASSERT_TRUE(Load("12AX7A\tECC83\tnear\t" + std::string(400, 'n') + "\n"));
  EXPECT_EQ(marks->Of(1).kind, PairKind::Unmarked);  // line 1 names record 2's pair
}

TEST_F(SubstitutionMarksLoad, WithoutTheSideFileEveryPairIsUnmarked) {
  ASSERT_TRUE(Load("ECC83\t12AX7\tdirect\t\n"));
  // The write returns the path, which is what remove needs. The load before it marked record 1
  // direct, so finding it unmarked afterwards shows that a failed load drops old marks.
  std::filesystem::remove(install.WriteLibraryFile("subst_notes.txt", ""));
  EXPECT_FALSE(usubst::LoadSubstitutionMarks(install.Settings(), *table, *marks));
  EXPECT_EQ(marks->Of(1).kind, PairKind::Unmarked);
}

TEST(SubstitutionMarks, ALineComesBackAsItWasWritten) {
  const std::string line =
      usubst::FormatMarkLine("12AX7A", "ECC83", PairKind::Near, "one\ttwo\r\nthree");
  // Tab, CR and LF each become one blank, so the CR LF pair leaves two and the line keeps its four
  // fields.
  EXPECT_EQ(line, "12AX7A\tECC83\tnear\tone two  three");
  const std::optional<usubst::MarkLine> read = usubst::ReadMarkLine(line);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->designation, "12AX7A");
  EXPECT_EQ(read->substitute, "ECC83");
  EXPECT_EQ(read->kind, PairKind::Near);
  EXPECT_EQ(read->note, "one two  three");
  EXPECT_EQ(usubst::MarksPathBeside("lib/subst.dat"), "lib/subst_notes.txt");
  // The dot here belongs to the directory name, so no extension is cut and the suffix goes after
  // "table".
  EXPECT_EQ(usubst::MarksPathBeside("a.dat.d/table"), "a.dat.d/table_notes.txt");
}

TEST(SubstitutionMarks, DirectFirstThenUnmarkedThenNearEachInTableOrder) {
  usubst::SubstitutionMarks marks;
  marks.Set(1, PairKind::Near, "");
  marks.Set(2, PairKind::Direct, "");
  marks.Set(4, PairKind::Near, "");
  marks.Set(5, PairKind::Direct, "");
  // Records 3 and 6 have no mark, so they go between the direct 2 and 5 and the near 1 and 4.
  std::vector<std::size_t> entries = {1, 2, 3, 4, 5, 6};
  usubst::PutDirectFirst(marks, entries);
  EXPECT_EQ(entries, (std::vector<std::size_t>{2, 5, 3, 6, 1, 4}));
}

}  // namespace
