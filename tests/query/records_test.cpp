// zelvo reads the records the full-screen program shows: for every entry of the type list of
// an edited or damaged catalog, the record zelvo reads is the one LoadComponent puts on the
// screen when that entry is chosen, and an entry the program cannot load is left out.
#include "query/records.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "query/library.h"
#include "support/catalog_harness.h"
#include "support/key_script.h"
#include "ucatalog/component_loader.h"

namespace {

using testsupport::Lines;
using ucatalog::CurrentComponent;

// A record as text, for comparisons that name what differs.
std::string Describe(const CurrentComponent& r) {
  std::string text =
      "[" + r.TypeName.Str() + "] " + r.FunctionText.Str() + " | " + r.BaseType.Str() + " | pins:";
  for (std::size_t pin = 1; pin <= ucatalog::kPinSlots; ++pin) {
    if (!r.PinLines(pin).Empty()) text += " " + std::to_string(pin) + "=" + r.PinLines(pin).Str();
  }
  text += " | lines:";
  for (std::size_t line = 1; line <= ucatalog::kDescriptionSlots; ++line) {
    if (!r.DescriptionLines(line).Empty()) {
      text += " " + std::to_string(line) + "=" + r.DescriptionLines(line).Str();
    }
  }
  return text + " | counts " + std::to_string(r.PinLineCount) + "/" +
         std::to_string(r.DescriptionLineCount);
}

// What the program shows for the slot: LoadComponent of its name, with the "More results" box
// answered by Escape until the slot's own record is offered, then Enter. Nothing when the
// program reports that it cannot load it.
std::optional<std::string> ProgramRecord(const std::string& catalog, std::size_t slot) {
  testsupport::CatalogHarness h;
  h.install.WriteCatalog(catalog);
  h.ReadTypeList();
  const std::string name = h.typeList->TypeNames(slot).Str();
  int k = 0;
  for (std::size_t s = 1; s <= slot; ++s) k += h.typeList->TypeNames(s) == name ? 1 : 0;
  std::vector<platform::Key> keys;
  if (h.typeList->CountOf(name) > 1) {
    for (int i = 1; i < k; ++i) keys.push_back(platform::Key::Char(27));
  }
  // Enter loads the offered record, or closes the box that says the record is missing.
  keys.push_back(platform::Key::Char(13));
  for (const platform::Key& key : keys) h.console.Press(key);
  h.component->FunctionText = "(not loaded)";
  ucatalog::LoadComponent(h.catalog, name);
  if (h.component->FunctionText == "(not loaded)") return std::nullopt;
  return Describe(*h.component);
}

// What zelvo reads for each slot: by the walk over the whole file (export, find) and, slot by
// slot, by the search that starts at the name's first record (show, fits).
// Where the records follow the list, find takes each function text from the walk that reads
// the list instead: those texts too.
struct CompanionReads {
  std::map<std::size_t, std::string> walked;
  std::map<std::size_t, std::string> loaded;
  bool followsList = false;
  std::map<std::size_t, std::string> walkedFunctions;
  std::map<std::size_t, std::string> listFunctions;
};

CompanionReads CompanionRecords(const std::string& catalog) {
  testsupport::FixtureInstallation install;
  install.WriteCatalog(catalog);
  install.Dir().Write("config/zelvocat.cfg", "");
  query::Library library;
  const std::optional<std::string> error =
      query::OpenLibrary({install.Settings().programDir, "en", std::nullopt, ""}, library);
  EXPECT_FALSE(error) << *error;
  CompanionReads reads;
  const std::optional<std::string> readError =
      query::ReadAllRecords(library, [&](std::size_t slot, const CurrentComponent& record) {
        reads.walked[slot] = Describe(record);
        reads.walkedFunctions[slot] = record.FunctionText.Str();
      });
  EXPECT_FALSE(readError) << *readError;
  query::Library withFunctions;
  query::LibraryOptions options{install.Settings().programDir, "en", std::nullopt, ""};
  options.functionTexts = true;
  EXPECT_FALSE(query::OpenLibrary(options, withFunctions));
  reads.followsList = query::RecordsFollowTheList(*withFunctions.typeList);
  for (std::size_t slot = 1; slot <= ucatalog::kTypeSlots && reads.followsList; ++slot) {
    if (withFunctions.typeList->TypeNames(slot).Empty()) continue;
    reads.listFunctions[slot] = (*withFunctions.functionTexts)(slot).Str();
  }
  for (std::size_t slot = 1; slot <= ucatalog::kTypeSlots; ++slot) {
    if (library.typeList->TypeNames(slot).Empty()) continue;
    const std::optional<std::string> loadError = query::LoadRecords(
        library, {slot},
        [&](std::size_t s, const CurrentComponent& record) { reads.loaded[s] = Describe(record); });
    EXPECT_FALSE(loadError) << *loadError;
  }
  return reads;
}

struct Damaged {
  std::string what;
  std::vector<std::string> lines;
};

const std::vector<std::string> kHeader = {"RECS 3", "CTGR", "Triodes", "Pentodes", "END"};

std::vector<std::string> WithHeader(std::vector<std::string> lines) {
  lines.insert(lines.begin(), kHeader.begin(), kHeader.end());
  return lines;
}

TEST(QueryRecords, EveryEntryGetsTheRecordTheProgramShowsForIt) {
  const Damaged cases[] = {
      {"well formed, one name twice",
       WithHeader({"CPNM A1", "CPCT 1", "CPDS first", "CPPN",   "p1",          "END",  "CPLD",
                   "d1",      "END",    "CPNM B2",    "CPCT 2", "CPDS b",      "CPPN", "END",
                   "CPLD",    "END",    "CPNM A1",    "CPCT 1", "CPDS second", "CPPN", "q1",
                   "q2",      "END",    "CPLD",       "e1",     "END"})},
      {"a record without CPPN and CPLD before another",
       WithHeader({"CPNM A1", "CPCT 1", "CPDS no blocks", "CPNM B2", "CPCT 2", "CPDS b", "CPPN",
                   "x", "END", "CPLD", "y", "END"})},
      {"a pin-out without END runs into the next record's name only",
       WithHeader({"CPNM A1", "CPCT 1", "CPPN", "p1", "p2", "CPNM A1", "CPCT 1", "CPDS again",
                   "CPPN", "r", "END", "CPLD", "s", "END"})},
      {"a name longer than 16 characters cannot be loaded",
       WithHeader({"CPNM ABCDEFGHIJKLMNOPQRST", "CPCT 1", "CPDS long", "CPNM C3", "CPCT 2",
                   "CPDS after the long one", "CPPN", "z", "END", "CPLD", "END",
                   "CPNM ABCDEFGHIJKLMNOP", "CPCT 1", "CPDS exactly sixteen"})},
      {"names written with blanks, comments and odd tags",
       WithHeader({"CPNM A 1  # comment", "CPCT 1", "CPDS  two blanks", "CPPC:B9A", "XXXX", "CPPN",
                   "", "# pin comment", "pin 3", "E N D", "CPLD", "# line", "text", "END"})},
      {"records before the category block",
       {"CPNM EARLY", "CPCT 1", "CPDS before CTGR", "CPNM EARLY2", "CTGR", "Triodes", "END",
        "CPNM LATE", "CPCT 1", "CPDS after CTGR"}},
      {"an empty name line between records",
       WithHeader({"CPNM A1", "CPDS a", "CPNM", "CPDS nameless", "CPNM B2", "CPDS b"})},
      {"a description longer than 90 lines without END",
       [] {
         std::vector<std::string> lines =
             WithHeader({"CPNM LONG", "CPCT 1", "CPPN", "END", "CPLD"});
         for (int i = 1; i <= 95; ++i) lines.push_back("line " + std::to_string(i));
         lines.insert(lines.end(), {"CPNM NEXT", "CPDS next"});
         return lines;
       }()},
      {"a Ctrl-Z inside a record ends the file",
       WithHeader({"CPNM A1", "CPDS a", "CPPN", "p\x1Arest", "CPNM B2", "CPDS b"})},
      {"function texts in several lines, with blanks and comments, and CPDS lines after CPPN",
       WithHeader({"CPNM A1", "  CPDS first part, ", "CPCT 1", "CPDS:second # comment",
                   "CPDS " + std::string(70, 'x'), "C P P N", "CPDS a pin line", "END", "CPLD",
                   "CPDS a description line", "END", "CPNM B2", "CPDS b", "CPPN  # pins",
                   "CPDS not b", "END", "CPNM C3", "CPDS c without blocks", "CPDS", "CPNM D4",
                   "DSCR inside a record", "CPDS d", "RECS 4", "CPDS d again", "CPPN"})},
  };
  bool someFollowTheList = false;
  bool someDoNot = false;
  for (const Damaged& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string catalog = Lines(c.lines);
    const CompanionReads companion = CompanionRecords(catalog);
    testsupport::CatalogHarness list;
    list.install.WriteCatalog(catalog);
    list.ReadTypeList();
    std::size_t entries = 0;
    for (std::size_t slot = 1; slot <= ucatalog::kTypeSlots; ++slot) {
      if (list.typeList->TypeNames(slot).Empty()) continue;
      ++entries;
      SCOPED_TRACE("slot " + std::to_string(slot));
      const std::optional<std::string> program = ProgramRecord(catalog, slot);
      for (const auto* reads : {&companion.walked, &companion.loaded}) {
        SCOPED_TRACE(reads == &companion.walked ? "walked" : "loaded");
        const auto found = reads->find(slot);
        if (!program) {
          EXPECT_EQ(found, reads->end()) << found->second;
        } else {
          ASSERT_NE(found, reads->end());
          EXPECT_EQ(found->second, *program);
        }
      }
    }
    EXPECT_GT(entries, 0u);
    (companion.followsList ? someFollowTheList : someDoNot) = true;
    if (companion.followsList) {
      EXPECT_EQ(companion.listFunctions, companion.walkedFunctions);
    }
  }
  // Both ways of reading the records are taken by some of the cases.
  EXPECT_TRUE(someFollowTheList);
  EXPECT_TRUE(someDoNot);
}

TEST(QueryRecords, SlotsNamedIgnoresLetterCaseAndKeepsFileOrder) {
  testsupport::CatalogHarness h;
  h.install.WriteCatalog(Lines(
      {"CTGR", "T", "END", "CPNM el84", "CPNM EL84", "CPNM EL844", "CPNM \x99L", "CPNM EL84"}));
  h.ReadTypeList();
  EXPECT_EQ(query::SlotsNamed(*h.typeList, U"El84"), (std::vector<std::size_t>{1, 2, 5}));
  // Code page 437's Ö (0x99) matches a typed ö.
  EXPECT_EQ(query::SlotsNamed(*h.typeList, U"\u00F6l"), (std::vector<std::size_t>{4}));
  EXPECT_TRUE(query::SlotsNamed(*h.typeList, U"EL8").empty());
}

}  // namespace
