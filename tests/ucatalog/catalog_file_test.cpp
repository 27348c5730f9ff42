#include "ucatalog/catalog_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/catalog_fixture.h"
#include "support/temp_dir.h"

namespace {

using testsupport::Lines;
using ucatalog::CurrentComponent;
using ucatalog::TypeList;

TEST(CatalogLanguage, ALanguageFromLangWithoutACatalogBecomesEnglish) {
  struct Case {
    const char* what;
    const char* code;
    bool fromConfiguration;
    const char* file;  // the catalog file the library holds besides zelvo_en.edf
    const char* expected;
  };
  const Case cases[] = {
      {"LANG names a language without a catalog", "fr", false, nullptr, "en"},
      {"LANG names a language with a catalog", "de", false, "zelvo_de.edf", "de"},
      {"the catalog's name in other letter case", "de", false, "ZELVO_DE.EDF", "de"},
      {"LN= names a language without a catalog", "fr", true, nullptr, "fr"},
      {"an empty LN=", "", true, nullptr, ""},
      {"LANG gave English", "en", false, nullptr, "en"},
  };
  for (const Case& c : cases) {
    testsupport::FixtureInstallation install;
    install.WriteCatalog("RECS 0\r\n");
    if (c.file) install.WriteLibraryFile(c.file, "RECS 0\r\n");
    text::Settings settings = install.Settings();
    settings.languageCode = c.code;
    settings.languageFromConfiguration = c.fromConfiguration;
    ucatalog::FallBackToEnglishCatalog(settings);
    EXPECT_EQ(settings.languageCode, c.expected) << c.what;
  }
}

// Reads the list from a catalog of the given lines.
class TypeListWalk : public ::testing::Test {
 protected:
  std::uint32_t Walk(const std::string& text) {
    const std::string path = dir.Write("cat.edf", text);
    platform::LineReader reader;
    EXPECT_TRUE(reader.Open(path));
    return ucatalog::ReadTypeList(reader, *list, {});
  }
  std::uint32_t Walk(const std::vector<std::string>& lines) { return Walk(Lines(lines)); }

