// zelvo-catalog-check on a whole library folder: the catalogs of two languages against each
// other and the readable substitution table against the catalogs, on small fixture libraries.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::ProgramResult;
using testsupport::RunProgram;

const std::string kTool = ZELVO_CATALOG_CHECK_TOOL;

using Lines = std::vector<std::string>;

// The English catalog; the numbers are the line numbers the cases refer to.
Lines English() {
  // The cases refer to numbers by position. ECC83 has five in its description, 6.3, 0.3, 12.6,
  // 0.15 and 100, so its "number 3" is 12.6; EL84 has 12 and 250, and 6V6GT has none. A changed
  // figure or an added line here shifts the expected texts and line numbers of the tests below.
  return {
      "RECS 3",                                 // 1
      "CTGR",                                   // 2
      "Double triodes",                         // 3
      "Power pentodes",                         // 4
      "END",                                    // 5
      "CPNM ECC83",                             // 6
      "CPCT 1",                                 // 7
      "CPDS Double triode",                     // 8
      "CPPC B9A",                               // 9
      "CPPN",                                   // 10
      "anode (a')",                             // 11
      "grid (g')",                              // 12
      "cathode (k')",                           // 13
      "heater",                                 // 14
      "END",                                    // 15
      "CPLD",                                   // 16
      "Heater 6.3 V 0.3 A or 12.6 V 0.15 A.",   // 17
      "Gain 100 per system.",                   // 18
      "END",                                    // 19
      "CPNM EL84",                              // 20
      "CPCT 2",                                 // 21
      "CPDS Power pentode",                     // 22
      "CPPC B9A",                               // 23
      "CPPN",                                   // 24
      "grid 1",                                 // 25
      "cathode + grid 3",                       // 26
      "END",                                    // 27
      "CPLD",                                   // 28
      "Output 12 W at 250 V.",                  // 29
      "END",                                    // 30
      "CPNM 6V6GT",                             // 31
      "CPCT 2",                                 // 32
      "CPDS Beam power tetrode",                // 33
      "CPPC Octal",                             // 34
      "CPPN",                                   // 35
      "no connection",                          // 36
      "END",                                    // 37
      "CPLD",                                   // 38
      "Audio output.",                          // 39
      "END",                                    // 40
  };
}

// The same records in German, line for line.
Lines German() {
  // Has to stay in step with the English list in record order, categories, bases, pin counts and
  // the order of the numbers, with a comma for the decimal point. Otherwise the clean test fails,
  // and with it the cases that expect exit code 0.
  return {
      "RECS 3",                                   // 1
      "CTGR",                                     // 2
      "Doppeltrioden",                            // 3
      "Endpentoden",                              // 4
      "END",                                      // 5
      "CPNM ECC83",                               // 6
      "CPCT 1",                                   // 7
      "CPDS Doppeltriode",                        // 8
      "CPPC B9A",                                 // 9
      "CPPN",                                     // 10
      "Anode (a')",                               // 11
      "Gitter (g')",                              // 12
      "Kathode (k')",                             // 13
      "Heizfaden",                                // 14
      "END",                                      // 15
      "CPLD",                                     // 16
      "Heizung 6,3 V 0,3 A oder 12,6 V 0,15 A.",  // 17
      "Verstärkung 100 je System.",               // 18
      "END",                                      // 19
      "CPNM EL84",                                // 20
      "CPCT 2",                                   // 21
      "CPDS Endpentode",                          // 22
      "CPPC B9A",                                 // 23
      "CPPN",                                     // 24
      "Gitter 1",                                 // 25
      "Kathode + Gitter 3",                       // 26
      "END",                                      // 27
      "CPLD",                                     // 28
      "Ausgangsleistung 12 W bei 250 V.",         // 29
      "END",                                      // 30
      "CPNM 6V6GT",                               // 31
      "CPCT 2",                                   // 32
      "CPDS Strahlendtetrode",                    // 33
      "CPPC Octal",                               // 34
      "CPPN",                                     // 35
      "nicht belegt",                             // 36
      "END",                                      // 37
      "CPLD",                                     // 38
      "NF-Endstufe.",                             // 39
      "END",                                      // 40
  };
}

