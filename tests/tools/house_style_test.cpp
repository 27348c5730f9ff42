// zelvo-catalog-check on the house style of a German catalog: retired spellings and the two
// names of one tube that carry different function texts are warned about, and words that only
// hold a retired spelling, catalogs of another language and near equivalents are left alone.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

using testsupport::ProgramResult;
using testsupport::RunProgram;

// The macro has to be defined before this line, as a text from which a std::string can be built.
// The tests run the checker as a separate program under this path and judge it by its exit code
// and its output.
const std::string kTool = ZELVO_CATALOG_CHECK_TOOL;

using Lines = std::vector<std::string>;

// A German catalog in the house style (UTF-8); the numbers are the line numbers the cases use.
Lines GermanCatalog() {
  return {
      "RECS 3",                                              // 1
      "CTGR",                                                // 2
      "Triode-Pentoden",                                     // 3
      "Gleichrichter",                                       // 4
      "END",                                                 // 5
      "CPNM ECF80",                                          // 6
      "CPCT 1",                                              // 7
      "CPDS Triode-Pentode, VHF-Oszillator und Mischstufe",  // 8
      "CPPC B9A",                                            // 9
      "CPPN",                                                // 10
      "Anode (Triode)",                                      // 11
      "Heizung",                                             // 12
      "Heizfadenmitte",                                      // 13
      "END",                                                 // 14
      "CPLD",                                                // 15
      "Heizung 6,3 V 0,43 A (Stift 4 und 5).",               // 16
      "Innenwiderstand 10 kΩ; Lötstützpunkte.",              // 17
      "Vergleichstypen: 6BL8 (USA).",                        // 18
      "END",                                                 // 19
      "CPNM 6BL8",                                           // 20
      "CPCT 1",                                              // 21
      "CPDS Triode-Pentode, VHF-Oszillator und Mischstufe",  // 22
      "CPPC B9A",                                            // 23
      "CPPN",                                                // 24
      "Anode (Triode)",                                      // 25
      "Heizung",                                             // 26
      "Heizfadenmitte",                                      // 27
      "END",                                                 // 28
      "CPLD",                                                // 29
      "Amerikanische Bezeichnung der ECF80.",                // 30
      "Vergleichstyp: ECF80. Ähnlicher Typ: 9A8",            // 31
      "(Heizung 9 V 0,3 A).",                                // 32
      "END",                                                 // 33
      "CPNM 5Y3GT",                                          // 34
      "CPCT 2",                                              // 35
      "CPDS Zweiweggleichrichter, direkt geheizt",           // 36
      "CPPC Octal",                                          // 37
      "CPPN",                                                // 38
      "nicht belegt",                                        // 39
      "Heizfaden (+)",                                       // 40
      "END",                                                 // 41
      "CPLD",                                                // 42
      "Heizfaden 5 V 2 A (Stift 2 und 8), ohne",             // 43
      "Heizfaden Mittelanzapfung; ATV-Netzteil.",            // 44
      "END",                                                 // 45
  };
}

// Takes the one-based number from the catalog's margin, so 13 changes lines.at(12). Number 0 would
// wrap around to the largest std::size_t, and at() then throws, as it does for a number past the
// end.
std::function<void(Lines&)> Replace(std::size_t line, std::string text) {
  // The text is captured by value and copied, not moved, into the catalog, because the edit
  // outlives the call and may run more than once: otherFunction below is part of three cases and
  // then runs on its own.
  return [=](Lines& lines) { lines.at(line - 1) = text; };
}
std::function<void(Lines&)> Both(std::function<void(Lines&)> a, std::function<void(Lines&)> b) {
  // The second edit sees what the first has done, so on a shared line the second would win. The
  // pairs combined below touch different lines.
  return [=](Lines& lines) {
    a(lines);
    b(lines);
  };
}

