// zelvo-subst, run as the build runs it: the text table compiled to 34-byte records, printed
// back, and every fault of a table reported with its line number.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/catalog_fixture.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "usubst/substitution_marks.h"
#include "usubst/substitution_table.h"

namespace {

using ::testing::HasSubstr;
using testsupport::ProgramResult;
using testsupport::RunProgram;
using testsupport::SubstitutionRecord;

const std::string kTool = ZELVO_SUBST_TOOL;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> DirectoryEntries(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class SubstTool : public ::testing::Test {
 protected:
  ProgramResult Compile(const std::string& table, const std::string& out = "subst.dat") {
    return RunProgram(kTool, {"compile", dir.Write("table.txt", table), dir / out});
  }
  ProgramResult Run(const std::vector<std::string>& arguments) {
    return RunProgram(kTool, arguments);
  }

  testsupport::TempDir dir;
};

TEST_F(SubstTool, WritesOneZeroPaddedRecordPerPairInCodePage437) {
  const ProgramResult result = Compile(
      "# a comment line\n"
      "\n"
      "ECC83  12AX7   # a comment after the pair\n"
      "\tCV4004\tE83CC\r\n"
      "RÖHRE-1234567890 X\n");  // 16 characters once Ö is the single byte 0x99
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(dir.Read("subst.dat"), SubstitutionRecord("ECC83", "12AX7") +
                                       SubstitutionRecord("CV4004", "E83CC") +
                                       SubstitutionRecord("R\x99HRE-1234567890", "X"));
  const std::string bytes = dir.Read("subst.dat");
  ASSERT_EQ(bytes.size(), 3 * 34u);
  EXPECT_EQ(bytes.substr(0, 17), std::string("\x05"
                                             "ECC83") +
                                     std::string(11, '\0'));
  EXPECT_EQ(bytes.substr(17, 17), std::string("\x05"
                                              "12AX7") +
                                      std::string(11, '\0'));
}

TEST_F(SubstTool, WhatItWritesIsWhatTheProgramLoads) {
  std::string table;
  for (int i = 1; i <= 300; ++i) {
    table += "CV" + std::to_string(i) + " E" + std::to_string(i) + "CC\n";
  }
  ASSERT_EQ(Compile(table).exitCode, 0);
  testsupport::FixtureInstallation install;
  install.WriteSubstitutions(dir.Read("subst.dat"));
  auto loaded = std::make_unique<usubst::SubstitutionTable>();
  ASSERT_TRUE(usubst::LoadSubstitutionTable(install.Settings(), *loaded));
  for (int i = 1; i <= 300; ++i) {
    const auto& entry = (*loaded)(static_cast<std::size_t>(i));
    EXPECT_EQ(entry.Designation, "CV" + std::to_string(i));
    EXPECT_EQ(entry.Substitute, "E" + std::to_string(i) + "CC");
  }
  EXPECT_TRUE((*loaded)(301).Designation.Empty());
}

// compile, dump, compile again: the same bytes, for the shipped table and for one that holds
// letters beyond ASCII.
TEST_F(SubstTool, DumpPrintsATableThatCompilesToTheSameBytes) {
  const std::string shipped = ReadFile(std::string(ZELVO_SOURCE_DIR) + "/data/library/subst.txt");
  ASSERT_FALSE(shipped.empty());
  for (const std::string& table : {shipped, std::string("6N2P-EV ECC83\nRÖHRE Ä1\n")}) {
    ASSERT_EQ(Compile(table, "first.dat").exitCode, 0);
    const ProgramResult dumped = Run({"dump", dir / "first.dat"});
    ASSERT_EQ(dumped.exitCode, 0) << dumped.err;
    EXPECT_EQ(dumped.err, "");
    ASSERT_EQ(Compile(dumped.out, "second.dat").exitCode, 0);
    EXPECT_EQ(dir.Read("second.dat"), dir.Read("first.dat"));
  }
  EXPECT_EQ(Run({"dump", dir / "second.dat"}).out, "6N2P-EV ECC83\nRÖHRE Ä1\n");
}

struct BadLine {
  std::string line;
  std::string message;  // as printed after "table.txt:3: error: "
};

// Each bad line stands third, after a good line and a comment, and is reported with its number.
TEST_F(SubstTool, ReportsEachBadLineWithItsNumberAndWritesNothing) {
  const std::vector<BadLine> cases = {
      {"EL84", "expected two fields (designation and substitute), found 1"},
      {"EL84 6BQ5 N709", "expected two fields (designation and substitute), found 3"},
      {"ABCDEFGHIJKLMNOPQ 6BQ5",
       "designation \"ABCDEFGHIJKLMNOPQ\" is 17 characters long; at most 16 fit"},
      {"EL84 6BQ5-ABCDEFGHIJKL",
       "substitute \"6BQ5-ABCDEFGHIJKL\" is 17 characters long; at most 16 fit"},
      {"6П14P EL84", "designation: character U+041F \"П\" is not in code page 437"},
      {"EL84 6П14P", "substitute: character U+041F \"П\" is not in code page 437"},
      {"EL84 \xff", "substitute: byte 0xFF is not UTF-8"},
      {"EL\x01"
       "84 6BQ5",
       "designation holds the control character 0x01"},
      {"el84 6BQ5",
       "designation \"el84\" has lower-case letters; the search upper-cases what is typed, so "
       "it never matches"},
  };
  for (const BadLine& c : cases) {
    std::filesystem::remove(dir / "subst.dat");
    const ProgramResult result = Compile("ECC83 12AX7\n# comment\n" + c.line + "\nEL34 6CA7\n");
    EXPECT_EQ(result.exitCode, 1) << c.line;
    EXPECT_EQ(result.err, dir / "table.txt" + ":3: error: " + c.message + "\n" + dir / "table.txt" +
                              ": 1 error; " + dir / "subst.dat" + " not written\n")
        << c.line;
    EXPECT_FALSE(std::filesystem::exists(dir / "subst.dat")) << c.line;
  }
}

TEST_F(SubstTool, ReportsEveryBadLineOfATable) {
  const ProgramResult result = Compile("A\nB B\nC C C\n\nD\n");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, HasSubstr("table.txt:1: error: expected two fields"));
  EXPECT_THAT(result.err, HasSubstr("table.txt:3: error: expected two fields"));
  EXPECT_THAT(result.err, HasSubstr("table.txt:5: error: expected two fields"));
  EXPECT_THAT(result.err, HasSubstr(": 3 errors; "));
  EXPECT_THAT(result.err, ::testing::Not(HasSubstr("table.txt:2:")));
}

TEST_F(SubstTool, AFailedCompileLeavesTheOldTableInPlaceAndNoTemporaryFile) {
  const std::string old = SubstitutionRecord("OLD", "TABLE");
  dir.Write("subst.dat", old);
  ASSERT_EQ(Compile("GOOD PAIR\nBAD\n").exitCode, 1);
  EXPECT_EQ(dir.Read("subst.dat"), old);
  EXPECT_EQ(DirectoryEntries(dir.Path()), (std::vector<std::string>{"subst.dat", "table.txt"}));

  ASSERT_EQ(Compile("NEW PAIR\n").exitCode, 0);
  EXPECT_EQ(dir.Read("subst.dat"), SubstitutionRecord("NEW", "PAIR"));
  EXPECT_EQ(DirectoryEntries(dir.Path()),
            (std::vector<std::string>{"subst.dat", "subst_notes.txt", "table.txt"}));
  EXPECT_EQ(
      std::filesystem::status(dir / "subst.dat").permissions() & std::filesystem::perms::owner_read,
      std::filesystem::perms::owner_read);
}

// The side file beside the table: one line per record, direct or near, and the note as the
// table's comments give it.
TEST_F(SubstTool, WritesTheMarkAndTheNoteOfEachPairBesideTheTable) {
  struct Case {
    const char* name;
    std::string table;
    std::string sideFile;  // in code page 437
  };
  const std::vector<Case> cases = {
      {"no comment: direct, no note", "A B\n", "A\tB\tdirect\t\n"},
      {"a note over two lines, joined", "# same tube,\n#  other name\nA B\nB A\n",
       "A\tB\tdirect\tsame tube, other name\nB\tA\tdirect\tsame tube, other name\n"},
      {"near, the word left out", "# near: lower gain\nA B\n", "A\tB\tnear\tlower gain\n"},
      {"a blank line ends the note", "# note\n\nA B\n", "A\tB\tdirect\t\n"},
      {"a comment after pairs begins a new note", "# one\nA B\n# near: two\nC D\n",
       "A\tB\tdirect\tone\nC\tD\tnear\ttwo\n"},
      {"rulers and what they enclose are a heading",
       "# ----\n# Rectifiers\n# ----\n# same pins\nA B\n", "A\tB\tdirect\tsame pins\n"},
      {"a ## line is a heading", "# old\n## Rectifiers\nA B\n", "A\tB\tdirect\t\n"},
      {"lines above near: are a heading", "# The other way round\n# near: rebias\nA B\n",
       "A\tB\tnear\trebias\n"},
      {"the comment on the pair's own line is added", "# near: check\nA B # the heater\n",
       "A\tB\tnear\tcheck the heater\n"},
      {"a note for one type names it", "# A: the American name\nA B\nB A\nC D\n",
       "A\tB\tdirect\tA: the American name\nB\tA\tdirect\tA: the American name\n"
       "C\tD\tdirect\t\n"},
      {"a note in code page 437", "# Röhre\nA B\n", "A\tB\tdirect\tR\x94hre\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramResult result = Compile(c.table);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(dir.Read("subst_notes.txt"), c.sideFile);
  }
}

TEST_F(SubstTool, ANoteTooLongOrNotInCodePage437IsAnError) {
  ProgramResult result = Compile("X Y\n# " + std::string(401, 'n') + "\nA B\n");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, HasSubstr("table.txt:3: error: the note is 401 characters long"));
  EXPECT_FALSE(std::filesystem::exists(dir / "subst.dat"));
  result = Compile("# Жук\nA B\n");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, HasSubstr("table.txt:2: error: note: "));
  EXPECT_FALSE(std::filesystem::exists(dir / "subst_notes.txt"));
}

