#include "ucatalog/type_list_loader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include "platform/signal_guard.h"
#include "startup/quit.h"
#include "support/catalog_harness.h"
#include "ucatalog/component_loader.h"

namespace {

using platform::GridText;
using testsupport::FixtureRecord;

class TypeListLoad : public ::testing::Test {
 protected:
  TypeListLoad() {
    testsupport::FixtureOptions options;
    options.records = 5;
    records = testsupport::MakeFixtureRecords(options);
  }
  void InstallAll() {
    h.install.WriteVersion("   2026.12\r\nsecond line\r\n");
    h.install.WriteCatalog(testsupport::CatalogText(testsupport::FixtureCategoryNames(8), records));
    h.install.WriteSubstitutions(testsupport::SubstitutionRecord("6V6", "6V6GT") +
                                 testsupport::SubstitutionRecord("EL84", "6BQ5"));
  }
  // Runs the loader on a failing installation and ends the program on its report, as main()
  // does; returns the exit code it ended with.
  int LoadExpectingTheEnd() {
    h.console.Type("\r");
    try {
      if (ucatalog::LoadTypeList(h.catalog) == ucatalog::LoadOutcome::NoDatabase) {
        startup::QuitProgram(h.screen, ucatalog::kNoDatabaseExitCode, "");
      }
    } catch (const startup::QuitRequest& quit) {
      return quit.exitCode;
    }
    ADD_FAILURE() << "the loader reported a load";
    return 0;
  }
  bool Beeped() const {
    for (const platform::Tone& tone : h.console.Tones()) {
      if (tone.hertz == 3000) return true;
    }
    return false;
  }

  testsupport::CatalogHarness h;
  std::vector<FixtureRecord> records;
};

TEST_F(TypeListLoad, FillsTheListAndTheTablesAndDrawsTheCatalogScreen) {
  InstallAll();
  ucatalog::LoadTypeList(h.catalog);
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(h.typeList->TypeNames(i + 1), records[i].name);
    EXPECT_EQ(h.typeList->TypeCategories(i + 1), records[i].category);
  }
  EXPECT_TRUE(h.typeList->TypeNames(6).Empty());
  EXPECT_EQ(h.typeList->CategoryNames(8), "Category 08");
  EXPECT_EQ(h.typeList->CatalogDescription, " Synthetic test catalog");
  EXPECT_EQ(h.settings.databaseVersion, "2026.12");
  EXPECT_EQ((*h.substitutions)(2).Substitute, "6BQ5");

  EXPECT_EQ(h.component->TypeName, records[0].name);
  EXPECT_EQ(h.pages.DescriptionPage, 1);
  EXPECT_EQ(h.pages.PinPage, 1);
  EXPECT_EQ(h.pages.DescriptionPageCount, 0);
  EXPECT_EQ(h.pages.PinPageCount, 0);

  EXPECT_EQ(GridText(h.Cells(), 1, 1, 35), " Zelvo v0.2 - electron tube catalog");
  EXPECT_EQ(GridText(h.Cells(), 25, 71, 78), "2026.12 ");
  EXPECT_EQ(GridText(h.Cells(), 2, 2, 2), "┌");
  EXPECT_TRUE(h.keyFrames.empty());  // nothing waited for a key
}

TEST_F(TypeListLoad, VersionIsCutToNineAndAMissingOneStaysEmpty) {
  InstallAll();
  h.install.WriteVersion("\t2026.12.20-rc1\r\n");
  ucatalog::LoadTypeList(h.catalog);
  EXPECT_EQ(h.settings.databaseVersion, "2026.12.2");
  EXPECT_EQ(GridText(h.Cells(), 25, 71, 80), "2026.12.2 ");

  testsupport::CatalogHarness other;
  other.install.WriteCatalog(testsupport::CatalogText({}, records));
  other.install.WriteSubstitutions("");
  ucatalog::LoadTypeList(other.catalog);
  EXPECT_TRUE(other.settings.databaseVersion.Empty());
}

