// zelvo-catalog-check, run on small catalogs: a clean one passes, and each fault the program
// would silently cut, ignore or misread is reported at its line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

using ::testing::HasSubstr;
using testsupport::ProgramResult;
using testsupport::RunProgram;

const std::string kTool = ZELVO_CATALOG_CHECK_TOOL;

using Lines = std::vector<std::string>;

// A clean catalog of three records; the numbers are the line numbers the cases refer to. Some
// lines stand exactly at their limits, and blanks beyond a limit are no loss.
Lines CleanCatalog() {
  return {
      "# Catalog for the checker's tests",                               // 1
      "RECS 3",                                                          // 2
      "DSCR Test catalog",                                               // 3
      "CTGR",                                                            // 4
      "Double triodes",                                                  // 5
      "Power pentodes",                                                  // 6
      "END",                                                             // 7
      "",                                                                // 8
      "CPNM ECC83   # the European name",                                // 9
      "CPCT 1",                                                          // 10
      "CPDS Double triode, high mu, for AF preamplifiers and drivers.",  // 11: 57 characters
      "CPPC B9A",                                                        // 12
      "CPPN",                                                            // 13
      "anode (a')",                                                      // 14
      "grid (g')",                                                       // 15
      "cathode (k'), grid (g')",                                         // 16: 23 characters
      "heater                          ",                                // 17: blanks beyond 23
      "END",                                                             // 18
      "CPLD",                                                            // 19
      "Heaters 6.3 V 0.3 A or 12.6 V 0.15 A, noval.",                    // 20: 44 characters
      "",                                                                // 21
      "Equivalent: 12AX7.",                                              // 22
      "END",                                                             // 23
      "",                                                                // 24
      "CPNM EL84",                                                       // 25
      "CPCT 2",                                                          // 26
      "CPDS Power pentode",                                              // 27
      "CPPC B9A",                                                        // 28
      "CPPN",                                                            // 29
      "grid 1",                                                          // 30
      "cathode",                                                         // 31
      "END",                                                             // 32
      "CPLD",                                                            // 33
      "Output pentode, 12 W.",                                           // 34
      "END",                                                             // 35
      "# octal types",                                                   // 36
      "CPNM 6V6GT",                                                      // 37
      "CPCT 2",                                                          // 38
      "CPDS Beam power tetrode",                                         // 39
      "CPPC Octal",                                                      // 40
      "CPPN",                                                            // 41
      "no connection",                                                   // 42
      "END",                                                             // 43
      "CPLD",                                                            // 44
      "Audio output.",                                                   // 45
      "END",                                                             // 46
  };
}

// Edits on line numbers of the catalog as it stands when the edit is made.
std::function<void(Lines&)> Replace(std::size_t line, std::string text) {
  return [=](Lines& lines) { lines.at(line - 1) = text; };
}
std::function<void(Lines&)> Insert(std::size_t before, Lines texts) {
  return [=](Lines& lines) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(before - 1), texts.begin(),
                 texts.end());
  };
}
std::function<void(Lines&)> Erase(std::size_t first, std::size_t last = 0) {
  return [=](Lines& lines) {
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(first - 1),
                lines.begin() + static_cast<std::ptrdiff_t>(std::max(first, last)));
  };
}
std::function<void(Lines&)> Both(std::function<void(Lines&)> a, std::function<void(Lines&)> b) {
  return [=](Lines& lines) {
    a(lines);
    b(lines);
  };
}

Lines Many(std::size_t count, const std::string& prefix) {
  Lines lines;
  for (std::size_t i = 1; i <= count; ++i) lines.push_back(prefix + std::to_string(i));
  return lines;
}

// A catalog of n records spread over the given number of categories, every category used.
Lines GeneratedCatalog(std::size_t records, std::size_t categories) {
  Lines lines{"RECS " + std::to_string(records), "CTGR"};
  for (std::size_t c = 1; c <= categories; ++c) lines.push_back("Category " + std::to_string(c));
  lines.push_back("END");
  for (std::size_t r = 1; r <= records; ++r) {
    const Lines record{"CPNM T" + std::to_string(r),
                       "CPCT " + std::to_string(1 + r % categories),
                       "CPDS Test tube",
                       "CPPC B9A",
                       "CPPN",
                       "a",
                       "END",
                       "CPLD",
                       "b",
                       "END"};
    lines.insert(lines.end(), record.begin(), record.end());
  }
  return lines;
}