// The substitution table; line numbers as above.
Lines Table() {
  // Eight of the eleven lines are pairs, the count that the clean test expects. 12AX7 and 6BQ5
  // stand in no catalog and are accepted because another pair holds them. The pairs that start
  // from CV4004, VT-107 and M2001 have no reverse and need none, and the last pair is excused by
  // the near note above it.
  return {
      "# Test table",                           // 1
      "",                                       // 2
      "ECC83   12AX7",                          // 3: 12AX7 is in no catalog, but in the next pair
      "12AX7   ECC83",                          // 4
      "CV4004  ECC83",                          // 5: military numbers have no reverse
      "VT-107  6V6GT",                          // 6
      "M2001   EL84",                           // 7
      "EL84    6BQ5",                           // 8
      "6BQ5    EL84",                           // 9
      "# near: 6V6GT has less output; rebias",  // 10
      "EL84    6V6GT",                          // 11: a close substitute one way only
  };
}

std::string Join(const Lines& lines) {
  std::string text;
  // Ends the last line as well; the test of a table without a final line end relies on this when
  // it adds its own text behind.
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

using Edit = std::function<void(Lines&)>;

// Numbers are one-based, as in the margins of the three lists; at() throws for a number outside
// the list.
Edit Replace(std::size_t line, std::string text) {
  return [=](Lines& lines) { lines.at(line - 1) = text; };
}
// The number may be one more than the count of lines, which appends: 41 for a catalog of 40 lines,
// 12 for the table of 11. It must not be larger or 0, since iterator arithmetic, unlike at(), has
// no range check. The first new line takes the given number, and the lines behind it move down.
Edit Insert(std::size_t before, Lines texts) {
  return [=](Lines& lines) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(before - 1), texts.begin(),
                 texts.end());
  };
}
Edit Erase(std::size_t first, std::size_t last) {
  return [=](Lines& lines) {
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(first - 1),
                lines.begin() + static_cast<std::ptrdiff_t>(last));
  };
}
// Check calls all three edits, so an unchanged part needs one that does nothing; an empty
// std::function would throw std::bad_function_call.
Edit Keep() {
  return [](Lines&) {};
}

// Whether the output holds a finding that begins with this text at this line (0: the file).
bool Reports(const std::string& out, const std::string& file, std::size_t line,
             const std::string& text) {
  const std::string prefix =
      file + (line > 0 ? ":" + std::to_string(line) : "") + ": error: " + text;
  std::istringstream lines(out);
  for (std::string l; std::getline(lines, l);) {
    // The match is tied to the start of the line but not to its end, so a case may give just the
    // first words of a long finding. A line shorter than the prefix compares unequal.
    if (l.compare(0, prefix.size(), prefix) == 0) return true;
  }
  return false;
}

std::size_t FindingCount(const std::string& out) {
  std::size_t count = 0;
  std::istringstream lines(out);
  for (std::string l; std::getline(lines, l);) {
    // Takes both severities and any file, unlike Reports. A test that asks for exactly one finding
    // thus also notices a stray warning in the other catalog or in the table.
    if (l.find(": error: ") != std::string::npos || l.find(": warning: ") != std::string::npos) {
      ++count;
    }
  }
  return count;
}

struct Case {
  const char* what;
  Edit english;
  Edit german;
  Edit table;
  // Left empty in the rows for a clean library, where it is not read. With a text given,
  // ExpectOutcome takes any value other than "en" and "de" as the table.
  std::string file;  // "en", "de" or "subst"
  // The number in the edited file, not in the lists above: after an insertion or removal it is the
  // place where the line ends up.
  std::size_t line;
  // ReportsAFaultOfOneCatalogOnce is the exception: there an empty text leaves the wording open
  // but still expects a finding, which is why that test does not go through ExpectOutcome.
  std::string text;  // the beginning of the finding; empty: the library is clean
};

