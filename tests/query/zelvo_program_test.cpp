// zelvo itself, run on a small installation of its own: every command's output and exit code,
// the export parsed back as JSON and read back as CSV, and the errors of a broken
// installation, one line each on stderr.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "support/catalog_fixture.h"
#include "support/companion_installation.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::ProgramResult;
using testsupport::SubstitutionRecord;

const fs::path kStagedProgram = fs::path(ZELVO_STAGE_DIR) / "bin" / "zelvo";

// Three categories; six records, one name twice, one in no category, code page 437 letters
// (0x94 is "ö", 0xE6 "µ"), an empty pin inside the pin-out and a comment line inside the
// description, which the program reads as an empty line.
const std::string kCatalog = testsupport::Lines({
    "RECS 6",
    "DSCR Test catalog",
    "CTGR",
    "Double triodes",
    "Power pentodes",
    "R\x94hren, \"special\"",
    "END",
    "CPNM ECC83",
    "CPCT 1",
    "CPDS Double triode, mu 100",
    "CPPC B9A",
    "CPPN",
    "anode (a')",
    "grid (g')",
    "cathode (k')",
    "END",
    "CPLD",
    "Low-noise AF preamplifier.",
    "# a comment line",
    "Heater 12.6 V 0.15 A",
    "END",
    "CPNM EL84",
    "CPCT 2",
    "CPDS Power pentode, AF output",
    "CPPC B9A",
    "CPPN",
    "i.c.",
    "grid 1",
    "",
    "heater",
    "END",
    "CPLD",
    "First EL84 record.",
    "END",
    "CPNM 6BQ5",
    "CPCT 2",
    "CPDS Beam power pentode like EL84",
    "CPPC B9A",
    "CPPN",
    "i.c.",
    "END",
    "CPLD",
    "END",
    "CPNM ECL82",
    "CPCT 3",
    "CPDS Triode-pentode, gm 2.2 mA/V, \xE6=70",
    "CPPC B9A",
    "CPPN",
    "triode grid",
    "END",
    "CPLD",
    "Frame output, \"quoted\", with commas",
    "END",
    "CPNM EL84",
    "CPCT 2",
    "CPDS Power pentode, second record",
    "CPPC B9A",
    "CPPN",
    "anode",
    "END",
    "CPLD",
    "Second EL84 record, gr\x94\xE1"
    "er.",
    "END",
    "CPNM XZ1",
    "CPCT 9",
    "CPDS Without a category",
    "CPPC Octal",
    "CPPN",
    "END",
    "CPLD",
    "END",
});

class ZelvoProgram : public ::testing::Test, public testsupport::CompanionInstallation {
 protected:
  using CompanionInstallation::Run;  // not the Run of ::testing::Test

  void SetUp() override {
    dir.Write("library/zelvo_en.edf", kCatalog);
    dir.Write("library/subst.dat",
              SubstitutionRecord("CV4004", "ECC83") + SubstitutionRecord("ECC83", "12AX7") +
                  SubstitutionRecord("EL84", "6BQ5") + SubstitutionRecord("ECC83", "E83CC") +
                  SubstitutionRecord("VT-231", "6SN7GT") + SubstitutionRecord("CV2975", "EL84") +
                  SubstitutionRecord("EF89", "6DA6") + SubstitutionRecord("XZ1", "ECL82"));
  }
};

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// The whole of stderr is one line that begins with the program's name.
void ExpectOneErrorLine(const ProgramResult& result, const std::string& text) {
  EXPECT_EQ(result.err, "zelvo: " + text + "\n");
}

// --- find -------------------------------------------------------------------------------