std::string Join(const Lines& lines, const std::string& lineEnd = "\n") {
  std::string text;
  for (const std::string& line : lines) text += line + lineEnd;
  return text;
}

class CatalogCheck : public ::testing::Test {
 protected:
  CatalogCheck() {
    dir.Write("base/b9a.png", "png");
    dir.Write("base/OCTAL.PNG", "png");
    dir.Write("base/compactron.png", "png");
    dir.Write("base/novar.png", "png");
  }
  ProgramResult Check(const std::string& text, std::vector<std::string> options = {"--utf8"}) {
    const std::string file = dir.Write("zelvo_en.edf", text);
    options.insert(options.begin(), file);
    options.insert(options.end(), {"--base-dir", dir / "base"});
    return RunProgram(kTool, options);
  }
  std::string File() const { return dir / "zelvo_en.edf"; }

  testsupport::TempDir dir;
};

// Whether the output holds a finding that begins with this text at this line (0: the file).
bool Reports(const std::string& out, const std::string& file, std::size_t line,
             const std::string& severity, const std::string& text) {
  const std::string prefix =
      file + (line > 0 ? ":" + std::to_string(line) : "") + ": " + severity + ": " + text;
  std::istringstream lines(out);
  for (std::string l; std::getline(lines, l);) {
    if (l.compare(0, prefix.size(), prefix) == 0) return true;
  }
  return false;
}

TEST_F(CatalogCheck, ACleanCatalogPassesWithExitCode0) {
  const Lines clean = CleanCatalog();
  ASSERT_EQ(clean.at(10).size() - 5, 57u);
  ASSERT_EQ(clean.at(15).size(), 23u);
  ASSERT_EQ(clean.at(19).size(), 44u);
  for (const char* lineEnd : {"\n", "\r\n"}) {
    const ProgramResult result = Check(Join(clean, lineEnd));
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_EQ(result.out, File() + ": 3 records, 2 categories: no problems found\n");
    EXPECT_EQ(result.err, "");
  }
}

// Blocks may end without END once they are full, and a pin line of blanks around E, N and D
// ends its block: none of that is a fault. (A base the program has no drawing of may have any
// number of pins.)
TEST_F(CatalogCheck, FullBlocksWithoutEndAreClean) {
  Lines lines{"RECS 2", "CTGR",         "Power pentodes",  "END", "CPNM EL84",
              "CPCT 1", "CPDS Pentode", "CPPC Novar",      "CPPN"};
  const Lines pins(48, "n.c.");  // 48 pin lines and no END: CPLD follows at once
  lines.insert(lines.end(), pins.begin(), pins.end());
  lines.push_back("CPLD");
  const Lines description = Many(90, "line ");  // 90 lines and no END: the next record
  lines.insert(lines.end(), description.begin(), description.end());
  // A pin-out END written with blanks between its letters still ends the block.
  const Lines next{"CPNM EL86", "CPCT 1", "CPDS Pentode", "CPPC B9A", "CPPN",
                   "a",         " E N D", "CPLD",         "b",        "END"};
  lines.insert(lines.end(), next.begin(), next.end());
  ProgramResult result = Check(Join(lines));
  EXPECT_EQ(result.exitCode, 0) << result.out;

  // 6000 records in 64 categories, with the END after the 64th name.
  result = Check(Join(GeneratedCatalog(6000, 64)));
  EXPECT_EQ(result.exitCode, 0) << result.out.substr(0, 2000);
  EXPECT_EQ(result.out, File() + ": 6000 records, 64 categories: no problems found\n");
}

struct Fault {
  const char* what;
  std::function<void(Lines&)> edit;
  std::size_t line;  // 0: the file as a whole
  const char* severity;
  std::string text;  // the beginning of the finding
};