class LibraryCheck : public ::testing::Test {
 protected:
  // Google Test builds a new fixture for each TEST_F, so a test starts with nothing but these two
  // pictures. Their names are in small letters while the catalogs write B9A and Octal; a clean
  // result needs them to match all the same.
  LibraryCheck() {
    dir.Write("library/base/b9a.png", "png");
    dir.Write("library/base/octal.png", "png");
  }
  // Writes the library, each part changed by its edit, and checks it.
  ProgramResult Check(const Edit& english, const Edit& german, const Edit& table) {
    // The edits work on new copies, so the cases of one loop do not add up; the files of the case
    // before are written again under the same names.
    Lines en = English();
    Lines de = German();
    Lines subst = Table();
    english(en);
    german(de);
    table(subst);
    dir.Write("library/zelvo_en.edf", Join(en));
    // The name is in capitals, the English one in small letters. Both have to be recognized as
    // catalogs of the library, and findings quote the name in the letters used here.
    dir.Write("library/ZELVO_DE.EDF", Join(de));
    dir.Write("library/subst.txt", Join(subst));
    // The argument is the folder, not a file; that is what makes the tool compare the catalogs
    // with each other and with subst.txt. Without --base-dir the pictures have to come from the
    // library's own base folder.
    return RunProgram(kTool, {Library(), "--utf8"});
  }
  std::string Library() const { return dir / "library"; }
  // The paths must be spelt as the tool prints them, with a slash between folder and file, because
  // Reports compares from the first character of the line.
  std::string En() const { return Library() + "/zelvo_en.edf"; }
  std::string De() const { return Library() + "/ZELVO_DE.EDF"; }
  std::string Subst() const { return Library() + "/subst.txt"; }

  // Checks the library with the case's edits: clean with exit code 0, or exit code 1 and the
  // finding at its line.
  ProgramResult ExpectOutcome(const Case& c) {
    const ProgramResult result = Check(c.english, c.german, c.table);
    // Exit code 0 is proof enough of a clean library, since a single warning already gives 1.
    if (c.text.empty()) {
      EXPECT_EQ(result.exitCode, 0) << c.what << "\n" << result.out;
      return result;
    }
    const std::string file = c.file == "en" ? En() : c.file == "de" ? De() : Subst();
    EXPECT_EQ(result.exitCode, 1) << c.what;
    // Further findings beside the expected one do not fail a case. Without "6BQ5 EL84", for
    // example, the pair "EL84 6BQ5" lacks its reverse and 6BQ5 also stands in no other pair; the
    // row asks only for the first. Where the exact number matters, a test uses FindingCount.
    EXPECT_TRUE(Reports(result.out, file, c.line, c.text))
        << c.what << ": expected at " << file << ":" << c.line << ": " << c.text << "\ngot:\n"
        << result.out;
    // Handed back so that the caller can also look for texts that must not appear, as the
    // substitution test does.
    return result;
  }

  testsupport::TempDir dir;
};

TEST_F(LibraryCheck, ACleanLibraryPassesWithExitCode0) {
  const ProgramResult result = Check(Keep(), Keep(), Keep());
  EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
  // Fixes the order of the report too: the English catalog, the German one, the table, then the
  // library as a whole. Comment lines and the blank line of the table are not among the 8 pairs.
  EXPECT_EQ(result.out, En() + ": 3 records, 2 categories: no problems found\n" + De() +
                            ": 3 records, 2 categories: no problems found\n" + Subst() +
                            ": 8 pairs: no problems found\n" + Library() +
                            ": 2 catalogs and the substitution table: no problems found\n");
  EXPECT_EQ(result.err, "");
}