// Full blocks in the progress bar of each frame put on the terminal while loading.
std::vector<int> BarsShown(const platform::VirtualConsole& console) {
  std::vector<int> bars;
  for (const platform::Frame& frame : console.Frames()) {
    if (GridText(frame.grid, 10, 26, 41) != " Load type list ") continue;
    int blocks = 0;
    for (int column = 27; column <= 51; ++column) {
      blocks += platform::At(frame.grid, column, 12).ch == 219 ? 1 : 0;
    }
    bars.push_back(blocks);
  }
  return bars;
}

TEST_F(TypeListLoad, ProgressBarFollowsTheRecordCountAndEndsFull) {
  struct Case {
    std::string recs;
    std::vector<int> bars;
  };
  const std::vector<Case> cases = {
      {"RECS 5", {5, 10, 15, 20, 25, 25}},
      {"RECS 10", {2, 5, 7, 10, 12, 25}},    // more announced than there are: a jump at the end
      {"RECS 2", {12, 25, 25, 25, 25, 25}},  // fewer: full early, and it stays full
      // Without a count the bar stands still, but the box still reaches the terminal.
      {"RECS 0", {0, 25}},
      {"no count", {0, 25}},
  };
  for (const Case& c : cases) {
    testsupport::CatalogHarness fresh;
    // Time enough passes between the steps for each one to reach the terminal.
    fresh.console.StepSteadyClockOnEveryLook(ucommon::kBoxPresentInterval);
    std::string text = testsupport::CatalogText({"Triodes"}, records);
    text.replace(0, text.find('\r'), c.recs);
    fresh.install.WriteCatalog(text);
    fresh.install.WriteSubstitutions("");
    ucatalog::LoadTypeList(fresh.catalog);
    EXPECT_EQ(BarsShown(fresh.console), c.bars) << c.recs;
    EXPECT_EQ(fresh.typeList->TypeNames(5), records[4].name) << c.recs;
  }
}

TEST_F(TypeListLoad, ProgressReachesTheTerminalAtMostEvery40Milliseconds) {
  struct Case {
    int stepMilliseconds;  // the time that passes at every look at the clock
    std::vector<int> bars;
  };
  // The clock is looked at when the walk begins, then twice at each step of the bar that is put
  // on the terminal and once at each one held back. A walk that ends before a whole interval
  // has passed since it began never puts the box on the terminal: the catalog screen, drawn
  // right after, replaces it.
  for (const Case& c : {Case{0, {}}, Case{20, {10, 20, 25}}, Case{39, {10, 20, 25}},
                        Case{40, {5, 10, 15, 20, 25, 25}}}) {
    testsupport::CatalogHarness fresh;
    fresh.console.StepSteadyClockOnEveryLook(std::chrono::milliseconds(c.stepMilliseconds));
    fresh.install.WriteCatalog(testsupport::CatalogText({"Triodes"}, records));
    fresh.install.WriteSubstitutions("");
    ucatalog::LoadTypeList(fresh.catalog);
    EXPECT_EQ(BarsShown(fresh.console), c.bars) << c.stepMilliseconds;
  }
}

TEST(LoadPercentage, WholePercentOfTheRecordCountAndNoneWithoutACount) {
  struct Case {
    std::size_t taken;
    std::uint32_t count;
    int percent;
  };
  for (const Case c : {Case{5, 0, -1}, Case{1, 100, 1}, Case{50, 100, 50}, Case{1, 3, 33},
                       Case{2, 3, 66}, Case{3, 3, 100}, Case{199, 200, 99}, Case{7, 5, 140},
                       Case{1, 4294967295u, 0}, Case{6000, 1, 600000}}) {
    EXPECT_EQ(ucatalog::LoadPercentage(c.taken, c.count), c.percent)
        << c.taken << " of " << c.count;
  }
}

