// The command line of zelvo: what each argument list asks for, and the one-line error of
// each bad one.
#include "query/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace {

using query::Command;
using query::ExportFormat;
using query::ParseCommandLine;
using ::testing::HasSubstr;

// Gives a braced word list a concrete type, so lists of different lengths can stand side by side
// in the tables and in a range-for over several command lines. The vector holds views, not copies:
// that works here because each word is a string literal, which lives as long as the program. Words
// built at run time would have to outlive the vector.
std::vector<std::string_view> Words(std::initializer_list<std::string_view> words) {
  return words;
}

// One command line that must parse, with the whole request expected from it. Every row states a
// format and a language, even for commands that use neither, so the defaults are checked too:
// JSON, and no language.
struct Accepted {
  std::vector<std::string_view> arguments;
  Command command;
  // The text after the command, without a leading "--" separator and with its letter case kept;
  // empty for export, which takes none.
  std::string argument;
  ExportFormat format;
  // The code as typed: "DE" stays "DE" and is not lowered. It is nullopt when no --lang was given,
  // which differs from an empty code.
  std::optional<std::string> language;
};

TEST(QueryCommandLine, AcceptsEachCommandWithItsOptionsAnywhere) {
  const Accepted cases[] = {
      {Words({"find", "el8"}), Command::kFind, "el8", ExportFormat::kJson, std::nullopt},
      {Words({"show", "EL84"}), Command::kShow, "EL84", ExportFormat::kJson, std::nullopt},
      {Words({"subst", "ECC83"}), Command::kSubst, "ECC83", ExportFormat::kJson, std::nullopt},
      {Words({"fits", "EL84"}), Command::kFits, "EL84", ExportFormat::kJson, std::nullopt},
      {Words({"export"}), Command::kExport, "", ExportFormat::kJson, std::nullopt},
      {Words({"export", "--format", "csv"}), Command::kExport, "", ExportFormat::kCsv,
       std::nullopt},
      {Words({"--format=json", "export"}), Command::kExport, "", ExportFormat::kJson, std::nullopt},
      {Words({"--lang", "de", "show", "EL84"}), Command::kShow, "EL84", ExportFormat::kJson, "de"},
      {Words({"show", "EL84", "--lang=DE"}), Command::kShow, "EL84", ExportFormat::kJson, "DE"},
      // After "--" a text that begins with "-" is the argument.
      {Words({"find", "--", "-6"}), Command::kFind, "-6", ExportFormat::kJson, std::nullopt},
      {Words({"find", "-"}), Command::kFind, "-", ExportFormat::kJson, std::nullopt},
      // The last --lang wins.
      {Words({"--lang", "de", "--lang", "en", "find", "x"}), Command::kFind, "x",
       ExportFormat::kJson, "en"},
  };
  for (const Accepted& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const query::ParsedCommandLine parsed = ParseCommandLine(c.arguments);
    // The lines below dereference the request, so a refused row has to stop here. The assertion
    // ends the whole test, leaving later rows unchecked, and prints the parser's error.
    ASSERT_TRUE(parsed.request.has_value()) << parsed.error;
    EXPECT_EQ(parsed.request->command, c.command);
    EXPECT_EQ(parsed.request->argument, c.argument);
    EXPECT_EQ(parsed.request->format, c.format);
    EXPECT_EQ(parsed.request->language, c.language);
  }
}

// The heaters command takes a list of names where the other commands take one text, so its rows
// check names, wiring and supply in place of argument and format.
struct AcceptedHeaters {
  std::vector<std::string_view> arguments;
  // Names in the order typed, repeats included, because the count of tubes matters.
  std::vector<std::string> names;
  // Series is expected both when --series is given and when neither wiring option is.
  query::HeaterWiring wiring;
  // Whole millivolts, so fractions compare exactly: "117.5" is 117500, and "117,25" with a decimal
  // comma is 117250. The rows reach both ends of the range, 1 for "0.001" and 1000000 for "1000".
  // Without --supply it is nullopt, not 0.
  std::optional<long> supplyMillivolts;
};