// Each difference between the languages is reported at its line, and the forms that say the
// same are not.
TEST_F(LibraryCheck, ReportsWhereTheLanguagesDiffer) {
  const std::vector<Case> cases = {
      {"decimal comma and point", Keep(), Keep(), Keep(), "", 0, ""},
      {"numbers on other lines", Keep(),
       [](Lines& l) {
         l.at(16) = "Heizung 6,3 V 0,3 A";
         l.at(17) = "oder 12,6 V 0,15 A, Verstärkung 100.";
       },
       Keep(), "", 0, ""},
      {"record only in English", Keep(), Erase(31, 40), Keep(), "en", 31,
       "record \"6V6GT\" is not in ZELVO_DE.EDF"},
      {"record only in German", Keep(),
       Insert(41, {"CPNM EL86", "CPCT 2", "CPDS Endpentode", "CPPC B9A", "CPPN", "Anode", "END",
                   "CPLD", "x", "END"}),
       Keep(), "de", 41, "record \"EL86\" is not in zelvo_en.edf"},
      {"a second record of a name", Keep(),
       Insert(41, {"CPNM EL84", "CPCT 2", "CPDS Endpentode", "CPPC B9A", "CPPN", "Anode", "END",
                   "CPLD", "x", "END"}),
       Keep(), "de", 41, "the 2nd record \"EL84\" is not in zelvo_en.edf"},
      {"records in another order", Keep(),
       [](Lines& l) {
         const Lines el84(l.begin() + 19, l.begin() + 30);
         l.erase(l.begin() + 19, l.begin() + 30);
         l.insert(l.begin() + 5, el84.begin(), el84.end());
       },
       Keep(), "de", 6,
       "record \"EL84\" stands in another place than in zelvo_en.edf:20, where it follows "
       "\"ECC83\""},
      {"first record moved", Keep(),
       [](Lines& l) {
         const Lines ecc83(l.begin() + 5, l.begin() + 19);
         l.erase(l.begin() + 5, l.begin() + 19);
         l.insert(l.end(), ecc83.begin(), ecc83.end());
       },
       Keep(), "de", 27,
       "record \"ECC83\" stands in another place than in zelvo_en.edf:6, where it comes first"},
      {"a pin fewer", Keep(), Erase(14, 14), Keep(), "de", 10,
       "record \"ECC83\" has 3 pins, but 4 in zelvo_en.edf:10"},
      {"empty pin lines at the end do not count", Keep(), Insert(15, {"", ""}), Keep(), "", 0, ""},
      {"another number in a pin line", Keep(), Replace(26, "Kathode + Gitter 2"), Keep(), "de", 26,
       "the pin-out of record \"EL84\": number 2 is \"2\", but \"3\" in zelvo_en.edf:26"},
      {"another heater voltage", Keep(), Replace(17, "Heizung 6,3 V 0,3 A oder 12,8 V 0,15 A."),
       Keep(), "de", 17,
       "the description of record \"ECC83\": number 3 is \"12,8\", but \"12.6\" in "
       "zelvo_en.edf:17"},
      {"a decimal part lost", Keep(), Replace(17, "Heizung 6 V 0,3 A oder 12,6 V 0,15 A."), Keep(),
       "de", 17,
       "the description of record \"ECC83\": number 1 is \"6\", but \"6.3\" in zelvo_en.edf:17"},
      {"a number missing", Keep(), Replace(29, "Ausgangsleistung 12 W."), Keep(), "de", 29,
       "the description of record \"EL84\" has 1 numbers, 2 in zelvo_en.edf: number 2, \"250\" "
       "in zelvo_en.edf:29, is missing"},
      {"a number too many", Keep(), Replace(39, "NF-Endstufe, 4 W."), Keep(), "de", 39,
       "the description of record \"6V6GT\" has 1 numbers, 0 in zelvo_en.edf:38: number 1, "
       "\"4\", is extra"},
      {"another category", Keep(), Replace(21, "CPCT 1"), Keep(), "de", 21,
       "record \"EL84\" is in category 1, but in 2 in zelvo_en.edf:21"},
      {"another base", Keep(), Replace(34, "CPPC B9A"), Keep(), "de", 34,
       "the base of record \"6V6GT\" is \"B9A\", but \"Octal\" in zelvo_en.edf:34"},
      {"the base in other letters is the same base", Keep(), Replace(34, "CPPC OCTAL"), Keep(),
       "", 0, ""},
      {"a difference in the English catalog is reported in the German one",
       Replace(18, "Gain 70 per system."), Keep(), Keep(), "de", 18,
       "the description of record \"ECC83\": number 5 is \"100\", but \"70\" in zelvo_en.edf:18"},
  };
  for (const Case& c : cases) ExpectOutcome(c);
}