  testsupport::TempDir dir;
  std::unique_ptr<TypeList> list = std::make_unique<TypeList>();
};

TEST_F(TypeListWalk, RecordCountIsADecimalNumberWithNothingAfterIt) {
  struct Case {
    std::string line;
    std::uint32_t count;
  };
  for (const Case& c : std::vector<Case>{{"RECS 120", 120},
                                         {"RECS    7", 7},
                                         {"RECS\t9", 9},
                                         {"RECS120", 120},
                                         {"RECS 120 # records", 0},
                                         {"RECS 120# records", 120},
                                         {"RECS 120 ", 0},
                                         {"RECS 12a", 0},
                                         {"RECS -5", 0},
                                         {"RECS", 0},
                                         {"  RECS 33", 33},
                                         {"RECS 99999999999", 0}}) {
    list = std::make_unique<TypeList>();
    EXPECT_EQ(Walk({c.line}), c.count) << c.line;
  }
}

TEST_F(TypeListWalk, CategoryNumberIsAnUnsignedByteWithBlanksIgnored) {
  struct Case {
    std::string line;
    int category;
  };
  for (const Case& c : std::vector<Case>{{"CPCT 3", 3},
                                         {"CPCT 64", 64},
                                         {"CPCT 2 5", 25},
                                         {"CPCT 255", 255},
                                         {"CPCT 256", 0},
                                         {"CPCT x", 0},
                                         {"CPCT -1", 0},
                                         {"CPCT", 0},
                                         {"CPCT 7 # comment", 7}}) {
    list = std::make_unique<TypeList>();
    Walk({"CTGR", "END", "CPNM A", c.line});
    EXPECT_EQ(list->TypeCategories(1), c.category) << c.line;
  }
}

TEST_F(TypeListWalk, TypeNamesLoseTheirBlanksAndAreCutTo16) {
  Walk({"CTGR", "END", "CPNM A B 1 2", "CPNM AB12", "CPNM ABCDEFGHIJKLMNOPQRST",
        "CPNM\tX # comment", "  CPNM  Y"});
  EXPECT_EQ(list->TypeNames(1), "AB12");
  EXPECT_EQ(list->TypeNames(2), "AB12");
  EXPECT_EQ(list->TypeNames(3), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(list->TypeNames(4), "X");
  EXPECT_EQ(list->TypeNames(5), "Y");
  EXPECT_TRUE(list->TypeNames(6).Empty());
  EXPECT_EQ(list->CountOf("AB12"), 2);
}

TEST_F(TypeListWalk, CategoryBlockEndsAtEndOrEndInLowerCaseOrAfter64Names) {
  struct Case {
    std::string what;
    std::vector<std::string> block;  // the lines after CTGR
    std::vector<std::string> names;  // the expected names, then an empty slot
  };
  std::vector<std::string> sixtyFour = testsupport::FixtureCategoryNames(64);
  std::vector<std::string> sixtyFourThenEnd = sixtyFour;
  sixtyFourThenEnd.push_back("END");
  std::vector<std::string> sixtyFive = sixtyFour;
  sixtyFive.push_back("Category 65");
  const std::vector<Case> cases = {
      {"END", {"Triodes", "Pentodes", "END", "Not a name"}, {"Triodes", "Pentodes"}},
      {"end", {"Triodes", "end", "Not a name"}, {"Triodes"}},
      {"empty and comment lines take a slot",
       {"Triodes", "", "   # a comment", "Pentodes # and a comment", "END"},
       {"Triodes", "", "", "Pentodes "}},
      {"END with a comment is a name", {"A", "END # x", "END"}, {"A", "END "}},
      {"End is a name", {"End", "END"}, {"End"}},
      {"names are cut to 50", {std::string(60, 'n'), "END"}, {std::string(50, 'n')}},
      {"64 names then END", sixtyFourThenEnd, sixtyFour},
      {"a 65th line is not a name", sixtyFive, sixtyFour},
  };
  for (const Case& c : cases) {
    list = std::make_unique<TypeList>();
    std::vector<std::string> lines = {"CTGR"};
    lines.insert(lines.end(), c.block.begin(), c.block.end());
    lines.push_back("CPNM AFTER");
    Walk(lines);
    for (std::size_t i = 0; i < c.names.size(); ++i) {
      EXPECT_EQ(list->CategoryNames(i + 1), c.names[i]) << c.what << ", slot " << i + 1;
    }
    if (c.names.size() < 64) {
      EXPECT_TRUE(list->CategoryNames(c.names.size() + 1).Empty()) << c.what;
    }
    EXPECT_EQ(list->TypeNames(1), "AFTER") << c.what;
    EXPECT_TRUE(list->TypeNames(2).Empty()) << c.what;
  }
}

TEST_F(TypeListWalk, DescriptionLinesAddUpTo32CharactersWithTheirSeparator) {
  Walk({"DSCR Sample", "DSCR catalog # with comment", "DSCR of far too many characters"});
  EXPECT_EQ(list->CatalogDescription, " Sample catalog  of far too many");
}

TEST_F(TypeListWalk, NthCategoryLineGoesWithNthNameEvenWhenARecordHasTwo) {
  Walk({"CTGR", "A", "B", "C", "D", "END", "CPNM ONE", "CPCT 2", "CPCT 3", "CPNM TWO", "CPNM THREE",
        "CPCT 4"});
  EXPECT_EQ(list->TypeCategories(1), 2);
  EXPECT_EQ(list->TypeCategories(2), 3);  // the second line of ONE
  EXPECT_EQ(list->TypeCategories(3), 4);
  EXPECT_EQ(list->TypeCategories(4), 0);
}

TEST_F(TypeListWalk, LinesBeforeTheCategoryBlockAreOverwrittenByTheRecordsAfterIt) {
  Walk({"CPNM EARLY", "CPCT 9", "CPNM EARLIER", "CTGR", "A", "END", "CPNM FIRST", "CPCT 1"});
  EXPECT_EQ(list->TypeNames(1), "FIRST");
  EXPECT_EQ(list->TypeNames(2), "EARLIER");
  EXPECT_EQ(list->TypeCategories(1), 1);
}

TEST_F(TypeListWalk, OtherTagsCommentsAndShortLinesAreIgnored) {
  Walk({"CTGR", "A", "END", "# CPNM HIDDEN", "CPN", "", "CPDS Triode", "cpnm lower", "XCPNM NOT",
        "CPNM REAL", "CPNMTIGHT"});
  EXPECT_EQ(list->TypeNames(1), "REAL");
  EXPECT_EQ(list->TypeNames(2), "TIGHT");
  EXPECT_TRUE(list->TypeNames(3).Empty());
}

TEST_F(TypeListWalk, ReportsEveryNameTakenWithTheRecordCountSoFar) {
  const std::string path =
      dir.Write("cat.edf", Lines({"CPNM A", "RECS 4", "CTGR", "END", "CPNM B", "CPNM C"}));
  platform::LineReader reader;
  ASSERT_TRUE(reader.Open(path));
  std::vector<std::pair<std::size_t, std::uint32_t>> calls;
  ucatalog::ReadTypeList(reader, *list, [&](std::size_t taken, std::uint32_t count) {
    calls.emplace_back(taken, count);
  });
  const std::vector<std::pair<std::size_t, std::uint32_t>> expected = {{1, 0}, {2, 4}, {3, 4}};
  EXPECT_EQ(calls, expected);
}

TEST_F(TypeListWalk, TakesTheFirst6000RecordsOnly) {
  for (const std::size_t count : {std::size_t{6000}, std::size_t{6001}}) {
    list = std::make_unique<TypeList>();
    testsupport::FixtureOptions options;
    options.records = count;
    options.maxPins = 4;
    options.maxDescriptionLines = 2;
    const auto records = testsupport::MakeFixtureRecords(options);
    Walk(testsupport::CatalogText(testsupport::FixtureCategoryNames(8), records));
    EXPECT_EQ(list->TypeNames(6000), records[5999].name) << count;
    EXPECT_EQ(list->TypeCategories(6000), records[5999].category) << count;
    EXPECT_EQ(list->CountOf(records[5999].name), 1) << count;
    if (count == 6001) {
      EXPECT_EQ(list->CountOf(records[6000].name), 0);
    }
  }
}

TEST_F(TypeListWalk, LineEndsOfAnyKindAndCtrlZ) {
  struct Case {
    std::string what;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"CR LF", "CTGR\r\nA\r\nEND\r\nCPNM ONE\r\nCPNM TWO\r\n"},
      {"LF only", "CTGR\nA\nEND\nCPNM ONE\nCPNM TWO\n"},
      {"CR only", "CTGR\rA\rEND\rCPNM ONE\rCPNM TWO"},
      {"mixed", "CTGR\r\nA\nEND\rCPNM ONE\r\n\r\nCPNM TWO"},
      {"Ctrl-Z ends the file", "CTGR\r\nA\r\nEND\r\nCPNM ONE\r\nCPNM TWO\x1a\r\nCPNM THREE\r\n"},
  };
  for (const Case& c : cases) {
    list = std::make_unique<TypeList>();
    Walk(c.text);
    EXPECT_EQ(list->CategoryNames(1), "A") << c.what;
    EXPECT_EQ(list->TypeNames(1), "ONE") << c.what;
    EXPECT_EQ(list->TypeNames(2), "TWO") << c.what;
    EXPECT_TRUE(list->TypeNames(3).Empty()) << c.what;
  }
}

// Reading one record by its name.
class RecordRead : public ::testing::Test {
 protected:
  // Finds the first record of the name in the lines and reads it; false when not found.
  bool Read(const std::string& text, std::string_view name) {
    const std::string path = dir.Write("cat.edf", text);
    EXPECT_TRUE(reader.Open(path));
    records = std::make_unique<ucatalog::RecordReader>(reader, name);
    record = std::make_unique<CurrentComponent>();
    if (!records->FindNext([&] { ++cpnmLines; })) return false;
    records->ReadRecord(*record);
    return true;
  }
  bool Read(const std::vector<std::string>& lines, std::string_view name = "T1") {
    return Read(Lines(lines), name);
  }