std::string Join(const Lines& lines) {
  std::string text;
  // The last line gets its line end too. Line n of the list is line n of the written file, so
  // reported numbers compare directly.
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

class HouseStyle : public ::testing::Test {
 protected:
  // dir is declared last in the class, yet it can be used here, since members are initialized
  // before the constructor's body runs. The file names answer to the bases B9A and Octal of the
  // catalog; the content is just the word png, which is enough for a clean result.
  HouseStyle() {
    dir.Write("base/b9a.png", "png");
    dir.Write("base/octal.png", "png");
  }
  // Checks the catalog under the file name given; returns the output.
  ProgramResult Check(const Lines& lines, const std::string& name) {
    // The name matters as much as the content: lines that earn a warning as zelvo_de.edf must pass
    // as zelvo_en.edf.
    const std::string file = dir.Write(name, Join(lines));
    return RunProgram(kTool, {file, "--utf8", "--base-dir", dir / "base"});
  }
  std::string File(const std::string& name) const { return dir / name; }

  testsupport::TempDir dir;
};

// Counts lines, not occurrences. A summary such as "1 error, 0 warnings" lacks the colons around
// the word and is not counted.
std::size_t Findings(const std::string& out) {
  std::size_t n = 0;
  std::istringstream lines(out);
  for (std::string l; std::getline(lines, l);) {
    if (l.find(": warning: ") != std::string::npos || l.find(": error: ") != std::string::npos) {
      ++n;
    }
  }
  return n;
}

TEST_F(HouseStyle, ACatalogInTheHouseStylePassesClean) {
  const ProgramResult result = Check(GermanCatalog(), "zelvo_de.edf");
  EXPECT_EQ(result.exitCode, 0) << result.out;
  // The whole output is compared, so even an extra note that leaves the exit code at 0 fails the
  // test. The counts come from the three CPNM records and the two lines of the CTGR block.
  EXPECT_EQ(result.out, File("zelvo_de.edf") + ": 3 records, 2 categories: no problems found\n");
}

// The library test has a Case with other fields. Both stand in unnamed namespaces, so the two
// types do not clash if the tests are linked into one program.
struct Case {
  const char* what;
  std::function<void(Lines&)> edit;
  std::size_t line;
  std::string text;  // the whole warning after "warning: "
};

TEST_F(HouseStyle, WarnsAboutEachRetiredSpellingAtItsLine) {
  const std::vector<Case> cases = {
      {"centre tap in two words", Replace(13, "Heizfaden Mitte"), 13,
       "retired spelling \"Heizfaden Mitte\": the house style writes \"Heizfadenmitte\""},
      {"heater pins as a range", Replace(16, "Heizung 6,3 V 0,43 A (Stifte 4-5)."), 16,
       "retired spelling \"Stifte 4-5\": the house style writes \"Stift 4 und 5\""},
      {"ohms spelt out", Replace(17, "Innenwiderstand 10 kOhm; Lötstützpunkte."), 17,
       "retired spelling \"kOhm\": the house style writes \"kΩ\""},
      {"in the function text", Replace(36, "CPDS Zweiweg-Gleichrichter, direkt geheizt"), 36,
       "retired spelling \"Zweiweg-Gleichrichter\": the house style writes "
       "\"Zweiweggleichrichter\""},
      {"FM band for a television tuner", Replace(30, "Mischstufe in UKW-Fernsehtunern."), 30,
       "retired spelling \"UKW-Fernsehtunern\": the house style writes \"VHF-Fernsehtunern\""},
      {"TV as a word", Replace(44, "Heizfaden Mittelanzapfung; TV-Netzteil."), 44,
       "retired spelling \"TV\": the house style writes \"Fernsehen\""},
  };
  for (const Case& c : cases) {
    // Edits change the lines in place, so each case starts from a new catalog. With a shared one
    // the second case would already show two findings.
    Lines lines = GermanCatalog();
    c.edit(lines);
    const ProgramResult result = Check(lines, "zelvo_de.edf");
    // A warning alone is enough for exit code 1; the code is not kept for errors.
    EXPECT_EQ(result.exitCode, 1) << c.what << "\n" << result.out;
    EXPECT_EQ(Findings(result.out), 1u) << c.what << "\n" << result.out;
    // The line end in the text sought makes the match run to the end of the warning, so words
    // added behind it would fail the case.
    EXPECT_NE(result.out.find(File("zelvo_de.edf") + ":" + std::to_string(c.line) +
                              ": warning: " + c.text + "\n"),
              std::string::npos)
        << c.what << "\n"
        << result.out;
  }
}

// ECF80 and 6BL8 are one tube: its European and its American name.
TEST_F(HouseStyle, WarnsWhenTheTwoNamesOfOneTubeHaveDifferentFunctionTexts) {
  Lines lines = GermanCatalog();
  lines.at(21) = "CPDS Triode-Pentode, UKW-Oszillator und Mischer";
  const ProgramResult result = Check(lines, "zelvo_de.edf");
  EXPECT_EQ(result.exitCode, 1) << result.out;
  EXPECT_EQ(Findings(result.out), 1u) << result.out;
  EXPECT_NE(result.out.find(File("zelvo_de.edf") +
                            ":22: warning: the function text \"Triode-Pentode, UKW-Oszillator und "
                            "Mischer\" differs from \"Triode-Pentode, VHF-Oszillator und "
                            "Mischstufe\" of its equivalent \"ECF80\" (line 8): the two names of "
                            "one tube have one function text\n"),
            std::string::npos)
      << result.out;
}

// Texts that may differ, and catalogs the German house style does not cover.
TEST_F(HouseStyle, LeavesAloneWhatIsNoRetiredSpellingOrNoTwinName) {
  // On its own this edit brings the twin warning of the test above, so each case passes only
  // because of the edit combined with it.
  const auto otherFunction = Replace(22, "CPDS Triode-Pentode, UKW-Oszillator und Mischer");
  // In the first and third case one direction of the reference is lost: 6BL8 lists ECF80 merely as
  // Ähnlicher Typ, or ECF80 does so with 6BL8. A single Vergleichstyp entry does not make two
  // records twins.
  const std::vector<std::pair<const char*, std::function<void(Lines&)>>> cases = {
      {"named one way only", Both(otherFunction, Replace(31, "Ähnlicher Typ: ECF80, 9A8"))},
      {"two American names", Both(otherFunction,
                                  [](Lines& l) {
                                    l.at(5) = "CPNM 6BL8A";
                                    l.at(30) = "Vergleichstyp: 6BL8A. Ähnlicher Typ: 9A8";
                                  })},
      {"equivalents only as near types",
       Both(otherFunction, Replace(18, "Ähnliche Typen: 6BL8 (USA)."))},
  };
  for (const auto& [what, edit] : cases) {
    Lines lines = GermanCatalog();
    edit(lines);
    const ProgramResult result = Check(lines, "zelvo_de.edf");
    EXPECT_EQ(result.exitCode, 0) << what << "\n" << result.out;
  }
  // The same retired spellings in a catalog of another language, or of no known language.
  Lines lines = GermanCatalog();
  lines.at(12) = "Heizfaden Mitte";
  otherFunction(lines);
  for (const char* name : {"zelvo_en.edf", "sample.edf"}) {
    const ProgramResult result = Check(lines, name);
    EXPECT_EQ(result.exitCode, 0) << name << "\n" << result.out;
  }
}

}  // namespace