// The heater that F6 reads from each language: a heater line that one language lacks or reads
// otherwise, with the same numbers in both descriptions.
TEST_F(LibraryCheck, ReportsAHeaterThatReadsOtherwiseInOneLanguage) {
  const Edit english = Keep();
  const std::vector<Case> cases = {
      {"heater words of both languages", english,
       Replace(17, "Heizung 6,3 V 0,3 A oder 12,6 V 0,15 A."), Keep(), "", 0, ""},
      {"the other voltage on the next line", english,
       [](Lines& l) {
         l.at(16) = "Heizung 6,3 V 0,3 A";
         l.at(17) = "oder 12,6 V 0,15 A; Verstärkung 100.";
       },
       Keep(), "", 0, ""},
      {"a German heater line F6 cannot read", english,
       Replace(17, "Heizstrom 6,3 V 0,3 A oder 12,6 V 0,15 A."), Keep(), "de", 16,
       "record \"ECC83\" has no heater line (a description line that begins with Heater, "
       "Filament, Heizung or Heizfaden and a voltage), but zelvo_en.edf:17 has one: F6 reads no "
       "heater for it"},
      {"a heater line only in German", Replace(17, "Heaters 6.3 V 0.3 A or 12.6 V 0.15 A."),
       Replace(17, "Heizung 6,3 V 0,3 A oder 12,6 V 0,15 A."), Keep(), "de", 17,
       "record \"ECC83\" has a heater line, but zelvo_en.edf has none"},
      {"a heater for two read as one", english,
       Replace(17, "Heizung 6,3 V 0,3 A; 12,6 V 0,15 A."), Keep(), "de", 17,
       "the heater of record \"ECC83\" reads as 6.3 V, but as 6.3 V or 12.6 V in "
       "zelvo_en.edf:17"},
  };
  for (const Case& c : cases) ExpectOutcome(c);

  // A heater voltage that differs is one finding, that of the numbers.
  const ProgramResult result =
      Check(english, Replace(17, "Heizung 6,3 V 0,3 A oder 12,8 V 0,15 A."), Keep());
  // 12,8 against 12.6 changes the third number and the second heater voltage at once. A count of
  // one means that the heater comparison adds nothing where the numbers already differ.
  EXPECT_EQ(FindingCount(result.out), 1u) << result.out;
  EXPECT_TRUE(Reports(result.out, De(), 17, "the description of record \"ECC83\": number 3"))
      << result.out;
}

// A fault of one catalog is reported once, in that catalog, by the same check as for a single
// file; the comparison adds nothing for it.
TEST_F(LibraryCheck, ReportsAFaultOfOneCatalogOnce) {
  // Both edits keep the numbers of their line, 1 in the pin line and 12 and 250 in the
  // description, so the two languages still agree in them and the fault itself is all there is to
  // report.
  const std::vector<Case> cases = {
      {"unreadable pin line", Keep(), Replace(25, "Gitter 1 Zwirbel"), Keep(), "de", 25,
       "pin 1: the electrodes of \"Gitter 1 Zwirbel\" cannot be read"},
      {"indented description line", Keep(), Replace(29, "  Ausgangsleistung 12 W bei 250 V."),
       Keep(), "de", 29, ""},
  };
  for (const Case& c : cases) {
    const ProgramResult result = Check(c.english, c.german, c.table);
    EXPECT_EQ(result.exitCode, 1) << c.what;
    EXPECT_EQ(FindingCount(result.out), 1u) << c.what << "\n" << result.out;
    // Checks the place without the severity, so an error or a warning will do here; Reports below
    // accepts only an error.
    EXPECT_THAT(result.out, HasSubstr(De() + ":" + std::to_string(c.line) + ": ")) << c.what << "\n"
                                                                                   << result.out;
    if (!c.text.empty()) {
      EXPECT_TRUE(Reports(result.out, De(), c.line, c.text)) << result.out;
    }
  }
}