  testsupport::TempDir dir;
  platform::LineReader reader;
  std::unique_ptr<ucatalog::RecordReader> records;
  std::unique_ptr<CurrentComponent> record;
  int cpnmLines = 0;
};

TEST_F(RecordRead, FunctionTextAndBaseTypeNormalisation) {
  struct Case {
    std::string what;
    std::vector<std::string> lines;  // between CPNM T1 and CPPN
    std::string function;
    std::string base;
  };
  const std::vector<Case> cases = {
      {"plain", {"CPDS Triode", "CPPC B9A"}, "Triode", "B9A"},
      {"two CPDS lines add up", {"CPDS Double", "CPDS  triode"}, "Double triode", ""},
      {"two blanks keep one", {"CPDS  Pentode"}, " Pentode", ""},
      {"a colon separator is skipped", {"CPDS:Pentode", "CPPC:B7G"}, "Pentode", "B7G"},
      {"any fifth character is skipped", {"CPDSxPentode"}, "Pentode", ""},
      {"blanks before a comment stay", {"CPDS Pentode  # remark"}, "Pentode  ", ""},
      {"# ends the text", {"CPDS Gain#50"}, "Gain", ""},
      {"indented lines count", {"   CPDS Triode", "\tCPPC Octal"}, "Triode", "Octal"},
      {"tag alone gives nothing", {"CPDS", "CPPC "}, "", ""},
      {"cut to 64 and 16",
       {"CPDS " + std::string(70, 'f'), "CPPC " + std::string(20, 'b')},
       std::string(64, 'f'),
       std::string(16, 'b')},
      {"other lines are ignored",
       {"CPD", "CPCT 3", "XCPDS no", "# CPDS no", "", "CPPC B9A"},
       "",
       "B9A"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = {"CPNM T1"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    lines.insert(lines.end(), {"CPPN", "Anode", "END", "CPLD", "Text", "END"});
    ASSERT_TRUE(Read(lines)) << c.what;
    EXPECT_EQ(record->FunctionText, c.function) << c.what;
    EXPECT_EQ(record->BaseType, c.base) << c.what;
    EXPECT_EQ(record->PinLines(1), "Anode") << c.what;
    EXPECT_EQ(record->DescriptionLines(1), "Text") << c.what;
  }
}

TEST_F(RecordRead, BlockLinesTakeOneSlotEach) {
  struct Case {
    std::string what;
    std::vector<std::string> pins;  // the lines after CPPN, up to CPLD
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"an empty line leaves its pin empty",
       {"Heater", "Cathode", "", "Grid", "END"},
       {"Heater", "Cathode", "", "Grid"}},
      {"a comment line is an empty line",
       {"Heater", "  # note", "Anode # top cap", "END"},
       {"Heater", "", "Anode "}},
      {"leading blanks go, inner and trailing stay", {"   Grid  1  ", "END"}, {"Grid  1  "}},
      {"E N D with blanks ends the block", {"Heater", " E N D ", "Not a pin"}, {"Heater"}},
      {"END with a comment ends the block", {"Heater", "END # done", "Not a pin"}, {"Heater"}},
      {"end in lower case is a pin", {"end", "END"}, {"end"}},
      {"pins are cut to 23", {std::string(30, 'p'), "END"}, {std::string(23, 'p')}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = {"CPNM T1", "CPPN"};
    lines.insert(lines.end(), c.pins.begin(), c.pins.end());
    lines.insert(lines.end(), {"CPLD", "Text", "END"});
    ASSERT_TRUE(Read(lines)) << c.what;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(record->PinLines(i + 1), c.expected[i]) << c.what << ", pin " << i + 1;
    }
    EXPECT_TRUE(record->PinLines(c.expected.size() + 1).Empty()) << c.what;
    EXPECT_EQ(record->DescriptionLines(1), "Text") << c.what;
  }
}

TEST_F(RecordRead, DescriptionKeepsCommentLinesAsEmptyAndCutsAtTheHash) {
  ASSERT_TRUE(Read({"CPNM T1", "CPPN", "END", "CPLD", "First", "# a remark", "Gain 50 # dB",
                    std::string(50, 'd'), "END", "After the end"}));
  EXPECT_EQ(record->DescriptionLines(1), "First");
  EXPECT_EQ(record->DescriptionLines(2), "");
  EXPECT_EQ(record->DescriptionLines(3), "Gain 50 ");
  EXPECT_EQ(record->DescriptionLines(4), std::string(44, 'd'));
  EXPECT_TRUE(record->DescriptionLines(5).Empty());
}

TEST_F(RecordRead, BlocksStopAtTheirCapacityAndTheScanGoesOnFromThere) {
  std::vector<std::string> lines = {"CPNM T1", "CPPN"};
  for (int i = 1; i <= 50; ++i) lines.push_back("pin " + std::to_string(i));
  lines.push_back("CPLD");
  for (int i = 1; i <= 95; ++i) lines.push_back("line " + std::to_string(i));
  lines.insert(lines.end(), {"CPNM T1", "CPDS second record"});
  ASSERT_TRUE(Read(lines));
  EXPECT_EQ(record->PinLines(48), "pin 48");
  EXPECT_EQ(record->DescriptionLines(90), "line 90");
  EXPECT_EQ(record->FunctionText, "");

  CurrentComponent next;
  ASSERT_TRUE(records->FindNext({}));
  records->ReadRecord(next);
  EXPECT_EQ(next.FunctionText, "second record");
}

TEST_F(RecordRead, MatchesTheWholeNameWithBlanksIgnoredAndCaseKept) {
  const std::string text = Lines({"CPNM AB123", "CPDS longer name", "CPNM ab12", "CPDS lower",
                                  "# CPNM AB12", "CPNM A B 1 2 # the one", "CPDS wanted"});
  ASSERT_TRUE(Read(text, "AB12"));
  EXPECT_EQ(record->FunctionText, "wanted");
  EXPECT_EQ(cpnmLines, 3);
  EXPECT_FALSE(Read(text, "Ab12"));
}

TEST_F(RecordRead, AFileThatEndsEarlyLeavesTheRestEmpty) {
  struct Case {
    std::string what;
    std::vector<std::string> lines;
    std::string function;
    std::string pin1;
    std::string description1;
  };
  const std::vector<Case> cases = {
      {"before CPPN", {"CPNM T1", "CPDS Triode"}, "Triode", "", ""},
      {"inside the pin-out", {"CPNM T1", "CPDS Triode", "CPPN", "Heater"}, "Triode", "Heater", ""},
      {"before CPLD", {"CPNM T1", "CPPN", "Heater", "END", "junk"}, "", "Heater", ""},
      {"inside the description", {"CPNM T1", "CPPN", "END", "CPLD", "Text"}, "", "", "Text"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Read(c.lines)) << c.what;
    EXPECT_EQ(record->FunctionText, c.function) << c.what;
    EXPECT_EQ(record->PinLines(1), c.pin1) << c.what;
    EXPECT_EQ(record->DescriptionLines(1), c.description1) << c.what;
    EXPECT_TRUE(record->PinLines(2).Empty()) << c.what;
  }
}

TEST_F(RecordRead, EveryScanOfARecordEndsAtTheNextCpnmLine) {
  struct Case {
    std::string what;
    std::vector<std::string> lines;  // after CPNM T1, then comes the next record
    std::string function;
    std::string pin1;
    std::string pin2;
    std::string description1;
  };
  const std::vector<Case> cases = {
      {"no CPPN", {"CPDS Triode"}, "Triode", "", "", ""},
      {"no CPLD", {"CPPN", "Heater", "END"}, "", "Heater", "", ""},
      {"no END of the pins", {"CPPN", "Heater"}, "", "Heater", "", ""},
      {"no END of the description", {"CPPN", "END", "CPLD", "Text"}, "", "", "", "Text"},
      {"two pins, no END, no CPLD", {"CPPN", "Heater", "Anode"}, "", "Heater", "Anode", ""},
  };
  // The next record carries the same name, written with blanks and a comment.
  const std::vector<std::string> next = {"  C P N M  T1  # next",
                                         "CPDS Next",
                                         "CPPC B9A",
                                         "CPPN",
                                         "Next pin",
                                         "END",
                                         "CPLD",
                                         "Next",
                                         "END"};
  for (const Case& c : cases) {
    std::vector<std::string> lines = {"CPNM T1"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    lines.insert(lines.end(), next.begin(), next.end());
    ASSERT_TRUE(Read(lines)) << c.what;
    EXPECT_EQ(record->FunctionText, c.function) << c.what;
    EXPECT_EQ(record->BaseType, "") << c.what;
    EXPECT_EQ(record->PinLines(1), c.pin1) << c.what;
    EXPECT_EQ(record->PinLines(2), c.pin2) << c.what;
    EXPECT_TRUE(record->PinLines(3).Empty()) << c.what;
    EXPECT_EQ(record->DescriptionLines(1), c.description1) << c.what;
    EXPECT_TRUE(record->DescriptionLines(2).Empty()) << c.what;

    // The line that ended the record is where the search for the next one goes on.
    CurrentComponent second;
    ASSERT_TRUE(records->FindNext([&] { ++cpnmLines; })) << c.what;
    records->ReadRecord(second);
    EXPECT_EQ(second.FunctionText, "Next") << c.what;
    EXPECT_EQ(second.PinLines(1), "Next pin") << c.what;
    EXPECT_EQ(second.DescriptionLines(1), "Next") << c.what;
  }
}

TEST_F(RecordRead, TheNextRecordOfTheSameNameIsFoundAfterAShortOne) {
  ASSERT_TRUE(Read({"CPNM T1", "CPDS first", "CPNM T1", "CPDS second", "CPPN", "Pin", "END",
                    "CPNM T1", "CPDS third", "CPPN", "END", "CPLD", "Text", "END"}));
  EXPECT_EQ(record->FunctionText, "first");
  EXPECT_EQ(cpnmLines, 1);
  for (const std::string function : {"second", "third"}) {
    CurrentComponent next;
    ASSERT_TRUE(records->FindNext([&] { ++cpnmLines; })) << function;
    records->ReadRecord(next);
    EXPECT_EQ(next.FunctionText, function);
  }
  EXPECT_EQ(cpnmLines, 3);  // each CPNM line is passed once
  EXPECT_FALSE(records->FindNext({}));
}

TEST_F(RecordRead, LineEndsOfAnyKindAndCtrlZ) {
  const std::vector<std::string> lines = {"CPNM T1", "CPDS Triode", "CPPN", "Heater", "",   "Anode",
                                          "END",     "CPLD",        "One",  "Two",    "END"};
  for (const std::string lineEnd : {"\r\n", "\n", "\r"}) {
    ASSERT_TRUE(Read(Lines(lines, lineEnd), "T1"));
    EXPECT_EQ(record->FunctionText, "Triode");
    EXPECT_EQ(record->PinLines(2), "");
    EXPECT_EQ(record->PinLines(3), "Anode");
    EXPECT_EQ(record->DescriptionLines(2), "Two");
  }
  ASSERT_TRUE(Read(Lines({"CPNM T1", "CPPN", "Heater",
                          "\x1a"
                          "Anode",
                          "END"}),
                   "T1"));
  EXPECT_EQ(record->PinLines(1), "Heater");
  EXPECT_TRUE(record->PinLines(2).Empty());
  EXPECT_FALSE(Read(Lines({"CPNM T0", "\x1a", "CPNM T1"}), "T1"));
}

TEST(CatalogVersion, FirstLineWithoutIndentCutToNine) {
  testsupport::TempDir dir;
  struct Case {
    std::string text;
    std::string version;
  };
  for (const Case& c : std::vector<Case>{{"   2026.12\r\nignored\r\n", "2026.12"},
                                         {"Release 2026-12-20\r\n", "Release 2"},
                                         {"v1 # not a comment\r\n", "v1 # not "},
                                         {"", ""}}) {
    text::BoundedString<9> version("old");
    EXPECT_TRUE(ucatalog::ReadCatalogVersion(dir.Write("ver.txt", c.text), version));
    EXPECT_EQ(version, c.version) << c.text;
  }
  text::BoundedString<9> version("kept");
  EXPECT_FALSE(ucatalog::ReadCatalogVersion(dir / "missing.txt", version));
  EXPECT_EQ(version, "kept");
}

}  // namespace