TEST_F(CatalogCheck, ReportsEachFaultAtItsLine) {
  const std::string text300(300, 'a');
  const std::vector<Fault> faults = {
      // type names
      {"name over 16", Replace(9, "CPNM ABCDEFGHIJKLMNOPQ"), 9, "error",
       "type name \"ABCDEFGHIJKLMNOPQ\" is 17 characters long: the type list keeps "
       "\"ABCDEFGHIJKLMNOP\", under which the record cannot be found"},
      {"blanks in a name", Replace(9, "CPNM ECC 83"), 9, "warning",
       "type name \"ECC 83\" has blanks inside: the program removes them and reads \"ECC83\""},
      {"name the type search cannot take", Replace(9, "CPNM ECC83/12AX7"), 9, "warning",
       "type name \"ECC83/12AX7\" cannot be typed in the type search, which takes only A-Z, "
       "0-9 and \"-\": only the category lists lead to it"},
      {"name in lower case", Replace(9, "CPNM ecc83"), 9, "warning",
       "type name \"ecc83\" cannot be typed in the type search"},
      {"more than 6000 records", [](Lines& l) { l = GeneratedCatalog(6001, 64); },
       2 + 64 + 1 + 6000 * 10 + 1, "error", "more than 6000 records: the type list holds 6000"},
      // CPNM and CPCT pairing
      {"record without CPCT", Erase(26), 25, "error", "record \"EL84\" has no CPCT line"},
      {"pairing shifts after a record without CPCT", Erase(26), 25, "error",
       "the pairing of CPNM and CPCT lines shifts here: the type list gives record \"EL84\" the "
       "category of line 37; 2 records get a wrong category"},
      {"fewer CPCT than CPNM lines", Erase(26), 0, "error",
       "the file has 3 CPNM lines but 2 CPCT lines"},
      {"record with two CPCT", Insert(11, {"CPCT 2"}), 9, "error",
       "record \"ECC83\" has 2 CPCT lines (lines 10, 11)"},
      {"pairing shifts after a record with two CPCT", Insert(11, {"CPCT 2"}), 26, "error",
       "the pairing of CPNM and CPCT lines shifts here: the type list gives record \"EL84\" the "
       "category of line 11"},
      // RECS
      {"no RECS", Erase(2), 0, "error", "no RECS line"},
      {"RECS not a number", Replace(2, "RECS three"), 2, "error",
       "the RECS value \"three\" is not a number: the program reads the record count as 0"},
      {"RECS with trailing blanks", Replace(2, "RECS 3  "), 2, "error",
       "the RECS number is followed by blanks: the program reads the record count as 0"},
      {"RECS with a comment", Replace(2, "RECS 3 # records"), 2, "error",
       "the RECS number is followed by a blank before the comment: the program reads the "
       "record count as 0"},
      {"RECS not the number of records", Replace(2, "RECS 4"), 2, "error",
       "RECS says 4, but the file holds 3 records"},
      {"long catalog description", Replace(3, "DSCR " + std::string(40, 'd')), 3, "warning",
       "the catalog description is 41 characters long"},
      // text lengths
      {"pin over 23", Replace(15, "grid (g') of system one!"), 15, "error",
       "pin 2 is 24 characters long; the program keeps 23: \"grid (g') of system one\""},
      {"description over 44", Replace(21, "Heaters 6.3 V 0.3 A or 12.6 V 0.15 A, noval.."), 21,
       "error", "description line 2 is 45 characters long; the program keeps 44"},
      {"function over 64", Replace(27, "CPDS " + std::string(65, 'f')), 27, "error",
       "the function text is 65 characters long; the program keeps 64"},
      {"function over 57", Replace(27, "CPDS " + std::string(58, 'f')), 27, "warning",
       "the function text is 58 characters long; the data page shows 57"},
      {"base over 16", Replace(28, "CPPC B9A-ABCDEFGHIJKLM"), 28, "error",
       "the base type \"B9A-ABCDEFGHIJKLM\" is 17 characters long; the program keeps 16"},
      {"line over 255", Replace(45, text300), 45, "error",
       "the line is 300 characters long; the program reads only the first 255"},
      {"two blanks after CPDS", Replace(27, "CPDS  Power pentode"), 27, "warning",
       "more than one blank after CPDS: the function text begins with a blank"},
      {"second CPDS", Insert(28, {"CPDS for output stages"}), 28, "warning",
       "second CPDS line: the program appends its text to the function text"},
      {"CPDS after the pin-out", Insert(33, {"CPDS late"}), 33, "warning",
       "CPDS after the pin-out block: the program reads CPDS only between CPNM and CPPN"},
      // electrodes
      {"unreadable pin line", Replace(30, "grid one"), 30, "error",
       "pin 1: the electrodes of \"grid one\" cannot be read"},
      {"pin line that contradicts itself", Replace(31, "cathode (g')"), 31, "error",
       "pin 2: the electrodes of \"cathode (g')\" cannot be read"},
      {"pin line read as the program cuts it", Replace(42, "cathode + grid 3 + shield"), 42,
       "error", "pin 1: the electrodes of \"cathode + grid 3 + shie\" cannot be read"},
      // pins beyond the base
      {"a pin line past the last pin of the base",
       Insert(32, {"heater", "heater", "n.c.", "anode", "n.c.", "n.c.", "grid 2 (screen)",
                   "anode"}),
       39, "error",
       "record \"EL84\" has 10 pins, but its base \"B9A\" has 9: pin 10 has no place in the "
       "socket"},
      {"empty pin lines before the one past the base",
       Insert(32, {"", "", "", "", "", "", "", "", "", "anode"}), 41, "error",
       "record \"EL84\" has 12 pins, but its base \"B9A\" has 9: pin 12 has no place"},
      {"empty pin lines past the base", Insert(32, Lines(12, "")), 0, "", ""},
      {"pin past the base, its name written in lower case",
       Both(Replace(40, "CPPC octal"), Insert(43, Many(8, "grid "))), 50, "error",
       "record \"6V6GT\" has 9 pins, but its base \"octal\" has 8: pin 9"},
      // the top cap: the one line after the base's last pin
      {"a top cap after the last pin of the base",
       Insert(32, {"heater", "heater", "n.c.", "anode", "n.c.", "n.c.", "grid 2 (screen)",
                   "top cap: anode"}),
       0, "", ""},
      {"a German top cap after empty pin lines", Insert(32, {"", "", "", "", "", "", "",
                                                             "Kappe: Anode"}),
       0, "", ""},
      {"a top cap past the line after the base",
       Insert(32, {"", "", "", "", "", "", "", "", "top cap: anode"}), 40, "error",
       "record \"EL84\", base \"B9A\": the top cap stands in pin line 11; it belongs in line 10, "
       "right after the base's 9 pins"},
      {"a pin line after the top cap",
       Insert(32, {"", "", "", "", "", "", "", "top cap: anode", "", "grid 1"}), 41, "error",
       "record \"EL84\" has 12 pin lines, but its base \"B9A\" has 9 pins and a top cap: pin "
       "line 12 has no place on the tube"},
      {"two top caps", Insert(32, {"", "", "", "", "", "", "", "top cap: anode", "top cap: grid 1"}),
       40, "error", "record \"EL84\" has 11 pin lines, but its base \"B9A\" has 9 pins and a top cap"},
      {"a top cap among the pins of the base", Replace(31, "top cap: anode"), 31, "error",
       "record \"EL84\", base \"B9A\": pin 2 is written as the top cap, which takes the place of "
       "that pin: the top cap is pin line 10, after the base's 9 pins"},
      {"a pin line past the base that is no top cap tells how to write one",
       Insert(32, {"", "", "", "", "", "", "", "anode"}), 39, "error",
       "record \"EL84\" has 10 pins, but its base \"B9A\" has 9: pin 10 has no place in the "
       "socket (a top cap is written \"top cap: anode\" or \"Kappe: Anode\" in line 10)"},
      {"a top cap that names no electrode", Insert(32, {"", "", "", "", "", "", "", "top cap: n.c."}),
       39, "error", "pin 10: the electrodes of \"top cap: n.c.\" cannot be read"},
      {"a base without a drawing takes any number of pins",
       Both(Replace(40, "CPPC Novar"), Insert(43, Many(9, "grid "))), 0, "", ""},
      // "#" inside text
      {"indented description line", Replace(22, "   Equivalent: 12AX7."), 22, "warning",
       "description line 3 begins with blanks: the program removes them and shows the line "
       "flush left"},
      {"description line indented by a tab", Replace(34, "\tOutput pentode, 12 W."), 34, "warning",
       "description line 1 begins with blanks"},
      {"# in a description", Replace(34, "Output pentode #1 of the set"), 34, "error",
       "\"#\" in description line 1: the program cuts the text there and drops \"#1 of the "
       "set\""},
      {"# in a pin", Replace(30, "grid 1 #g1"), 30, "error", "\"#\" in pin 1"},
      {"# in the function", Replace(27, "CPDS Power pentode #1"), 27, "error",
       "\"#\" in the function text"},
      {"# in a category", Replace(6, "Power pentodes #2"), 6, "error", "\"#\" in category 2"},
      {"comment line in a pin-out", Replace(31, "# cathode"), 31, "warning",
       "comment line in the pin-out block: the program shows it as an empty pin 2"},
      // block sizes and ends
      {"49 pin lines", Insert(32, Many(47, "pin ")), 30 + 48, "error",
       "the pin-out block has more than 48 lines: the program reads 48 and skips this line"},
      {"91 description lines", Insert(35, Many(90, "line ")), 34 + 90, "error",
       "the description block has more than 90 lines: the program reads 90"},
      {"pin-out without END", Erase(32), 32, "error",
       "the pin-out block has no END: the program reads this line as pin 3"},
      {"description without END", Erase(23), 24, "warning",
       "the description block has no END: the program ends it here, where the next record "
       "begins"},
      {"pin-out without END before the next record", Erase(32, 36), 32, "warning",
       "the pin-out block has no END: the program ends it here"},
      {"category block without END", Erase(7), 8, "error",
       "the category block has no END: the program reads this line as category 4"},
      {"END with a blank in the category block", Replace(7, "END "), 7, "error",
       "\"END \" does not end the category block (only \"END\" or \"end\" alone do): the program "
       "reads it as category 3"},
      {"end in a pin-out", Replace(18, "end"), 18, "error",
       "\"end\" does not end the pin-out block (only \"END\" does): the program reads it as pin 5"},
      {"no CPPN", Erase(29, 35), 25, "error",
       "record \"EL84\" has no CPPN line: the program finds neither pin-out nor description"},
      {"CPLD before CPPN", Erase(29), 32, "error", "CPLD before CPPN"},
      {"no CPLD", Erase(33), 25, "error",
       "record \"EL84\" has no CPLD line: the program finds no description"},
      {"no CPPC", Erase(28), 25, "error", "record \"EL84\" has no CPPC line: it has no base type"},
      {"stray line", Insert(24, {"Stray text"}), 24, "warning",
       "the program ignores this line: \"Stray text\""},
      {"record before CTGR", Insert(4, {"CPNM EARLY", "CPCT 1"}), 4, "error",
       "record before the CTGR line"},
      // categories
      {"category 0", Replace(10, "CPCT 0"), 10, "error",
       "category number 0 is out of range (1-64): the program puts the record in no category"},
      {"category 65", Replace(10, "CPCT 65"), 10, "error",
       "category number 65 is out of range (1-64)"},
      {"category not a number", Replace(10, "CPCT one"), 10, "error",
       "the category number \"one\" is not a number"},
      {"missing category", Replace(10, "CPCT 3"), 10, "error",
       "category number 3 names no category: the category block has 2"},
      {"empty category", Both(Insert(7, {""}), Replace(11, "CPCT 3")), 11, "error",
       "category number 3 names an empty category (line 7)"},
      {"empty line in the category block", Insert(7, {""}), 7, "error",
       "empty line in the category block: the program stores it as an empty category 3"},
      {"comment line in the category block", Insert(7, {"# more to come"}), 7, "error",
       "comment line in the category block: the program stores it as an empty category 3"},
      {"category over 50", Replace(6, "Power pentodes " + std::string(40, 'p')), 6, "error",
       "category 2 is 55 characters long; the program keeps 50"},
      {"category without records", Insert(7, {"Rectifiers"}), 7, "warning",
       "category 3 \"Rectifiers\" has no records: its list is empty"},
      {"more than 64 categories", Insert(7, Many(63, "Category ")), 5 + 64, "error",
       "more than 64 categories"},
      // pictures
      {"no picture", Replace(40, "CPPC Loctal"), 40, "error",
       "no picture of the base \"Loctal\": the program shows \"Loctal.png\", which is not in"},
      {"picture name cut to 7", Replace(40, "CPPC Compactron"), 40, "error",
       "no picture of the base \"Compactron\": the program shows \"Compact.png\""},
      // characters and the end of the file
      {"not in code page 437", Replace(45, "Audio output, Ж"), 45, "error",
       "character U+0416 \"Ж\" is not in code page 437"},
      {"not UTF-8", Replace(45, "Audio \xff"), 45, "error", "byte 0xFF is not UTF-8"},
      {"Ctrl-Z", Insert(24, {"\x1a"}), 24, "error",
       "a Ctrl-Z character ends the file here; the program reads nothing after it"},
      // control characters in text the program draws
      {"bells in a description", Replace(34, "Output pentode\a\a\a"), 34, "warning",
       "control character (code 7) in the text: the program does not show it but rings the "
       "terminal bell whenever the text is drawn"},
      {"backspace in a pin", Replace(30, "grid\b1"), 30, "warning",
       "control character (code 8) in the text: the program does not show it but moves back"},
      {"escape in the function", Replace(27, "CPDS Power \x1b[1m pentode"), 27, "warning",
       "control character (code 27) in the text: the program shows it as a symbol"},
      {"control character in a category", Replace(6, "Power\x01pentodes"), 6, "warning",
       "control character (code 1) in the text"},
  };
  for (const Fault& fault : faults) {
    Lines lines = CleanCatalog();
    fault.edit(lines);
    const ProgramResult result = Check(Join(lines));
    if (fault.text.empty()) {  // a case that is no fault
      EXPECT_EQ(result.exitCode, 0) << fault.what << "\n" << result.out;
      continue;
    }
    EXPECT_EQ(result.exitCode, 1) << fault.what;
    EXPECT_TRUE(Reports(result.out, File(), fault.line, fault.severity, fault.text))
        << fault.what << ": expected at line " << fault.line << ": " << fault.text << "\ngot:\n"
        << result.out.substr(0, 3000);
  }
}