// Substitutes that lead nowhere and equivalents listed one way only; military numbers and pairs
// marked near need no reverse.
TEST_F(LibraryCheck, ReportsSubstitutionPairsThatLeadNowhereOrLackTheirReverse) {
  // The words with which a finding about an unknown substitute begins, kept apart because the loop
  // also has to prove them absent.
  const std::string nowhere = "the substitute \"";
  const std::vector<Case> cases = {
      {"substitute in no catalog and no other pair", Keep(), Keep(), Insert(12, {"VT-95 2A3"}),
       "subst", 12,
       "the substitute \"2A3\" of \"VT-95\" is in no catalog and in no other pair: the user can "
       "learn nothing about it"},
      {"substitute spelt otherwise than in the catalog", Keep(), Keep(),
       Replace(6, "VT-107  6V6-GT"), "subst", 6,
       "the substitute \"6V6-GT\" of \"VT-107\" is in no catalog"},
      {"substitute only in the German catalog", Keep(),
       Insert(41, {"CPNM EL86", "CPCT 2", "CPDS Endpentode", "CPPC B9A", "CPPN", "Anode", "END",
                   "CPLD", "x", "END"}),
       Insert(12, {"CV2975 EL86"}), "de", 41, "record \"EL86\" is not in zelvo_en.edf"},
      {"letter case as the search compares it", Keep(), Keep(),
       Insert(12, {"ECC83 E83cc", "E83CC ECC83"}), "", 0, ""},
      {"commercial pair without its reverse", Keep(), Keep(), Erase(9, 9), "subst", 8,
       "the pair \"EL84 6BQ5\" has no reverse \"6BQ5 EL84\": an equivalent stands in both "
       "directions"},
      {"reverse of the other pair missing", Keep(), Keep(), Erase(8, 8), "subst", 8,
       "the pair \"6BQ5 EL84\" has no reverse \"EL84 6BQ5\""},
      {"military numbers on either side", Keep(), Keep(),
       Insert(12, {"6V6GT VT-107", "ECC83 CV4004", "EL84 M2001"}), "", 0, ""},
      {"a near note over a group of pairs, under a section heading", Keep(), Keep(),
       Insert(12, {"", "# ----", "# Near-equivalents", "# ----", "# near: older types,",
                   "# lower ratings", "ECC83 6V6GT", "EL84 ECC83"}),
       "", 0, ""},
      {"near on the pair's own line", Keep(), Keep(), Insert(12, {"", "ECC83 EL84  # near: test"}),
       "", 0, ""},
      {"a blank line ends the reach of a note", Keep(), Keep(), Insert(12, {"", "ECC83 6V6GT"}),
       "subst", 13, "the pair \"ECC83 6V6GT\" has no reverse"},
      {"a comment line begins another note", Keep(), Keep(),
       Insert(12, {"# 6V6GT for ECC83: a test", "ECC83 6V6GT"}), "subst", 13,
       "the pair \"ECC83 6V6GT\" has no reverse"},
      {"a word that only begins with near", Keep(), Keep(),
       Insert(12, {"# nearly the same", "ECC83 6V6GT"}), "subst", 13,
       "the pair \"ECC83 6V6GT\" has no reverse"},
      {"a line the table cannot take", Keep(), Keep(), Insert(12, {"ECC83 12AX7 7025"}), "subst",
       12, "expected two fields (designation and substitute), found 3"},
      {"a pair that stands twice", Keep(), Keep(), Insert(12, {"EL84 6BQ5"}), "subst", 12,
       "the pair \"EL84 6BQ5\" stands twice: also on line 8; the search lists the substitute "
       "twice"},
      {"twice, in other letters and once as near", Keep(), Keep(),
       Insert(12, {"", "# near: test", "EL84 6bq5"}), "subst", 14,
       "the pair \"EL84 6bq5\" stands twice: also on line 8"},
      {"a military pair twice", Keep(), Keep(), Insert(12, {"CV4004 ECC83"}), "subst", 12,
       "the pair \"CV4004 ECC83\" stands twice: also on line 5"},
      {"reverse far from its pair", Keep(), Keep(),
       Insert(12, {"", "# ----", "# Triodes", "ECC83 6V6GT", "", "# ----", "6V6GT ECC83"}), "", 0,
       ""},
      {"without reverse after the last group", Keep(), Keep(),
       Insert(12, {"", "# ----", "# The end", "# ----", "ECC83 EL84"}), "subst", 16,
       "the pair \"ECC83 EL84\" has no reverse"},
  };
  for (const Case& c : cases) {
    const ProgramResult result = ExpectOutcome(c);
    // Applies to the EL86 row, whose finding is expected in a catalog. The tube is missing in
    // English but present in German, and one catalog is enough for a substitute to be known.
    // ExpectOutcome would not notice an additional finding about "CV2975 EL86", so it is ruled out
    // here.
    if (!c.text.empty() && c.file != "subst") {
      EXPECT_THAT(result.out, Not(HasSubstr(nowhere))) << result.out;
    }
  }
}

