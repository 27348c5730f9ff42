// The main screen's ways to a tube the user did not name exactly: F3 loads a name written
// otherwise (hyphens, letter case) at once, shows the table's pairs of a type only the table
// knows and offers the similar types of any other name the catalog lacks; F5 (or "?") lists the
// substitutes of the tube on screen.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/box_text.h"
#include "support/catalog_harness.h"
#include "support/key_script.h"
#include "startup/catalog_main_loop.h"

namespace {

using platform::EndOfSession;
using platform::GridText;
using platform::Key;
using testsupport::Ch;
using testsupport::FixtureRecord;
using testsupport::Keys;
using testsupport::Scan;
using testsupport::TrimRight;
using testsupport::Typed;

namespace scan = platform::scan;

const Key kEnter = Ch('\r'), kEscape = Ch('\x1b'), kCtrlQ = Key::Char(17);
const Key kF3 = Scan(scan::kF3), kF5 = Scan(63), kDown = Scan(scan::kDown);

FixtureRecord Tube(const std::string& name) {
  FixtureRecord record;
  record.name = name;
  record.category = 1;
  record.function = "Function of " + name;
  record.baseType = "B9A";
  record.pins = {"pin 1"};
  record.description = {name + " line 1"};
  return record;
}

class FindKeys : public ::testing::Test {
 protected:
  FindKeys() {
    std::vector<FixtureRecord> tubes;
    for (const char* name :
         {"EL84", "ECC81", "ECC88", "ECC82", "6V6GT", "12AX7", "PCC88", "N709"}) {
      tubes.push_back(Tube(name));
    }
    h.install.WriteVersion("2026.12\r\n");
    h.install.WriteCatalog(testsupport::CatalogText(testsupport::FixtureCategoryNames(2), tubes));
    std::string pairs;
    for (const auto& [designation, substitute] : std::vector<std::pair<std::string, std::string>>{
             {"6BQ5", "EL84"}, {"EL84", "6BQ5"}, {"EL84", "N709"}, {"ECC83", "12AX7"}}) {
      pairs += testsupport::SubstitutionRecord(designation, substitute);
    }
    h.install.WriteSubstitutions(pairs);
  }

  // Runs the main loop on the keys, which must end with the loop's own end (Ctrl-Q).
  void Run(const std::vector<Key>& keys) {
    for (const Key& key : keys) h.console.Press(key);
    try {
      startup::CatalogMainLoop(h.catalog);
    } catch (const EndOfSession&) {
      ADD_FAILURE() << "the keys ran out before the loop ended";
    }
  }
  static std::string TypeShown(const platform::Grid& g) { return TrimRight(GridText(g, 3, 4, 16)); }
  // The rows of the list box at column 40, row 11: its title line and its ten names.
  static std::string ListTitle(const platform::Grid& g) { return GridText(g, 11, 40, 63); }
  static std::vector<std::string> ListNames(const platform::Grid& g) {
    std::vector<std::string> names;
    for (int row = 12; row <= 21; ++row) names.push_back(TrimRight(GridText(g, row, 43, 61)));
    while (!names.empty() && names.back().empty()) names.pop_back();
    return names;
  }
  static bool ShowsNoSuchComponent(const platform::Grid& g) {
    return TrimRight(GridText(g, 10, 27, 51)) == "   No such component!";
  }