TEST(QueryCommandLine, AcceptsHeatersWithTheirNamesAndOptions) {
  using query::HeaterWiring;
  const AcceptedHeaters cases[] = {
      {Words({"heaters", "12BE6", "12BA6", "12AV6", "50C5", "35W4"}),
       {"12BE6", "12BA6", "12AV6", "50C5", "35W4"},
       HeaterWiring::kSeries,
       std::nullopt},
      {Words({"heaters", "--parallel", "ECC83", "EL84"}),
       {"ECC83", "EL84"},
       HeaterWiring::kParallel,
       std::nullopt},
      {Words({"heaters", "EL84", "--series"}), {"EL84"}, HeaterWiring::kSeries, std::nullopt},
      // The same name twice is two tubes.
      {Words({"--supply", "230", "heaters", "EL84", "EL84"}),
       {"EL84", "EL84"},
       HeaterWiring::kSeries,
       230000},
      {Words({"heaters", "--supply=117.5", "50C5"}), {"50C5"}, HeaterWiring::kSeries, 117500},
      {Words({"heaters", "--supply", "117,25", "50C5"}), {"50C5"}, HeaterWiring::kSeries, 117250},
      {Words({"heaters", "--supply", "1000", "50C5"}), {"50C5"}, HeaterWiring::kSeries, 1000000},
      {Words({"heaters", "--supply", "0.001", "50C5"}), {"50C5"}, HeaterWiring::kSeries, 1},
      {Words({"heaters", "--", "-X1"}), {"-X1"}, HeaterWiring::kSeries, std::nullopt},
  };
  for (const AcceptedHeaters& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const query::ParsedCommandLine parsed = ParseCommandLine(c.arguments);
    ASSERT_TRUE(parsed.request.has_value()) << parsed.error;
    EXPECT_EQ(parsed.request->command, Command::kHeaters);
    EXPECT_EQ(parsed.request->names, c.names);
    EXPECT_EQ(parsed.request->wiring, c.wiring);
    EXPECT_EQ(parsed.request->supplyMillivolts, c.supplyMillivolts);
  }
}

TEST(QueryCommandLine, HelpAndVersionWinOverEverythingElse) {
  // Help is granted even where the rest would be refused: "bogus --help" gives a request, not the
  // unknown command error.
  for (const auto& arguments :
       {Words({"--help"}), Words({"-h"}), Words({"find", "x", "-h"}), Words({"bogus", "--help"})}) {
    const auto parsed = ParseCommandLine(arguments);
    ASSERT_TRUE(parsed.request.has_value());
    EXPECT_EQ(parsed.request->command, Command::kHelp);
  }
  const auto parsed = ParseCommandLine(Words({"--version"}));
  ASSERT_TRUE(parsed.request.has_value());
  EXPECT_EQ(parsed.request->command, Command::kVersion);
}

struct Refused {
  std::vector<std::string_view> arguments;
  // The message without its common ending, "; see zelvo --help", which the loop appends before
  // comparing.
  std::string error;
};