// The last line of a table may lack its line end: its pair, a group of its own after the last
// group, is checked like any other.
TEST_F(LibraryCheck, TheLastPairIsCheckedWithoutALineEnd) {
  // Run for the files it writes, with the result dropped: both catalogs must be in the folder
  // before the table is replaced and the tool is run again.
  Check(Keep(), Keep(), Keep());
  dir.Write("library/subst.txt", Join(Table()) + "\nECC83 EL84");
  const ProgramResult result = RunProgram(kTool, {Library(), "--utf8"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(Reports(result.out, Subst(), 13, "the pair \"ECC83 EL84\" has no reverse"))
      << result.out;
}

TEST_F(LibraryCheck, ALibraryWithoutTableOrPicturesIsCheckedAsFarAsItGoes) {
  // This folder gets a catalog and nothing else. The fixture's own library folder holds only its
  // pictures in this test, and the second run borrows them.
  dir.Write("plain/zelvo_en.edf", Join(English()));
  // The path ends in a slash, while the expected texts read "plain/base" and "plain:", so the tool
  // has to drop the slash before it builds its messages.
  ProgramResult result = RunProgram(kTool, {dir / "plain/", "--utf8"});
  EXPECT_EQ(result.exitCode, 1) << result.out;
  EXPECT_TRUE(
      Reports(result.out, dir / "plain/base", 0, "the library has no folder of base pictures"))
      << result.out;
  // The missing folder is the one error; B9A and Octal do not each add another for their pictures.
  // The absent table is mentioned in brackets and counts neither as an error nor as a warning.
  EXPECT_THAT(result.out,
              HasSubstr(dir / "plain" +
                        ": 1 catalog (no subst.txt: the substitution pairs are not checked): 1 "
                        "error, 0 warnings\n"));

  // A folder of pictures given on the command line stands for the library's own.
  result = RunProgram(kTool, {dir / "plain", "--utf8", "--base-dir", dir / "library/base"});
  // With pictures supplied nothing is left to report: neither a single catalog nor the lack of a
  // table keeps the exit code from being 0.
  EXPECT_EQ(result.exitCode, 0) << result.out;
}

TEST_F(LibraryCheck, AFolderWithoutCatalogsIsAUsageError) {
  // The folder exists and holds a table, so the failure comes from the lack of catalogs and not
  // from a wrong path.
  dir.Write("empty/subst.txt", Join(Table()));
  const ProgramResult result = RunProgram(kTool, {dir / "empty", "--utf8"});
  // Code 2 keeps a wrong call apart from 1, which stands for findings in the catalogs. The message
  // goes to the error output and the normal output stays empty, so whoever reads findings from
  // there gets none.
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_THAT(result.err, HasSubstr("the folder holds no catalog (zelvo_XX.edf)"));
}

}  // namespace