// The shipped table: every pair the program loads is marked, and a near pair is near.
TEST_F(SubstTool, TheShippedTablesPairsAreAllMarked) {
  const std::string shipped = ReadFile(std::string(ZELVO_SOURCE_DIR) + "/data/library/subst.txt");
  ASSERT_EQ(Compile(shipped).exitCode, 0);
  testsupport::FixtureInstallation install;
  install.WriteSubstitutions(dir.Read("subst.dat"));
  install.WriteLibraryFile("subst_notes.txt", dir.Read("subst_notes.txt"));
  auto table = std::make_unique<usubst::SubstitutionTable>();
  auto marks = std::make_unique<usubst::SubstitutionMarks>();
  ASSERT_TRUE(usubst::LoadSubstitutionTable(install.Settings(), *table));
  ASSERT_TRUE(usubst::LoadSubstitutionMarks(install.Settings(), *table, *marks));
  for (std::size_t entry = 1; entry <= usubst::kSubstitutionEntries; ++entry) {
    if ((*table)(entry).Designation.Empty()) break;
    EXPECT_NE(marks->Of(entry).kind, usubst::PairKind::Unmarked) << entry;
  }
  const usubst::PairMark near = usubst::MarkOfPair(*table, *marks, "12AX7A", "ECC83");
  EXPECT_EQ(near.kind, usubst::PairKind::Near);
  EXPECT_THAT(std::string(near.note), HasSubstr("controlled heater warm-up"));
  EXPECT_EQ(usubst::MarkOfPair(*table, *marks, "ECC83", "12AX7A").kind,
            usubst::PairKind::Direct);
}