  testsupport::CatalogHarness h;
};

TEST_F(FindKeys, AMissingNameOffersTheSimilarTypesAndEnterLoadsTheChosenOne) {
  Run(Keys({{kF3}, Typed("ecc8\r"), {kDown, kEnter, kCtrlQ}}));
  // Reads: F3, e c c 8, Enter, Down (list shown), Enter, Ctrl-Q.
  const platform::Grid& list = h.keyFrames.at(6);
  EXPECT_EQ(ListTitle(list), " ┌─ Similar types ────┐ ");
  EXPECT_EQ(ListNames(list), (std::vector<std::string>{"ECC81", "ECC82", "ECC88"}));
  EXPECT_EQ(TrimRight(GridText(list, 25, 1, 40)), " Home End PgUp PgDn Arrows move  Enter l");
  EXPECT_EQ(TypeShown(h.keyFrames.back()), "ECC82");
  EXPECT_EQ(h.component->TypeName, "ECC82");
}

TEST_F(FindKeys, EachKindOfSimilarNameLeadsToItsType) {
  struct Case {
    const char* typed;
    std::vector<std::string> offered;
  };
  const std::vector<Case> cases = {
      {"6v6", {"6V6GT"}},            // the same type with its envelope suffix
      {"12ax7a", {"12AX7"}},         // the same type without its version letter
      {"cc88", {"ECC88", "PCC88"}},  // names that contain the text
      {"n70", {"N709"}},             // a name that begins with the text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    h.keyFrames.clear();
    Run(Keys({{kF3}, Typed(std::string(c.typed) + "\r"), {kEnter, kCtrlQ}}));
    const platform::Grid& list = h.keyFrames.at(h.keyFrames.size() - 2);
    EXPECT_EQ(ListNames(list), c.offered);
    EXPECT_EQ(h.component->TypeName, c.offered.front());
  }
}

TEST_F(FindKeys, ANameThatIsOneTypeWrittenOtherwiseLoadsAtOnce) {
  // Hyphens do not count: each of these is one type of the catalog, loaded without a list.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"n-709", "N709"}, {"6v6-gt", "6V6GT"}, {"e-l-8-4", "EL84"}, {"12ax7-", "12AX7"}};
  for (const auto& [typed, loaded] : cases) {
    SCOPED_TRACE(typed);
    h.keyFrames.clear();
    Run(Keys({{kF3}, Typed(std::string(typed) + "\r"), {kCtrlQ}}));
    EXPECT_EQ(TypeShown(h.keyFrames.back()), loaded);
    EXPECT_EQ(h.component->TypeName, loaded);
  }
}

TEST_F(FindKeys, ATypeOnlyTheTableKnowsShowsItsPairsAndEnterLoadsOne) {
  // The catalog has no 6BQ5, the table pairs it with EL84; ECC83 with 12AX7.
  struct Case {
    const char* typed;
    const char* field;
    const char* firstPair;
    const char* loaded;
  };
  const Case cases[] = {
      {"6bq5", "6BQ5", " 6BQ5              EL84", "EL84"},
      {"ecc-83", "ECC83", " ECC83             12AX7", "12AX7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    h.keyFrames.clear();
    Run(Keys({{kF3}, Typed(std::string(c.typed) + "\r"), {kEnter, kCtrlQ}}));
    const platform::Grid& pairs = h.keyFrames.at(h.keyFrames.size() - 2);
    EXPECT_EQ(GridText(pairs, 6, 21, 39), " Type substitution ");
    EXPECT_EQ(TrimRight(GridText(pairs, 7, 21, 59)), c.field);
    EXPECT_EQ(TrimRight(GridText(pairs, 9, 21, 59)), c.firstPair);
    EXPECT_FALSE(ShowsNoSuchComponent(pairs));
    EXPECT_EQ(h.component->TypeName, c.loaded);
  }
}

TEST_F(FindKeys, EscapeInTheTablesPairsGoesBackWithNothingChanged) {
  Run(Keys({{kF3}, Typed("6bq5\r"), {kEscape, kCtrlQ}}));
  EXPECT_EQ(h.component->TypeName, "EL84");
  EXPECT_TRUE(h.keyFrames.back() == h.keyFrames.front());
}

TEST_F(FindKeys, TheStatusLinesOfTheAddedListsEndLeftOfTheVersion) {
  struct Case {
    const char* what;
    std::vector<Key> keys;  // up to the list, which the next key read shows
    const char* status;
  };
  const std::vector<Case> cases = {
      {"similar types", Keys({{kF3}, Typed("ecc8\r")}),
       " Home End PgUp PgDn Arrows move  Enter load  Escape back"},
      {"substitutes", {kF5}, " Up Down select  Enter load  BackSpace Delete  Escape Close"},
      {"pairs of a type only the table knows", Keys({{kF3}, Typed("6bq5\r")}),
       " Up Down select  Enter load  BackSpace Delete  Escape Close"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.keyFrames.clear();
    std::vector<Key> keys = c.keys;
    keys.push_back(kEscape);
    keys.push_back(kCtrlQ);
    Run(keys);
    const platform::Grid& list = h.keyFrames.at(c.keys.size());
    // The text, then at least one blank before the version at column 71.
    EXPECT_EQ(TrimRight(GridText(list, 25, 1, 70)), c.status);
    EXPECT_EQ(GridText(list, 25, 70, 70), " ");
    EXPECT_EQ(GridText(list, 25, 71, 77), "2026.12");
  }
}

TEST_F(FindKeys, EscapeInTheSimilarTypesGoesBackWithNothingChanged) {
  Run(Keys({{kF3}, Typed("ecc8\r"), {kEscape, kCtrlQ}}));
  EXPECT_EQ(h.component->TypeName, "EL84");
  EXPECT_TRUE(h.keyFrames.back() == h.keyFrames.front());
}

TEST_F(FindKeys, OnlyANameWithNothingSimilarGivesNoSuchComponent) {
  Run(Keys({{kF3}, Typed("xyz\r"), {kEnter, kCtrlQ}}));
  // Read 5 is the Enter that closes the box.
  EXPECT_TRUE(ShowsNoSuchComponent(h.keyFrames.at(5)));
  EXPECT_EQ(TypeShown(h.keyFrames.back()), "EL84");
}

TEST_F(FindKeys, AnExactNameLoadsAtOnce) {
  Run(Keys({{kF3}, Typed("ecc88\r"), {kCtrlQ}}));
  EXPECT_EQ(TypeShown(h.keyFrames.back()), "ECC88");
}

TEST_F(FindKeys, F5AndQuestionMarkListTheSubstitutesOfTheTubeOnScreen) {
  for (const Key& key : {kF5, Ch('?')}) {
    h.keyFrames.clear();
    Run({key, kEscape, kCtrlQ});
    const platform::Grid& dialog = h.keyFrames.at(1);
    EXPECT_EQ(TrimRight(GridText(dialog, 7, 21, 59)), "EL84");
    EXPECT_EQ(TrimRight(GridText(dialog, 9, 21, 59)), " EL84              6BQ5");
    EXPECT_EQ(TrimRight(GridText(dialog, 10, 21, 59)), " EL84              N709");
    // Escape brings back the data page as it was.
    EXPECT_TRUE(h.keyFrames.back() == h.keyFrames.front());
    EXPECT_EQ(h.component->TypeName, "EL84");
  }
}

TEST_F(FindKeys, EnterOnASubstituteLoadsItOrSaysTheCatalogLacksIt) {
  // EL84's substitutes: 6BQ5, which the catalog lacks, and N709, which it holds.
  Run({kF5, kEnter, kEnter, kF5, kDown, kEnter, kCtrlQ});
  // Reads: F5, Enter (6BQ5), Enter (the box), F5, Down, Enter (N709), Ctrl-Q.
  EXPECT_TRUE(ShowsNoSuchComponent(h.keyFrames.at(2)));
  EXPECT_EQ(TypeShown(h.keyFrames.at(3)), "EL84");
  EXPECT_EQ(TypeShown(h.keyFrames.back()), "N709");
  EXPECT_EQ(h.component->TypeName, "N709");
}

}  // namespace