TEST_F(ZelvoProgram, FindListsNameBeginningsThenNameInsidesThenFunctions) {
  const ProgramResult result = Run({"find", "el8"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_THAT(SplitLines(result.out),
              ElementsAre("EL84\tPower pentodes\tPower pentode, AF output",
                          "6BQ5\tPower pentodes\tBeam power pentode like EL84"));
  // One line per type: EL84's second record does not list the type a second time.
}

TEST_F(ZelvoProgram, FindIgnoresLetterCaseAndPrintsUtf8) {
  struct Case {
    std::string text;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"L8", {"EL84", "ECL82", "6BQ5"}},
      {"TRIODE", {"ECC83", "ECL82"}},
      {"\xC2\xB5=70", {"ECL82"}},  // µ typed in UTF-8 finds the code page 437 byte
      {"xz", {"XZ1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ProgramResult result = Run({"find", c.text});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> names;
    for (const std::string& line : SplitLines(result.out))
      names.push_back(line.substr(0, line.find('\t')));
    EXPECT_EQ(names, c.names);
  }
  EXPECT_THAT(Run({"find", "ecl"}).out,
              HasSubstr("ECL82\tR\xC3\xB6hren, \"special\"\tTriode-pentode, gm 2.2 mA/V, "
                        "\xC2\xB5=70\n"));
  // A record in no category has an empty category field.
  EXPECT_EQ(Run({"find", "XZ1"}).out, "XZ1\t\tWithout a category\n");
}

TEST_F(ZelvoProgram, FindComparesNamesWithoutBlanksAndHyphensAndAsksTheTable) {
  struct Case {
    std::string text;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"EL 84", {"EL84"}},
      {"e-l8", {"EL84"}},  // the function text is searched as written: 6BQ5's "EL84" differs
      {"C 8", {"ECC83"}},
      // A type only the table knows: the catalog's types it gives, after everything else.
      {"cv2975", {"EL84"}},
      {"CV-2975", {"EL84"}},
      // A text without a letter or digit finds by function only, not every name.
      {"-", {"ECL82"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ProgramResult result = Run({"find", c.text});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    std::vector<std::string> names;
    for (const std::string& line : SplitLines(result.out))
      names.push_back(line.substr(0, line.find('\t')));
    EXPECT_EQ(names, c.names);
  }
  // The table is asked only for a type the catalog lacks: XZ1's substitute stays out.
  EXPECT_EQ(Run({"find", "xz1"}).out, "XZ1\t\tWithout a category\n");
}

TEST_F(ZelvoProgram, FindWithoutMatchEndsWithOne) {
  const ProgramResult result = Run({"find", "KT88"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  ExpectOneErrorLine(result, "no type matches \"KT88\"");
}

// --- show -------------------------------------------------------------------------------

TEST_F(ZelvoProgram, ShowPrintsThePageAsItIsSavedWithLfLineEnds) {
  const ProgramResult result = Run({"show", "ECC83"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out,
            "Type: ECC83\n"
            "Function: Double triode, mu 100\n"
            "Base type: B9A\n"
            "\n"
            "Pin-out:\n"
            " 1: anode (a')\n"
            " 2: grid (g')\n"
            " 3: cathode (k')\n"
            "\n"
            "Description:\n"
            "Low-noise AF preamplifier.\n"
            "\n"
            "Heater 12.6 V 0.15 A\n");
}

TEST_F(ZelvoProgram, ShowPrintsEveryRecordOfTheNameInFileOrder) {
  const ProgramResult result = Run({"show", "el84"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out,
            "Type: EL84\n"
            "Function: Power pentode, AF output\n"
            "Base type: B9A\n"
            "\n"
            "Pin-out:\n"
            " 1: i.c.\n"
            " 2: grid 1\n"
            " 4: heater\n"
            "\n"
            "Description:\n"
            "First EL84 record.\n"
            "\n"
            "Type: EL84\n"
            "Function: Power pentode, second record\n"
            "Base type: B9A\n"
            "\n"
            "Pin-out:\n"
            " 1: anode\n"
            "\n"
            "Description:\n"
            "Second EL84 record, gr\xC3\xB6\xC3\x9F"
            "er.\n");
}

TEST_F(ZelvoProgram, ShowOfAnUnknownNameEndsWithOne) {
  const ProgramResult result = Run({"show", "EL8"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  ExpectOneErrorLine(result, "no type \"EL8\" in the catalog; near names: EL84");
  ExpectOneErrorLine(Run({"show", "KT88"}), "no type \"KT88\" in the catalog");
}

TEST_F(ZelvoProgram, ShowFindsTheTypeAsF3FindsItAndSaysWhichItShows) {
  struct Case {
    std::string name;
    std::string shown;
    std::string note;  // the line on stderr, "" for none
  };
  const Case cases[] = {
      {"6bq5", "6BQ5", ""},
      {"el-84", "EL84", "\"el-84\" read as EL84"},
      {"XZ 1", "XZ1", "\"XZ 1\" read as XZ1"},
      // Two names of one tube: the first with a record.
      {"ECC83/12AX7", "ECC83", "\"ECC83/12AX7\" read as ECC83, the first of its names the "
                               "catalog holds"},
      {"12AX7, ECC83", "ECC83", "\"12AX7, ECC83\" read as ECC83, the first of its names the "
                                "catalog holds"},
      {"EL84 6BQ5", "EL84", "\"EL84 6BQ5\" read as EL84, the first of its names the catalog "
                            "holds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramResult result = Run({"show", c.name});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.out, ::testing::StartsWith("Type: " + c.shown + "\n"));
    EXPECT_EQ(result.err, c.note.empty() ? "" : "zelvo: " + c.note + "\n");
  }
  // Every record of the type is shown, as for the name written exactly.
  EXPECT_EQ(Run({"show", "E L 8 4"}).out, Run({"show", "EL84"}).out);
}

TEST_F(ZelvoProgram, ShowOfATypeOnlyTheTableKnowsListsItsPairsAndEndsWithOne) {
  struct Case {
    std::string name;
    std::string err;
  };
  const Case cases[] = {
      {"vt231", "zelvo: no record; the substitution table knows:\n  VT-231\t6SN7GT\n"},
      {"EF89", "zelvo: no record; the substitution table knows:\n  EF89\t6DA6\n"},
      {"QQ1/EF-89", "zelvo: no record; the substitution table knows:\n  EF89\t6DA6\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramResult result = Run({"show", c.name});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.err);
  }
  // A name only on the substitute side is no type the table knows.
  ExpectOneErrorLine(Run({"show", "6DA6"}), "no type \"6DA6\" in the catalog");
}

TEST_F(ZelvoProgram, ShowUsesTheLabelsOfTheTranslation) {
  dir.Write("language/.keep", "");
  fs::copy_file(fs::path(ZELVO_STAGE_DIR) / "language/zelvo_de.mo", dir / "language/zelvo_de.mo");
  dir.Write("library/zelvo_de.edf", kCatalog);
  const ProgramResult result = Run({"--lang", "de", "show", "6BQ5"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_THAT(result.out, ::testing::StartsWith("Typ: 6BQ5\n"));
  EXPECT_THAT(result.out, HasSubstr("\nBelegung:\n 1: i.c.\n"));
}

// --- subst ------------------------------------------------------------------------------

// Without the table's side file (an older installation) each pair is printed unmarked, with the
// third and fourth fields empty.
TEST_F(ZelvoProgram, SubstListsThePairsOfTheNameInBothDirections) {
  const ProgramResult result = Run({"subst", "ecc83"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "CV4004\tECC83\t\t\nECC83\t12AX7\t\t\nECC83\tE83CC\t\t\n");
  EXPECT_EQ(Run({"subst", "6BQ5"}).out, "EL84\t6BQ5\t\t\n");
}

TEST_F(ZelvoProgram, SubstFindsTheNameAsF3FindsIt) {
  EXPECT_EQ(Run({"subst", "vt231"}).out, "VT-231\t6SN7GT\t\t\n");
  EXPECT_EQ(Run({"subst", "cv 4004"}).out, "CV4004\tECC83\t\t\n");
  const ProgramResult dual = Run({"subst", "6DA6/EL84"});
  ASSERT_EQ(dual.exitCode, 0) << dual.err;
  // 6DA6 is a name the table holds: it is the one taken.
  EXPECT_EQ(dual.out, "EF89\t6DA6\t\t\n");
  ExpectOneErrorLine(dual, "\"6DA6/EL84\" read as 6DA6, the first of its names the table holds");
  EXPECT_EQ(Run({"subst", "QQ1 EL84"}).out, "EL84\t6BQ5\t\t\nCV2975\tEL84\t\t\n");
}

// With the side file: direct or near and the note, in UTF-8, direct pairs first; a line of the
// side file that does not name its record's pair leaves that pair unmarked.
TEST_F(ZelvoProgram, SubstSaysDirectOrNearWithTheNoteDirectFirst) {
  dir.Write("library/subst_notes.txt",
            "CV4004\tECC83\tdirect\t\n"
            "ECC83\t12AX7\tnear\tsame tube, heater for 12.6 V too\n"
            "EL84\t6BQ5\tdirect\t\n"
            "ECC83\tE83CC\tdirect\tspecial quality (\x94 long life)\n"
            "VT-231\t6SN7\tdirect\tnot this record's pair\n");
  const ProgramResult result = Run({"subst", "ECC83"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out,
            "CV4004\tECC83\tdirect\t\n"
            "ECC83\tE83CC\tdirect\tspecial quality (ö long life)\n"
            "ECC83\t12AX7\tnear\tsame tube, heater for 12.6 V too\n");
  EXPECT_EQ(Run({"subst", "VT231"}).out, "VT-231\t6SN7GT\t\t\n");
}

TEST_F(ZelvoProgram, SubstWithoutPairEndsWithOne) {
  const ProgramResult result = Run({"subst", "ECC8"});
  EXPECT_EQ(result.exitCode, 1);
  ExpectOneErrorLine(result, "no substitution pair holds \"ECC8\"");
}

TEST_F(ZelvoProgram, SubstWithoutTableEndsWithTwoButFindStillWorks) {
  fs::remove(dir / "library/subst.dat");
  const ProgramResult result = Run({"subst", "ECC83"});
  EXPECT_EQ(result.exitCode, 2);
  ExpectOneErrorLine(result, "cannot read the substitution table " + dir / "library/subst.dat");
  EXPECT_EQ(Run({"find", "ECC83"}).exitCode, 0);
}

// --- export -----------------------------------------------------------------------------

TEST_F(ZelvoProgram, ExportJsonParsesBackToEveryRecord) {
  const ProgramResult result = Run({"export", "--format", "json"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const nlohmann::json records = nlohmann::json::parse(result.out);
  ASSERT_TRUE(records.is_array());
  ASSERT_EQ(records.size(), 6u);
  std::vector<std::string> names;
  for (const auto& record : records) names.push_back(record.at("name"));
  EXPECT_THAT(names, ElementsAre("ECC83", "EL84", "6BQ5", "ECL82", "EL84", "XZ1"));

  const nlohmann::json& ecc83 = records[0];
  EXPECT_EQ(ecc83.at("category"), "Double triodes");
  EXPECT_EQ(ecc83.at("function"), "Double triode, mu 100");
  EXPECT_EQ(ecc83.at("base"), "B9A");
  EXPECT_EQ(ecc83.at("pins"), nlohmann::json({"anode (a')", "grid (g')", "cathode (k')"}));
  EXPECT_EQ(ecc83.at("description"),
            nlohmann::json({"Low-noise AF preamplifier.", "", "Heater 12.6 V 0.15 A"}));
  // Pin 3 is empty: the index stays the pin number minus one.
  EXPECT_EQ(records[1].at("pins"), nlohmann::json({"i.c.", "grid 1", "", "heater"}));
  EXPECT_EQ(records[2].at("description"), nlohmann::json::array());
  EXPECT_EQ(records[3].at("category"), "R\xC3\xB6hren, \"special\"");
  EXPECT_EQ(records[3].at("function"), "Triode-pentode, gm 2.2 mA/V, \xC2\xB5=70");
  EXPECT_EQ(records[4].at("function"), "Power pentode, second record");
  EXPECT_EQ(records[5].at("category"), "");
  EXPECT_EQ(records[5].at("pins"), nlohmann::json::array());
  EXPECT_THAT(result.out, Not(HasSubstr("\r")));
}

// RFC 4180: fields separated by commas, quoted when they hold a comma, a quote or a line
// break, quotes inside doubled. Returns the rows of fields.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      if (!field.empty()) throw std::runtime_error("a quote inside an unquoted field");
      quoted = true;
    } else if (c == ',') {
      row.push_back(field);
      field.clear();
    } else if (c == '\n') {
      row.push_back(field);
      field.clear();
      rows.push_back(row);
      row.clear();
    } else {
      field += c;
    }
  }
  if (quoted || !field.empty() || !row.empty()) throw std::runtime_error("the last row is cut");
  return rows;
}

TEST_F(ZelvoProgram, ExportCsvReadsBackWithAHeaderRow) {
  const ProgramResult result = Run({"export", "--format=csv"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::vector<std::vector<std::string>> rows = ReadCsv(result.out);
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_THAT(rows[0], ElementsAre("name", "category", "function", "base", "pins", "description"));
  for (const auto& row : rows) EXPECT_EQ(row.size(), 6u);
  EXPECT_THAT(rows[1], ElementsAre("ECC83", "Double triodes", "Double triode, mu 100", "B9A",
                                   "anode (a')\ngrid (g')\ncathode (k')",
                                   "Low-noise AF preamplifier.\n\nHeater 12.6 V 0.15 A"));
  EXPECT_EQ(rows[2][4], "i.c.\ngrid 1\n\nheater");
  EXPECT_THAT(rows[4], ElementsAre("ECL82", "R\xC3\xB6hren, \"special\"",
                                   "Triode-pentode, gm 2.2 mA/V, \xC2\xB5=70", "B9A", "triode grid",
                                   "Frame output, \"quoted\", with commas"));
  EXPECT_THAT(rows[6], ElementsAre("XZ1", "", "Without a category", "Octal", "", ""));
}

TEST_F(ZelvoProgram, ExportWritesEachByteOfTheRecords) {
  // A tab and a form feed are the only control bytes that reach the export; quotes and
  // backslashes are escaped, code page 437 letters are UTF-8, also inside a long line.
  const std::string zs(20, 'z');
  dir.Write("library/zelvo_en.edf",
            testsupport::Lines({"CTGR", "Tri\"odes\\", "END", "CPNM A\\1", "CPCT 1",
                                "CPDS tab\there, form\ffeed, bell\x07", "CPPC B9A", "CPPN",
                                "\"a\"", "", "\x94", "END", "CPLD", "x,y",
                                zs + "\"q\\" + zs + "\x81", "END", "CPNM B2", "CPCT 2"}));
  const ProgramResult json = Run({"export"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  EXPECT_EQ(json.out, R"([
{"name":"A\\1","category":"Tri\"odes\\","function":"tab\there, form\ffeed, bell","base":"B9A","pins":["\"a\"","","ö"],"description":["x,y",")" +
                          zs + R"(\"q\\)" + zs + R"(ü"]},
{"name":"B2","category":"","function":"","base":"","pins":[],"description":[]}
]
)");
  const ProgramResult csv = Run({"export", "--format", "csv"});
  ASSERT_EQ(csv.exitCode, 0) << csv.err;
  EXPECT_EQ(csv.out, "name,category,function,base,pins,description\n"
                     "A\\1,\"Tri\"\"odes\\\",\"tab\there, form\ffeed, bell\",B9A,"
                     "\"\"\"a\"\"\n\nö\",\"x,y\n" +
                         zs + "\"\"q\\" + zs + "ü\"\n"
                         "B2,,,,,\n");
}

TEST_F(ZelvoProgram, ExportKeepsTheOrderOfTheListWhereTheFileHasAnother) {
  // The category block comes after two records: the list starts again there, so its first
  // entry is the record after the block, and the walk over the file finds it last.
  dir.Write("library/zelvo_en.edf",
            testsupport::Lines({"CPNM EARLY", "CPNM EARLY2", "CPDS second in the list", "CTGR",
                                "Triodes", "END", "CPNM LATE", "CPCT 1", "CPDS first in the list"}));
  const ProgramResult json = Run({"export"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  EXPECT_EQ(json.out,
            "[\n"
            "{\"name\":\"LATE\",\"category\":\"Triodes\",\"function\":\"first in the list\","
            "\"base\":\"\",\"pins\":[],\"description\":[]},\n"
            "{\"name\":\"EARLY2\",\"category\":\"\",\"function\":\"second in the list\","
            "\"base\":\"\",\"pins\":[],\"description\":[]}\n"
            "]\n");
  const ProgramResult csv = Run({"export", "--format", "csv"});
  ASSERT_EQ(csv.exitCode, 0) << csv.err;
  EXPECT_EQ(csv.out,
            "name,category,function,base,pins,description\n"
            "LATE,Triodes,first in the list,,,\n"
            "EARLY2,,second in the list,,,\n");
}

TEST_F(ZelvoProgram, ExportOfACatalogWithoutRecordsEndsWithOne) {
  dir.Write("library/zelvo_en.edf", "RECS 0\r\nCTGR\r\nTriodes\r\nEND\r\n");
  const ProgramResult json = Run({"export"});
  EXPECT_EQ(json.exitCode, 1);
  EXPECT_EQ(nlohmann::json::parse(json.out), nlohmann::json::array());
  const ProgramResult csv = Run({"export", "--format", "csv"});
  EXPECT_EQ(csv.exitCode, 1);
  EXPECT_EQ(csv.out, "name,category,function,base,pins,description\n");
}

// --- fits -------------------------------------------------------------------------------

// One socket, B9A: pins of a power pentode, and types that fit it more or less.
std::string FitsCatalog() {
  const auto record = [](const std::string& name, const std::string& base,
                         const std::string& firstPin, const std::string& heater) {
    return std::vector<std::string>{"CPNM " + name,
                                    "CPCT 1",
                                    "CPDS pentode",
                                    "CPPC " + base,
                                    "CPPN",
                                    firstPin,
                                    "grid 1",
                                    "cathode",
                                    "heater",
                                    "heater",
                                    "i.c.",
                                    "anode",
                                    "i.c.",
                                    "grid 2",
                                    "END",
                                    "CPLD",
                                    "Heater " + heater + " V 0.3 A",
                                    "END"};
  };
  std::vector<std::string> lines = {"CTGR", "Pentodes", "END"};
  for (const auto& r :
       {record("EL84", "B9A", "i.c.", "6.3"), record("PL84", "B9A", "i.c.", "15"),
        record("XL84", "B9A", "grid 3", "6.3"), record("6BQ5", "B9A", "i.c.", "6.3"),
        record("OC84", "Octal", "i.c.", "6.3"), record("ODD1", "B9A", "frobnicator", "6.3")}) {
    lines.insert(lines.end(), r.begin(), r.end());
  }
  return testsupport::Lines(lines);
}

TEST_F(ZelvoProgram, FitsListsTheTypesForTheSocketRankedAsF6RanksThem) {
  dir.Write("library/zelvo_en.edf", FitsCatalog());
  const ProgramResult result = Run({"fits", "el84"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // The same pins and heater, then the same pins with another heater, with the note; a grid 3
  // of its own where the socket's tube has an internal connection (XL84), or another base,
  // never fits.
  EXPECT_EQ(result.out,
            "6BQ5\tsame\t6.3 V 0.3 A\t\n"
            "PL84\tother heater\t15 V 0.3 A\tother heater voltage: 15 V, not 6.3 V\n");
}

TEST_F(ZelvoProgram, FitsWithoutAnswerEndsWithOne) {
  dir.Write("library/zelvo_en.edf", FitsCatalog());
  const ProgramResult unreadable = Run({"fits", "ODD1"});
  EXPECT_EQ(unreadable.exitCode, 1);
  EXPECT_EQ(unreadable.out, "");
  ExpectOneErrorLine(unreadable, "the pin-out of \"ODD1\" cannot be read: nothing to compare");
  const ProgramResult alone = Run({"fits", "OC84"});
  EXPECT_EQ(alone.exitCode, 1);
  ExpectOneErrorLine(alone, "no other type fits the socket of \"OC84\"");
  const ProgramResult unknown = Run({"fits", "KT88"});
  EXPECT_EQ(unknown.exitCode, 1);
  ExpectOneErrorLine(unknown, "no type \"KT88\" in the catalog");
  const ProgramResult tableOnly = Run({"fits", "EF-89"});
  EXPECT_EQ(tableOnly.exitCode, 1);
  EXPECT_EQ(tableOnly.err, "zelvo: no record; the substitution table knows:\n  EF89\t6DA6\n");
}

TEST_F(ZelvoProgram, FitsFindsTheNameAsF3FindsIt) {
  dir.Write("library/zelvo_en.edf", FitsCatalog());
  const std::string el84 = Run({"fits", "EL84"}).out;
  ASSERT_FALSE(el84.empty());
  for (const std::string name : {"el-84", "EL84/6L6"}) {
    SCOPED_TRACE(name);
    const ProgramResult result = Run({"fits", name});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, el84);
    EXPECT_THAT(result.err, HasSubstr("read as EL84"));
  }
  // A zero for the O of a name that begins with one.
  EXPECT_THAT(Run({"fits", "0C84"}).err, HasSubstr("\"0C84\" read as OC84"));
}

// --- language, installation, command line ----------------------------------------------

TEST_F(ZelvoProgram, TheLanguageComesFromLangOptionThenConfigurationThenLang) {
  dir.Write("library/zelvo_de.edf", testsupport::Lines({"RECS 1", "CTGR", "Trioden", "END",
                                                        "CPNM EC92", "CPCT 1", "CPDS Triode"}));
  EXPECT_EQ(Run({"find", "EC"}, "de_DE.UTF-8").out, "EC92\tTrioden\tTriode\n");
  EXPECT_THAT(Run({"find", "EC"}, "C").out, HasSubstr("ECC83"));
  EXPECT_THAT(Run({"--lang", "en", "find", "EC"}, "de_DE.UTF-8").out, HasSubstr("ECC83"));
  // A language from LANG without a catalog falls back to English, as in the program; one
  // asked for with --lang does not.
  EXPECT_THAT(Run({"find", "EC"}, "fr_FR.UTF-8").out, HasSubstr("ECC83"));
  EXPECT_EQ(Run({"--lang", "fr", "find", "EC"}, "fr_FR.UTF-8").exitCode, 2);
  // A user's own configuration is read instead of the installed one, as the program reads it.
  user.Write("zelvo/zelvocat.cfg", "FP=default.pal\r\nLN=de\r\n");
  EXPECT_EQ(Run({"find", "EC"}).out, "EC92\tTrioden\tTriode\n");
  fs::remove(user / "zelvo/zelvocat.cfg");
  EXPECT_THAT(Run({"find", "EC"}).out, HasSubstr("ECC83"));
  dir.Write("config/zelvocat.cfg", "FP=default.pal\r\nLN=de\r\n");
  EXPECT_EQ(Run({"find", "EC"}).out, "EC92\tTrioden\tTriode\n");
  EXPECT_THAT(Run({"find", "EC", "--lang", "en"}).out, HasSubstr("ECC83"));
}

TEST_F(ZelvoProgram, AMissingCatalogOrConfigurationEndsWithTwoAndOneLine) {
  const ProgramResult noCatalog = Run({"--lang", "fr", "find", "EL"});
  EXPECT_EQ(noCatalog.exitCode, 2);
  EXPECT_EQ(noCatalog.out, "");
  ExpectOneErrorLine(noCatalog, "there is no catalog for the language \"fr\": cannot open " +
                                    dir / "library/zelvo_fr.edf");

  fs::remove(dir / "config/zelvocat.cfg");
  const ProgramResult noConfiguration = Run({"find", "EL"});
  EXPECT_EQ(noConfiguration.exitCode, 2);
  ExpectOneErrorLine(noConfiguration,
                     "cannot open the configuration file " + dir / "config/zelvocat.cfg");
}

TEST_F(ZelvoProgram, FindsItsInstallationFromAnyCurrentDirectory) {
  // RunProgram starts it from the test's own directory, far from the installation; a second
  // installation elsewhere is found through its own copy of the program.
  testsupport::TempDir other;
  other.Write("bin/.keep", "");
  fs::copy_file(kStagedProgram, other / "bin/zelvo");
  fs::permissions(other / "bin/zelvo", fs::perms::owner_all);
  other.Write("config/zelvocat.cfg", "");
  other.Write("library/zelvo_en.edf",
              testsupport::Lines({"CTGR", "T", "END", "CPNM OTHER1", "CPCT 1"}));
  const platform::ScopedEnvironment lang("LANG", std::nullopt);
  const ProgramResult result = testsupport::RunProgram(other / "bin/zelvo", {"find", "O"});
  EXPECT_EQ(result.out, "OTHER1\tT\t\n");
}

TEST_F(ZelvoProgram, BadCommandLinesEndWithTwoAndOneLine) {
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{},
                                                    {"bogus"},
                                                    {"show"},
                                                    {"export", "--format", "xml"},
                                                    {"--lang", "../x", "find", "a"}}) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const ProgramResult result = Run(arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(SplitLines(result.err).size(), 1u);
    EXPECT_THAT(result.err, HasSubstr("see zelvo --help"));
  }
}

// Text from outside reaches the error line as one line without a control: a language code
// from the configuration, an argument with C1 bytes, an installation path with a line end.
TEST_F(ZelvoProgram, ErrorLinesCarryNoControlCharacters) {
  user.Write("zelvo/zelvocat.cfg", "FP=default.pal\r\nLN=\x1b[\r\n");
  const ProgramResult language = Run({"find", "EC"});
  EXPECT_EQ(language.exitCode, 2);
  EXPECT_THAT(language.err, HasSubstr("for the language \"?[\""));
  fs::remove(user / "zelvo/zelvocat.cfg");

  const ProgramResult argument = Run({"\x9b" "2J"});
  EXPECT_EQ(argument.exitCode, 2);
  EXPECT_THAT(argument.err, HasSubstr("unknown command \"?2J\""));

  testsupport::TempDir parent;
  const fs::path split = parent / "zelvo\nsplit";
  fs::create_directories(split / "bin");
  fs::copy_file(kStagedProgram, split / "bin/zelvo");
  fs::permissions(split / "bin/zelvo", fs::perms::owner_all);
  const platform::ScopedEnvironment lang("LANG", std::nullopt);
  const ProgramResult path = testsupport::RunProgram(split / "bin/zelvo", {"find", "EC"});
  EXPECT_EQ(path.exitCode, 2);
  EXPECT_THAT(path.err, HasSubstr("zelvo?split/config/zelvocat.cfg"));

  for (const ProgramResult* result : {&language, &argument, &path}) {
    EXPECT_EQ(SplitLines(result->err).size(), 1u) << result->err;
    for (const char c : result->err.substr(0, result->err.size() - 1)) {
      const auto b = static_cast<unsigned char>(c);
      EXPECT_FALSE(b < 0x20 || b == 0x7F || (b >= 0x80 && b < 0xA0)) << result->err;
    }
  }
}

// A reader that goes away early (here before the program writes) ends the program by SIGPIPE
// (141), as any filter, with nothing on stderr.
TEST_F(ZelvoProgram, AReaderThatGoesAwayEndsItWithSigpipe) {
  const platform::ScopedEnvironment lang("LANG", std::nullopt);
  const ProgramResult result = testsupport::RunProgram(
      "/bin/bash",
      {"-c", "set -o pipefail; (sleep 0.2; exec \"$0\" export --format csv) | true",
       dir / "bin/zelvo"});
  EXPECT_EQ(result.exitCode, 128 + SIGPIPE);
  EXPECT_EQ(result.err, "");
}

TEST_F(ZelvoProgram, HelpPrintsTheUsageWithoutAnInstallation) {
  fs::remove(dir / "config/zelvocat.cfg");
  const ProgramResult result = Run({"--help"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_THAT(result.out, HasSubstr("Usage: zelvo"));
  EXPECT_EQ(result.err, "");
}

// A full disk, and a file size limit (SIGXFSZ at its default, so that only the program's own
// handling keeps it from being ended by the signal; the error line goes through a pipe, which
// the limit does not hold back).
TEST_F(ZelvoProgram, OutputThatCannotBeWrittenEndsWithTwo) {
  const platform::ScopedEnvironment lang("LANG", std::nullopt);
  for (const std::string& shell :
       {std::string("exec \"$0\" export > /dev/full"),
        std::string("set -o pipefail; { trap - XFSZ; ulimit -f 0; exec \"$0\" export > "
                    "\"$1/out.csv\"; } 2>&1 | cat >&2")}) {
    SCOPED_TRACE(shell);
    const ProgramResult result =
        testsupport::RunProgram("/bin/bash", {"-c", shell, dir / "bin/zelvo", dir.Path().string()});
    EXPECT_EQ(result.exitCode, 2);
    ExpectOneErrorLine(result, "cannot write the output");
  }
}

TEST_F(ZelvoProgram, AnArgumentThatIsNotTextEndsWithTwo) {
  const ProgramResult result = Run({"find", "\xFF\xFE"});
  EXPECT_EQ(result.exitCode, 2);
  ExpectOneErrorLine(result, "the argument is not text in the terminal's character set");
}

}  // namespace
