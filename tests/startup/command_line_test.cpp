#include "startup/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "text/settings.h"

namespace {

struct Answer {
  std::optional<int> exitCode;
  std::string output;
};

constexpr startup::BuildTime kBuild = {"09:08:07", "2026/12/20"};

Answer RunArgs(std::vector<const char*> args) {
  args.insert(args.begin(), "zelvocat");
  std::ostringstream out;
  const auto code =
      startup::AnswerCommandLine(static_cast<int>(args.size()), args.data(), out, kBuild);
  return {code, out.str()};
}

TEST(CommandLine, NoArgumentOrAnEmptyOneLetsStartUpGoOn) {
  EXPECT_FALSE(RunArgs({}).exitCode);
  EXPECT_FALSE(RunArgs({""}).exitCode);
}

TEST(CommandLine, HelpListsTheOptionsInTheirColumns) {
  const std::string usage =
      "Usage: zelvocat.exe [parameter]\n"
      "\n"
      "parameters:\n"
      "  -h   --help                show help\n"
      "  -v   --version             show version and build information\n"
      "\n";
  for (const char* arg : {"-h", "--help"}) {
    const Answer a = RunArgs({arg});
    EXPECT_EQ(a.exitCode, 0);
    EXPECT_EQ(a.output, usage);
  }
  EXPECT_EQ(usage.find("--help") - usage.find("  -h"), 7u);      // column 8
  EXPECT_EQ(usage.find("show help") - usage.find("  -h"), 29u);  // column 30
}

TEST(CommandLine, VersionNamesTheBuildItIsGiven) {
  const Answer a = RunArgs({"-v", "extra"});
  EXPECT_EQ(a.exitCode, 0);
  EXPECT_EQ(a.output.rfind("Zelvo v0.2\n\nThis application was compiled at 09:08:07 on "
                           "2026/12/20 by the Zelvo developers.\n",
                           0),
            0u)
      << a.output;
  EXPECT_NE(a.output.find("\nTarget OS:   Linux\n"), std::string::npos);
  EXPECT_NE(a.output.find("\nTarget CPU:  "), std::string::npos);
  EXPECT_EQ(RunArgs({"--version"}).output, a.output);
  // The compiler line, whichever compiler built this: its value from column 14, no blank at
  // either end.
  std::istringstream lines(a.output);
  std::string line;
  for (int i = 0; i < 4; ++i) std::getline(lines, line);
  ASSERT_GT(line.size(), 13u);
  EXPECT_EQ(line[12], ' ') << line;
  EXPECT_NE(line[13], ' ') << line;
  EXPECT_NE(line.back(), ' ') << line;
}

TEST(CommandLine, TheCompilerLabelIsThirteenCharactersWhateverTheCompiler) {
  struct Case {
    const char* name;
    const char* version;
    const char* line;
  };
  for (const Case& c : {
           Case{"GCC", "12.2.0", "GCC version: 12.2.0"},
           // clang's version text ends with a blank.
           Case{"Clang", "14.0.6 ", "Clang ver.:  14.0.6"},
           Case{"C++", "unknown", "C++ version: unknown"},
           Case{"Averylongname", " 1.0", "Averyl ver.: 1.0"},
       }) {
    EXPECT_EQ(startup::CompilerLine(c.name, c.version), c.line);
  }
}

TEST(CommandLine, AnythingElseIsABadParameterButStillExitsZero) {
  for (std::vector<const char*> args :
       {std::vector<const char*>{"--HELP"}, {"bogus", "-h"}, {"-H"}, {"-"}}) {
    const Answer a = RunArgs(args);
    EXPECT_EQ(a.exitCode, 0);
    EXPECT_EQ(a.output, "There are one or more bad parameter in command line.\n");
  }
}

TEST(ProgramDir, KeepsEverythingUpToTheLastSlashWhateverTheLength) {
  EXPECT_EQ(startup::FindProgramDir("/opt/zelvo/bin/zelvocat"), "/opt/zelvo/bin/");
  EXPECT_EQ(startup::FindProgramDir("zelvocat"), "");
  // A backslash is a character of a file name, not a separator.
  EXPECT_EQ(startup::FindProgramDir("/opt/a\\b/bin/zelvocat"), "/opt/a\\b/bin/");
  EXPECT_EQ(startup::FindProgramDir("/opt/zelvo/bin\\zelvocat"), "/opt/zelvo/");
  EXPECT_EQ(startup::FindProgramDir("C:\\CAT\\BIN\\X.EXE"), "");
  // Far beyond 255 characters, the whole directory.
  const std::string deep = "/" + std::string(200, 'd') + "/" + std::string(200, 'e') + "/bin/";
  EXPECT_EQ(startup::FindProgramDir(deep + "zelvocat"), deep);
  text::Settings settings;
  settings.programDir = startup::FindProgramDir(deep + "zelvocat");
  EXPECT_EQ(settings.DataPath("../config/zelvocat.cfg"), deep + "../config/zelvocat.cfg");
}

TEST(Language, FirstTwoCharactersOfLangLowerCased) {
  struct Case {
    const char* lang;
    const char* code;
  };
  for (const Case c :
       {Case{"hu_HU.UTF-8", "hu"}, Case{"DE", "de"}, Case{"Cs", "cs"}, Case{"C", "en"},
        Case{"C.UTF-8", "en"}, Case{"POSIX", "en"}, Case{"", "en"}, Case{nullptr, "en"}}) {
    EXPECT_EQ(startup::LanguageFromEnvironment(c.lang), c.code);
  }
}

}  // namespace