// Escape sequences in the data: a base type that holds one would hand it to the picture viewer
// in the picture's name, and no finding writes one to the terminal that shows the findings.
TEST_F(CatalogCheck, ControlCharactersReachNeitherTheViewerNorTheTerminal) {
  Lines lines = CleanCatalog();
  Replace(40, "CPPC \x1b]2;X\x07")(lines);  // sets the window title
  Replace(16, "cathode \x1b[2J and grids, too long")(lines);
  const ProgramResult result = Check(Join(lines));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(Reports(result.out, File(), 40, "error",
                      "the base type \"\\x1b]2;X\\x07\" holds a control character (code 27): it "
                      "reaches the picture viewer in the picture's file name"))
      << result.out;
  EXPECT_THAT(result.out, HasSubstr("\"cathode \\x1b[2J and grids,"));
  EXPECT_EQ(result.out.find('\x1b'), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find('\x07'), std::string::npos) << result.out;
}

// Lengths count the characters the program gets: a UTF-8 letter is one code page 437 byte.
TEST_F(CatalogCheck, CountsCharactersInTheCodePageTheProgramReads) {
  Lines lines = CleanCatalog();
  Replace(16, "Metallhülle + Kathode 1")(lines);  // 23 characters, 24 bytes in UTF-8
  EXPECT_EQ(Check(Join(lines)).exitCode, 0);
  ProgramResult result = Check(Join(lines), {});  // read as if it were code page 437
  EXPECT_TRUE(Reports(result.out, File(), 16, "error", "pin 3 is 24 characters long"))
      << result.out;

  Replace(16, "Metallh\x81lle + Kathode 1")(lines);  // the same in code page 437
  result = Check(Join(lines), {});
  EXPECT_EQ(result.exitCode, 0) << result.out;
  result = Check(Join(lines));
  EXPECT_TRUE(Reports(result.out, File(), 16, "error", "byte 0x81 is not UTF-8")) << result.out;
}