TEST(QueryCommandLine, RefusesBadCommandLinesWithOneLine) {
  // Command names are case-sensitive, so "FIND" is unknown. An option may precede its command, so
  // "--supply=230 fits EL84" can be refused only once the command is known.
  const Refused cases[] = {
      {Words({}), "no command given"},
      {Words({"bogus"}), "unknown command \"bogus\""},
      {Words({"FIND", "x"}), "unknown command \"FIND\""},
      {Words({"find"}), "find needs a text"},
      {Words({"show"}), "show needs a type name"},
      {Words({"show", ""}), "show: the text is empty"},
      {Words({"show", "EL84", "EL86"}), "too many arguments: \"EL86\""},
      {Words({"export", "all"}), "too many arguments: \"all\""},
      {Words({"export", "--format", "xml"}), "--format \"xml\": the formats are json and csv"},
      {Words({"export", "--format"}), "--format needs json or csv"},
      {Words({"find", "x", "--format", "csv"}), "--format belongs to export"},
      {Words({"--lang"}), "--lang needs a language code"},
      {Words({"--lang", "deu", "find", "x"}), "--lang \"deu\": a language code is two letters"},
      // A language code becomes part of a file name.
      {Words({"--lang", "..", "find", "x"}), "--lang \"..\": a language code is two letters"},
      {Words({"--lang=d/", "find", "x"}), "--lang \"d/\": a language code is two letters"},
      {Words({"--verbose", "find", "x"}), "unknown option \"--verbose\""},
      {Words({"heaters"}), "heaters needs a type name"},
      {Words({"heaters", "EL84", ""}), "heaters: the text is empty"},
      {Words({"heaters", "--supply"}), "--supply needs a voltage"},
      {Words({"heaters", "--series", "--parallel", "EL84"}),
       "--series and --parallel exclude each other"},
      {Words({"show", "EL84", "--parallel"}), "--parallel belongs to heaters"},
      {Words({"--supply=230", "fits", "EL84"}), "--supply belongs to heaters"},
      // Control bytes of an argument never reach the error line.
      {Words({"fi\nnd\x1b[2J", "x"}), "unknown command \"fi?nd?[2J\""},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const query::ParsedCommandLine parsed = ParseCommandLine(c.arguments);
    EXPECT_FALSE(parsed.request.has_value());
    // The full text is compared, so a reworded message must be changed here as well.
    EXPECT_EQ(parsed.error, c.error + "; see zelvo --help");
  }
}

TEST(QueryCommandLine, RefusesASupplyThatIsNoVoltage) {
  // Near misses of the accepted form: "1000.001" is one millivolt over the limit, "1.2345" is
  // finer than a millivolt, and the row of nines does not fit a 64-bit integer. "-230" must still
  // be taken as the value of --supply, not as an option, and an empty value gets this message
  // rather than "--supply needs a voltage".
  for (std::string_view supply : {"abc", "0", "0.0", "-230", "+230", "230V", "230 ", "1000.001",
                                  "99999999999999999999", "1.2345", "1.", ".5", "", "2,3,0"}) {
    SCOPED_TRACE(supply);
    const query::ParsedCommandLine parsed =
        ParseCommandLine(Words({"heaters", "--supply", supply, "EL84"}));
    EXPECT_FALSE(parsed.request.has_value());
    EXPECT_EQ(parsed.error, "--supply \"" + std::string(supply) +
                                "\": the supply is a voltage in volts, above 0 and up to 1000; "
                                "see zelvo --help");
  }
}

TEST(QueryCommandLine, UsageNamesEveryCommandAndOption) {
  std::ostringstream usage;
  query::WriteUsage(usage);
  // Substrings only: order, spacing and explanations may change freely, but these spellings may
  // not.
  for (const char* word :
       {"find TEXT", "show NAME", "subst NAME", "fits NAME",
        "heaters [--series|--parallel] [--supply VOLTS] NAME...", "export --format json|csv",
        "--lang XX", "--help", "--version", "Exit codes"}) {
    EXPECT_THAT(usage.str(), HasSubstr(word));
  }
}

// The usage must not wrap in an 80-column terminal, where a line of 80 characters leaves the
// cursor at the margin and some terminals wrap it.
TEST(QueryCommandLine, UsageLinesFitIn79Columns) {
  std::ostringstream usage;
  query::WriteUsage(usage);
  std::istringstream lines(usage.str());
  std::string line;
  while (std::getline(lines, line)) {
    // getline has dropped the newline, so it is not counted. size() counts bytes, so a non-ASCII
    // character in UTF-8 would count more than once.
    EXPECT_LE(line.size(), 79u) << line;
  }
}

}  // namespace
