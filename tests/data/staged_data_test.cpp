// The sample installation as the build stages it: every file loads with the program's own
// readers, every record reads whole, every base has its picture, and every help page fits.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/text_file.h"
#include "text/settings.h"
#include "text/text_line.h"
#include "ucatalog/catalog_file.h"
#include "ucatalog/catalog_records.h"
#include "ucatalog/tube_base.h"
#include "uhelp/help_viewer.h"

namespace {

const std::string kStage = ZELVO_STAGE_DIR;

class StagedCatalog : public ::testing::TestWithParam<std::string> {};

TEST_P(StagedCatalog, LoadsWithEveryRecordWholeAndAPictureForEveryBase) {
  const std::string path = kStage + "/library/zelvo_" + GetParam() + ".edf";
  platform::LineReader reader;
  ASSERT_TRUE(reader.Open(path)) << path;
  auto list = std::make_unique<ucatalog::TypeList>();
  const std::uint32_t recs = ucatalog::ReadTypeList(reader, *list, {});

  std::size_t records = 0;
  while (!list->TypeNames(records + 1).Empty()) ++records;
  EXPECT_EQ(recs, records);
  EXPECT_GE(records, 150u);
  int categories = 0;
  while (categories < 64 &&
         !list->CategoryNames(static_cast<std::size_t>(categories) + 1).Empty()) {
    ++categories;
  }
  EXPECT_GE(categories, 10);

  std::set<int> usedCategories;
  std::map<std::string, int> recordsOfName;
  for (std::size_t i = 1; i <= records; ++i) {
    const int c = list->TypeCategories(i);
    EXPECT_TRUE(c >= 1 && c <= categories) << list->TypeNames(i).Str();
    usedCategories.insert(c);
    ++recordsOfName[list->TypeNames(i).Str()];
  }
  EXPECT_EQ(static_cast<int>(usedCategories.size()), categories);
  EXPECT_TRUE(std::any_of(recordsOfName.begin(), recordsOfName.end(),
                          [](const auto& entry) { return entry.second >= 3; }));

  // Each distinct name read back in full: function, base, pins and description.
  text::Settings settings;
  settings.programDir = kStage + "/bin/";
  for (const auto& [name, count] : recordsOfName) {
    platform::LineReader recordFile;
    ASSERT_TRUE(recordFile.Open(path));
    ucatalog::RecordReader finder(recordFile, name);
    for (int k = 1; k <= count; ++k) {
      ASSERT_TRUE(finder.FindNext({})) << name << " record " << k;
      auto record = std::make_unique<ucatalog::CurrentComponent>();
      finder.ReadRecord(*record);
      EXPECT_FALSE(record->FunctionText.Empty()) << name;
      EXPECT_FALSE(record->PinLines(1).Empty()) << name;
      EXPECT_FALSE(record->DescriptionLines(1).Empty()) << name;
      // The picture where the program looks for it.
      const std::string picture = ucatalog::PicturePath(settings, record->BaseType);
      EXPECT_TRUE(platform::RegularFileExists(picture)) << name << ": no picture " << picture;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, StagedCatalog, ::testing::Values("en", "de"));

// The help and the package information name the size of the sample library; whoever adds or
// removes records keeps the numbers true. The sources are read (UTF-8), with line ends as blanks.
std::string SourceText(const std::string& relative) {
  std::ifstream in(std::string(ZELVO_SOURCE_DIR) + "/" + relative);
  std::ostringstream text;
  text << in.rdbuf();
  std::string flat;
  for (char c : text.str()) {
    const bool blank = c == '\n' || c == '\r' || c == ' ';
    if (!blank || (!flat.empty() && flat.back() != ' ')) flat += blank ? ' ' : c;
  }
  return flat;
}

TEST(StagedCatalogSize, HelpAndPackageInformationStateTheNumbersOfTypesAndRecords) {
  struct Case {
    std::string language;
    std::string information;  // "<types> ... <records> ..." as the package information says it
    std::string help;         // and as the first help page says it
  };
  for (const Case& c : std::vector<Case>{
           {"en", "@T receiving-tube types in @R records", "holds @T tube types in @R records"},
           {"de", "@T Empfängerröhrentypen in @R Datensätzen",
            "enthält @T Röhrentypen in @R Datensätzen"}}) {
    platform::LineReader reader;
    ASSERT_TRUE(reader.Open(kStage + "/library/zelvo_" + c.language + ".edf"));
    auto list = std::make_unique<ucatalog::TypeList>();
    ucatalog::ReadTypeList(reader, *list, {});
    std::size_t records = 0;
    std::set<std::string> types;
    while (!list->TypeNames(records + 1).Empty()) types.insert(list->TypeNames(++records).Str());
    const auto fill = [&](std::string text) {
      text.replace(text.find("@T"), 2, std::to_string(types.size()));
      text.replace(text.find("@R"), 2, std::to_string(records));
      return text;
    };
    const std::string information = SourceText("data/library/info_" + c.language + ".txt");
    EXPECT_NE(information.find(fill(c.information)), std::string::npos)
        << c.language << ": the package information should say \"" << fill(c.information) << "\"";
    const std::string help = SourceText("data/help/zelvo_" + c.language + ".hlp");
    EXPECT_NE(help.find(fill(c.help)), std::string::npos)
        << c.language << ": the help should say \"" << fill(c.help) << "\"";
  }
}

// The README names the size of the sample library too: its records and its substitution pairs.
TEST(StagedCatalogSize, TheReadmeStatesTheNumbersOfRecordsAndSubstitutionPairs) {
  platform::LineReader reader;
  ASSERT_TRUE(reader.Open(kStage + "/library/zelvo_en.edf"));
  auto list = std::make_unique<ucatalog::TypeList>();
  ucatalog::ReadTypeList(reader, *list, {});
  std::size_t records = 0;
  while (!list->TypeNames(records + 1).Empty()) ++records;
  std::ifstream table(std::string(ZELVO_SOURCE_DIR) + "/data/library/subst.txt");
  std::size_t pairs = 0;
  for (std::string line; std::getline(table, line);) {
    line = line.substr(0, line.find('#'));
    if (line.find_first_not_of(" \t\r") != std::string::npos) ++pairs;
  }
  const std::string readme = SourceText("README.md");
  for (const std::string& text :
       {"The bundled library holds " + std::to_string(records) + " records",
        "a substitution table of " + std::to_string(pairs) + " pairs"}) {
    EXPECT_NE(readme.find(text), std::string::npos) << "the README should say \"" << text << "\"";
  }
}

class StagedHelp : public ::testing::TestWithParam<std::string> {};

// Every section fits the help window: at most 18 rows of at most 68 characters (a 69th
// character fills the row and its line end leaves an empty row), at most 17 sections with
// titles of at most 30 characters, so the contents menu fits the screen where it opens.
TEST_P(StagedHelp, EverySectionFitsTheWindowAndTheContentsFitTheScreen) {
  platform::LineReader reader;
  ASSERT_TRUE(reader.Open(kStage + "/help/zelvo_" + GetParam() + ".hlp"));
  int sections = 0;
  int shownRows = 0;
  bool inSection = false;
  bool titleNext = false;
  while (!reader.AtEnd()) {
    const std::string line(reader.ReadLine());
    const std::string tag = uhelp::TagForm(line);
    if (!inSection) {
      if (tag.rfind("SECT", 0) == 0) {
        ++sections;
        EXPECT_EQ(tag, "SECT" + std::to_string(sections));
        inSection = titleNext = true;
        shownRows = 0;
      }
      continue;
    }
    if (tag == "END") {
      inSection = false;
      continue;
    }
    std::string shown;
    for (char c : line) {
      if (c != '<' && c != '>') shown += c;
    }
    EXPECT_LE(shown.size(), 68u) << "section " << sections << ": " << line;
    if (titleNext) {
      EXPECT_LE(std::string(text::TrimLeft(shown)).size(), 30u) << line;
      titleNext = false;
    }
    EXPECT_LE(++shownRows, 18) << "section " << sections;
  }
  EXPECT_GE(sections, 3);
  EXPECT_LE(sections, 17);
}

TEST_P(StagedHelp, PackageInformationFitsTheWindow) {
  platform::LineReader reader;
  ASSERT_TRUE(reader.Open(kStage + "/library/info_" + GetParam() + ".txt"));
  int rows = 0;
  bool ended = false;
  while (!reader.AtEnd() && !ended) {
    const std::string line(reader.ReadLine());
    if (uhelp::TagForm(line) == "END") {
      ended = true;
    } else {
      EXPECT_LE(line.size(), 68u) << line;
      ++rows;
    }
  }
  EXPECT_TRUE(ended);
  EXPECT_LE(rows, 18);
}

INSTANTIATE_TEST_SUITE_P(Languages, StagedHelp, ::testing::Values("en", "de"));

TEST(StagedInstallation, HoldsWhatTheProgramOpensAtStartUp) {
  for (const char* file :
       {"config/zelvocat.cfg", "palette/default.pal", "palette/classic.pal", "palette/hicontr.pal",
        "language/zelvo_de.mo", "library/subst.dat", "library/ver_en.txt", "library/ver_de.txt",
        "bin/zelvo-view", "bin/zelvo-view-term"}) {
    EXPECT_TRUE(platform::RegularFileExists(kStage + "/" + file)) << file;
  }
  const auto perms = std::filesystem::status(kStage + "/bin/zelvo-view").permissions();
  EXPECT_NE(perms & std::filesystem::perms::owner_exec, std::filesystem::perms::none);
}

}  // namespace