TEST_F(CatalogCheck, UsageErrorsAndUnreadableFilesEndWithExitCode2) {
  const std::string catalog = dir.Write("zelvo_en.edf", Join(CleanCatalog()));
  const std::vector<std::vector<std::string>> calls = {
      {},
      {catalog, "--frobnicate"},
      {catalog, catalog},
      {catalog, "--base-dir"},
      {catalog, "--base-dir", dir / "no-such-dir"},
      {dir / "missing.edf"},
      {dir / "no-catalogs"},  // a library folder without catalogs
  };
  std::filesystem::create_directory(dir / "no-catalogs");
  for (const std::vector<std::string>& arguments : calls) {
    const ProgramResult result = RunProgram(kTool, arguments);
    EXPECT_EQ(result.exitCode, 2) << ::testing::PrintToString(arguments);
    EXPECT_THAT(result.err, HasSubstr("zelvo-catalog-check: "))
        << ::testing::PrintToString(arguments);
    EXPECT_EQ(result.out, "");
  }
  EXPECT_THAT(RunProgram(kTool, {dir / "missing.edf"}).err,
              HasSubstr("cannot read " + dir / "missing.edf" + ": No such file or directory"));
}

// The catalogs that the installation ships, checked as the maintainer checks them.
class ShippedCatalog : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedCatalog, PassesTheCheckerClean) {
  const std::string source = ZELVO_SOURCE_DIR;
  const std::string catalog = "data/library/zelvo_" + GetParam() + ".edf";
  ASSERT_TRUE(std::filesystem::exists(source + "/" + catalog)) << catalog;
  const ProgramResult result = RunProgram(
      kTool, {source + "/" + catalog, "--utf8", "--base-dir", source + "/data/library/base"});
  EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedCatalog, ::testing::Values("en", "de"));

}  // namespace