TEST_F(TypeListLoad, WithoutTheCatalogFileTheProgramEndsWithCode3) {
  InstallAll();
  std::filesystem::remove(h.install.Dir() / "library/zelvo_en.edf");
  EXPECT_EQ(LoadExpectingTheEnd(), 3);
  ASSERT_EQ(h.keyFrames.size(), 1u);
  const platform::Grid& box = h.keyFrames[0];
  EXPECT_EQ(GridText(box, 9, 26, 32), " Error ");
  EXPECT_EQ(GridText(box, 10, 27, 51) + GridText(box, 11, 27, 33),
            "There aren't any database files!");
  EXPECT_EQ(GridText(box, 13, 37, 44), "[  Ok  ]");
  EXPECT_EQ(GridText(box, 25, 1, 10), " Enter OK ");
  EXPECT_TRUE(Beeped());
  // The substitution data are not read, and the end leaves a plain screen.
  EXPECT_TRUE((*h.substitutions)(1).Designation.Empty());
  EXPECT_EQ(GridText(h.Cells(), 9, 1, 80), std::string(80, ' '));
  EXPECT_TRUE(h.screen.CursorVisible());
}

// The catalog opens as a regular file (/proc/self/mem), but its first read fails with EIO.
TEST_F(TypeListLoad, ACatalogFileThatCannotBeReadEndsTheProgramWithCode3) {
  InstallAll();
  const std::filesystem::path catalog = h.install.Dir() / "library/zelvo_en.edf";
  std::filesystem::remove(catalog);
  std::filesystem::create_symlink("/proc/self/mem", catalog);
  EXPECT_EQ(LoadExpectingTheEnd(), 3);
  ASSERT_EQ(h.keyFrames.size(), 1u);
  EXPECT_EQ(GridText(h.keyFrames[0], 10, 27, 51) + GridText(h.keyFrames[0], 11, 27, 33),
            "There aren't any database files!");
}

TEST_F(TypeListLoad, WithoutSubstitutionDataTheCatalogIsReadAndTheProgramEnds) {
  InstallAll();
  std::filesystem::remove(h.install.Dir() / "library/subst.dat");
  h.settings.soundEnabled = false;
  EXPECT_EQ(LoadExpectingTheEnd(), 3);
  EXPECT_EQ(h.typeList->TypeNames(5), records[4].name);
  ASSERT_EQ(h.keyFrames.size(), 1u);
  EXPECT_EQ(GridText(h.keyFrames[0], 9, 26, 32), " Error ");
  EXPECT_FALSE(Beeped());
}

// SIGTERM during the walk: the catalog is read no further and the program ends with 128 + 15
// through the console, as from a key wait, without the error box of a missing database.
TEST_F(TypeListLoad, AnEndingSignalEndsTheWalkAndTheProgram) {
  InstallAll();
  const platform::SignalGuard guard;
  ASSERT_EQ(::raise(SIGTERM), 0);
  h.console.Type("\r");
  try {
    const ucatalog::LoadOutcome outcome = ucatalog::LoadTypeList(h.catalog);
    ADD_FAILURE() << "the loader returned "
                  << (outcome == ucatalog::LoadOutcome::NoDatabase ? "no database" : "a load");
  } catch (const platform::EndOfSession& end) {
    EXPECT_EQ(end.ExitCode(), 128 + SIGTERM);
  }
  EXPECT_TRUE(h.typeList->TypeNames(1).Empty()) << "the walk read the catalog";
  for (const platform::Grid& frame : h.keyFrames) EXPECT_NE(GridText(frame, 9, 26, 32), " Error ");
  EXPECT_FALSE(Beeped());
}

TEST_F(TypeListLoad, AHeaderWithoutRecordsLeavesNothingToShow) {
  h.install.WriteCatalog(testsupport::CatalogText({"Triodes", "Pentodes"}, {}));
  h.install.WriteSubstitutions("");
  ucatalog::LoadTypeList(h.catalog);
  EXPECT_TRUE(h.component->TypeName.Empty());
  EXPECT_EQ(h.typeList->CategoryNames(2), "Pentodes");

  h.console.Type("\r");
  ucatalog::LoadComponent(h.catalog, h.component->TypeName);
  ASSERT_EQ(h.keyFrames.size(), 1u);
  EXPECT_EQ(GridText(h.keyFrames[0], 10, 27, 47), "   No such component!");
}

}  // namespace
