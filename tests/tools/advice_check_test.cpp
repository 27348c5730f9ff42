// zelvo-catalog-check on the advice the records give: a named equivalent that its socket must
// offer (F6, zelvo fits), and a direct pair of the table whose heaters must be the same.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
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

// Two twins on a B7G socket, a third rectifier and a pentode; the numbers are the lines the
// cases edit.
Lines Catalog() {
  return {
      "RECS 4",                                // 1
      "CTGR",                                  // 2
      "Rectifiers",                            // 3
      "Power pentodes",                        // 4
      "END",                                   // 5
      "CPNM EZ90",                             // 6
      "CPCT 1",                                // 7
      "CPDS Full-wave rectifier",              // 8
      "CPPC B7G",                              // 9
      "CPPN",                                  // 10
      "anode 2",                               // 11
      "no connection",                         // 12
      "heater",                                // 13
      "heater",                                // 14
      "no connection",                         // 15
      "anode 1",                               // 16
      "cathode",                               // 17
      "END",                                   // 18
      "CPLD",                                  // 19
      "Heater 6.3 V 0.6 A.",                   // 20
      "Equivalent: 6X4.",                      // 21
      "END",                                   // 22
      "CPNM 6X4",                              // 23
      "CPCT 1",                                // 24
      "CPDS Full-wave rectifier",              // 25
      "CPPC B7G",                              // 26
      "CPPN",                                  // 27
      "anode 2",                               // 28
      "no connection",                         // 29
      "heater",                                // 30
      "heater",                                // 31
      "no connection",                         // 32
      "anode 1",                               // 33
      "cathode",                               // 34
      "END",                                   // 35
      "CPLD",                                  // 36
      "Heater 6.3 V 0.6 A.",                   // 37
      "Equivalent: EZ90.",                     // 38
      "END",                                   // 39
      "CPNM 12X4",                             // 40
      "CPCT 1",                                // 41
      "CPDS Full-wave rectifier",              // 42
      "CPPC B7G",                              // 43
      "CPPN",                                  // 44
      "anode 2",                               // 45
      "no connection",                         // 46
      "heater",                                // 47
      "heater",                                // 48
      "no connection",                         // 49
      "anode 1",                               // 50
      "cathode",                               // 51
      "END",                                   // 52
      "CPLD",                                  // 53
      "Heater 12.6 V 0.3 A.",                  // 54
      "END",                                   // 55
      "CPNM EL84",                             // 56
      "CPCT 2",                                // 57
      "CPDS Power pentode",                    // 58
      "CPPC B9A",                              // 59
      "CPPN",                                  // 60
      "grid 1",                                // 61
      "END",                                   // 62
      "CPLD",                                  // 63
      "Heater 6.3 V 0.76 A.",                  // 64
      "END",                                   // 65
  };
}

Lines Table() {
  return {
      "EZ90 6X4",  // 1
      "6X4 EZ90",  // 2
  };
}

using Edit = std::function<void(Lines&)>;

// line counts from 1. at throws for 0 and for a line past the end, so a mistyped number ends the
// test with an exception instead of writing outside the vector.
Edit Replace(std::size_t line, std::string text) {
  return [=](Lines& lines) { lines.at(line - 1) = text; };
}
Edit Append(Lines texts) {
  return [=](Lines& lines) { lines.insert(lines.end(), texts.begin(), texts.end()); };
}
Edit Keep() {
  return [](Lines&) {};
}