TEST_F(SubstTool, TakesAtMost5000Records) {
  std::string table;
  for (int i = 1; i <= 5000; ++i) table += "T" + std::to_string(i) + " S\n";
  ProgramResult result = Compile("# 5000 pairs\n" + table);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(dir.Read("subst.dat").size(), 5000u * 34u);

  std::filesystem::remove(dir / "subst.dat");
  result = Compile("# 5001 pairs\n" + table + "T5001 S\nT5002 S\n");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err,
              HasSubstr("table.txt:5002: error: record 5001: the program's table holds only 5000 "
                        "records\n"));
  EXPECT_THAT(result.err, HasSubstr(": 1 error; "));
  EXPECT_FALSE(std::filesystem::exists(dir / "subst.dat"));
}

// A file that the compiler did not write may hold what no text line can give back: dump prints
// the records it can, names the others and fails, so the difference is never silent.
TEST_F(SubstTool, DumpNamesTheRecordsThatWouldNotComeBackTheSame) {
  std::string longLength = SubstitutionRecord("ABCDEFGHIJKLMNOP", "6BQ5");
  longLength[0] = 20;  // the program reads 16 characters
  std::string padded = SubstitutionRecord("EL34", "6CA7");
  padded[10] = 'x';
  const std::string bytes = SubstitutionRecord("ECC83", "12AX7") + longLength + padded +
                            SubstitutionRecord("", "X") + SubstitutionRecord("A B", "X") +
                            SubstitutionRecord("ecc83", "X") + "tail";
  const std::string file = dir.Write("old.dat", bytes);
  const ProgramResult result = Run({"dump", file});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "ECC83 12AX7\nABCDEFGHIJKLMNOP 6BQ5\nEL34 6CA7\n");
  EXPECT_EQ(result.err,
            file +
                ": record 2: designation length byte 20 is over 16 (the program reads 16 "
                "characters)\n" +
                file + ": record 3: the bytes after the designation are not zero\n" + file +
                ": record 4: empty designation (left out)\n" + file +
                ": record 5: designation \"A B\" has a blank inside (left out)\n" + file +
                ": record 6: designation \"ecc83\" has lower-case letters; the search upper-cases "
                "what is typed, so it never matches (left out)\n" +
                file + ": the last 4 bytes are not a whole 34-byte record\n");
}

TEST_F(SubstTool, UsageAndUnreadableFilesEndWithExitCode2) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, {"compile", "only-one"}, {"dump"}, {"frobnicate", "x"}}) {
    const ProgramResult result = Run(arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_THAT(result.err, HasSubstr("usage: zelvo-subst compile TABLE.txt OUT.dat"));
  }
  ProgramResult result = Run({"compile", dir / "missing.txt", dir / "subst.dat"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err,
            "zelvo-subst: cannot read " + dir / "missing.txt" + ": No such file or directory\n");
  result = Run({"dump", dir.Path().string()});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_THAT(result.err, HasSubstr("not a regular file"));
  result = Run({"compile", dir.Write("t.txt", "A B\n"), dir / "no-such-dir/subst.dat"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_THAT(result.err, HasSubstr("zelvo-subst: cannot write "));
}

}  // namespace