std::string Join(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// One run of the checker: two edits, made on new copies of catalog and table, and the one finding
// looked for. With file empty, line and text go unused and the run must end with exit code 0.
struct Case {
  const char* what;
  Edit catalog;
  Edit table;
  std::string file;   // "catalog" or "subst"; empty: the library is clean
  std::size_t line = 0;
  std::string text;   // the beginning of the finding
};

class AdviceCheck : public ::testing::Test {
 protected:
  AdviceCheck() {
    // The content is no image; clean cases pass with it, so for these tests the file names are
    // what counts.
    dir.Write("library/base/b7g.png", "png");
    dir.Write("library/base/b9a.png", "png");
  }
  ProgramResult Check(const Case& c) {
    Lines catalog = Catalog();
    Lines table = Table();
    c.catalog(catalog);
    c.table(table);
    dir.Write("library/zelvo_en.edf", Join(catalog));
    dir.Write("library/subst.txt", Join(table));
    return RunProgram(kTool, {dir / "library", "--utf8"});
  }
  void Expect(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const ProgramResult result = Check(c);
      if (c.file.empty()) {
        EXPECT_EQ(result.exitCode, 0) << result.out;
        continue;
      }
      EXPECT_EQ(result.exitCode, 1);
      const std::string path =
          dir / (c.file == "subst" ? "library/subst.txt" : "library/zelvo_en.edf");
      // Path, line and severity stand directly before the text, so text has to be the beginning of
      // the message. Further findings beside it do not fail the case.
      EXPECT_THAT(result.out, HasSubstr(path + ":" + std::to_string(c.line) + ": error: " + c.text))
          << result.out;
    }
  }

  testsupport::TempDir dir;
};

TEST_F(AdviceCheck, ANamedEquivalentMustBeOfferedByTheSocket) {
  const std::string names = "record \"EZ90\" names \"6X4\" as its equivalent, but its socket does "
                            "not offer it";
  Expect({
      {"twins wired alike", Keep(), Keep(), "", 0, ""},
      {"the same electrode under another label", Replace(28, "anode (a'')"), Keep(), "", 0, ""},
      {"an equivalent without a record of its own", Replace(21, "Equivalent: 6X4W."), Keep(), "",
       0, ""},
      {"another base", Replace(26, "CPPC B9A"), Keep(), "catalog", 21, names},
      {"another category", Replace(24, "CPCT 2"), Keep(), "catalog", 21, names},
      {"one of the name's records fits, F6 offers the name",
       [](Lines& lines) {
         // RECS has to follow the added record, or the mismatch would be reported and the case
         // would not be clean. The second 6X4 does not fit EZ90, but the first still does, and one
         // is enough.
         lines[0] = "RECS 5";
         lines.insert(lines.end(), {"CPNM 6X4", "CPCT 2", "CPDS Pentode", "CPPC B9A", "CPPN",
                                    "anode", "END", "CPLD", "Heater 6.3 V 0.6 A.", "END"});
       },
       Keep(), "", 0, ""},
      {"the anode on another pin", Replace(28, "cathode"), Keep(), "catalog", 21, names},
      {"the other way round too", Replace(28, "grid"), Keep(), "catalog", 38,
       "record \"6X4\" names \"EZ90\" as its equivalent"},
  });
}

TEST_F(AdviceCheck, ADirectPairMustJoinTheSameHeater) {
  Expect({
      {"another current", Replace(37, "Heater 6.3 V 0.9 A."), Keep(), "subst", 1,
       "the pair \"EZ90\" \"6X4\" is direct, but the heaters differ: 6.3 V 0.6 A against 6.3 V "
       "0.9 A"},
      {"the reverse pair as well", Replace(37, "Heater 6.3 V 0.9 A."), Keep(), "subst", 2,
       "the pair \"6X4\" \"EZ90\" is direct, but the heaters differ"},
      {"another voltage", Keep(), Append({"EZ90 12X4", "12X4 EZ90"}), "subst", 3,
       "the pair \"EZ90\" \"12X4\" is direct, but the heaters differ: 6.3 V 0.6 A against 12.6 V"},
      {"marked near", Keep(), Append({"# near: 12.6 V heater", "EZ90 12X4", "12X4 EZ90"}), "", 0,
       ""},
      {"a record without heater", Replace(54, "Full-wave."),
       Append({"EZ90 12X4", "12X4 EZ90"}), "", 0, ""},
      {"a type without record", Keep(), Append({"EZ90 6X4W", "6X4W EZ90"}), "", 0, ""},
  });
}

}  // namespace
