// What fits this socket: the heater voltage of a description line, the rules by which two
// pin-outs match, and the one pass over a catalog that lists the matches, best first.
#include "ubase/socket_match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_file.h"
#include "support/catalog_fixture.h"
#include "ucatalog/catalog_file.h"

namespace {

using testsupport::FixtureRecord;
using ubase::Fit;
using ubase::SocketWiring;

using Pins = std::vector<std::string>;

SocketWiring Wiring(const std::string& base, const Pins& pins, int millivolts = 6300) {
  SocketWiring w;
  w.base = base;
  for (const std::string& line : pins) w.pins[w.pinCount++] = ubase::ReadPinLine(line);
  while (w.pinCount > 0 && w.pins[w.pinCount - 1].status == ubase::PinStatus::Empty) --w.pinCount;
  w.heaterMillivolts = millivolts;
  return w;
}

TEST(HeaterMillivoltsOf, ReadsTheFirstVoltageOfTheHeaterLine) {
  const struct {
    const char* line;
    int millivolts;
  } kCases[] = {
      {"Heater 6.3 V 0.3 A (pins 4+5 to 9)", 6300},
      {"Heater 12.6 V 0.15 A", 12600},
      {"Heater 7 V 0.3 A", 7000},
      {"Filament 1.4 V 0.05 A (pins 1 and 7),", 1400},
      {"Heizung 6,3 V 0,3 A (Stift 4 und 5)", 6300},
      {"Heizfaden 1,4 V 0,025 A (direkt geheizt)", 1400},
      {"  heater 50 V 0.1 A", 50000},
      {"Heater 6.3V 0.3 A", 6300},
      {"Heater 2.5 V, 2.5 A", 2500},
      {"Heater current 0.3 A instead of the 0.365 A", 0},
      {"Heater 6.3 A", 0},
      {"Heater 6.3 VA", 0},
      {"Heater 6.3", 0},
      {"Anode 250 V", 0},
      {"Heaters 6.3 V", 0},
      {"", 0},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ubase::HeaterMillivoltsOf(c.line), c.millivolts) << c.line;
  }
}

TEST(HeaterAlternativeMillivoltsOf, ReadsTheOtherVoltageOfAHeaterForTwo) {
  const struct {
    const char* line;
    int millivolts;
  } kCases[] = {
      {"or 12.6 V 0.15 A (pins 4 to 5)", 12600},
      {"or 6.3 V 0.3 A with pins 4 and 5 joined", 6300},
      {"oder 12,6 V 0,15 A (Stift 4 gegen 5)", 12600},
      {"  Or 2.8 V 0.05 A", 2800},
      {"or 0.15 A", 0},
      {"order 6.3 V", 0},
      {"5 oder 6,3 V 0,35 A mit Stift 4 und 5", 6300},
      {"Heater 6.3 V 0.3 A or 12.6 V 0.15 A", 12600},
      {"Heater 6.3 V", 0},
      {"or more, 6.3 V", 0},
      {"color 6.3 V", 0},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ubase::HeaterAlternativeMillivoltsOf(c.line), c.millivolts) << c.line;
  }
}

TEST(VoltageText, WritesVoltsWithoutTrailingZeros) {
  EXPECT_EQ(ubase::VoltageText(6300), "6.3 V");
  EXPECT_EQ(ubase::VoltageText(12600), "12.6 V");
  EXPECT_EQ(ubase::VoltageText(50000), "50 V");
  EXPECT_EQ(ubase::VoltageText(1250), "1.25 V");
  EXPECT_EQ(ubase::VoltageText(0), "? V");
  EXPECT_EQ(ubase::VoltageText(12600, ','), "12,6 V");
}

const Pins kDoubleTriode = {"anode (a')",  "grid (g')",  "cathode (k')",  "heater",     "heater",
                            "anode (a'')", "grid (g'')", "cathode (k'')", "heater c.t."};

TEST(CompareWiring, FollowsTheMatchingRules) {
  auto with = [](Pins pins, std::size_t pin, const std::string& line) {
    pins.at(pin - 1) = line;
    return pins;
  };
  const struct {
    const char* rule;
    SocketWiring candidate;
    Fit fit;
  } kCases[] = {
      {"the same lines", Wiring("B9A", kDoubleTriode), Fit::Same},
      {"the same electrodes in other words",
       Wiring("b9a", {"a'", "g'", "k'", "Heizung", "h", "Anode (a'')", "Gitter (g'')", "k''",
                      "Heizfadenmitte"}),
       Fit::Same},
      {"another heater voltage still fits", Wiring("B9A", kDoubleTriode, 12600), Fit::Same},
      {"another base", Wiring("B7G", kDoubleTriode), Fit::None},
      {"two systems swapped on one pin", Wiring("B9A", with(kDoubleTriode, 1, "anode (a'')")),
       Fit::None},
      {"another electrode", Wiring("B9A", with(kDoubleTriode, 9, "cathode")), Fit::None},
      {"ic against an electrode", Wiring("B9A", with(kDoubleTriode, 9, "i.c.")), Fit::Compatible},
      {"nc against an electrode", Wiring("B9A", with(kDoubleTriode, 2, "n.c.")), Fit::Compatible},
      {"an unreadable pin", Wiring("B9A", with(kDoubleTriode, 5, "heater?")), Fit::None},
      {"an empty pin line against an electrode", Wiring("B9A", with(kDoubleTriode, 5, "")),
       Fit::None},
      {"a missing last pin", Wiring("B9A", Pins(kDoubleTriode.begin(), kDoubleTriode.end() - 1)),
       Fit::None},
      {"every pin ic: nothing in common", Wiring("B9A", Pins(9, "i.c.")), Fit::None},
  };
  const SocketWiring wanted = Wiring("B9A", kDoubleTriode);
  for (const auto& c : kCases) {
    EXPECT_EQ(ubase::CompareWiring(wanted, c.candidate), c.fit) << c.rule;
    EXPECT_EQ(ubase::CompareWiring(c.candidate, wanted), c.fit) << c.rule << ", the other way";
  }
  // Pins beyond the wanted ones: nc lets pass, an electrode does not.
  Pins longer = kDoubleTriode;
  longer.push_back("n.c.");
  EXPECT_EQ(ubase::CompareWiring(wanted, Wiring("B9A", longer)), Fit::Compatible);
  longer.back() = "anode";
  EXPECT_EQ(ubase::CompareWiring(wanted, Wiring("B9A", longer)), Fit::None);
  // Nothing fits a record without a base or without pins.
  EXPECT_EQ(ubase::CompareWiring(Wiring("", kDoubleTriode), Wiring("", kDoubleTriode)), Fit::None);
  EXPECT_EQ(ubase::CompareWiring(Wiring("B9A", {}), Wiring("B9A", {})), Fit::None);
}

TEST(MatchEntry, ShowsAnotherHeaterVoltageBesideTheName) {
  ubase::SocketMatch m;
  m.fit = Fit::Same;
  m.name = "XL84";
  m.sameHeater = true;
  m.heaterMillivolts = 6300;
  EXPECT_EQ(ubase::MatchEntry(m), "XL84");
  m.sameHeater = false;
  m.heaterMillivolts = 12600;
  EXPECT_EQ(ubase::MatchEntry(m), "XL84  12.6 V");
  m.heaterMillivolts = 0;
  EXPECT_EQ(ubase::MatchEntry(m), "XL84  ? V");
  m.name = "ABCDEFGHIJKL";  // 12 + 1 + 6 = 19
  m.heaterMillivolts = 12600;
  EXPECT_EQ(ubase::MatchEntry(m), "ABCDEFGHIJKL 12.6 V");
  m.name = "ABCDEFGHIJKLMNOP";
  EXPECT_EQ(ubase::MatchEntry(m), "ABCDEFGHIJKLMNOP !");
  // Pins that differ where one side is ic or nc.
  m.fit = Fit::Compatible;
  m.name = "EL84L";
  EXPECT_EQ(ubase::MatchEntry(m), "EL84L  12.6 V *");
  m.sameHeater = true;
  EXPECT_EQ(ubase::MatchEntry(m), "EL84L  *");
}

FixtureRecord Tube(const std::string& name, const std::string& base, const Pins& pins,
                   const std::string& heater) {
  FixtureRecord r;
  r.name = name;
  r.function = "Double triode";
  r.baseType = base;
  r.pins = pins;
  r.description = {"Test tube", heater, "More text"};
  return r;
}

FixtureRecord TubeForTwo(const std::string& name, const std::string& heater,
                         const std::string& orLine) {
  FixtureRecord r = Tube(name, "B9A", kDoubleTriode, heater);
  r.description = {"Test tube", heater, orLine, "More text"};
  return r;
}

class FindSocketMatches : public ::testing::Test {
 protected:
  std::vector<std::string> Entries(const std::vector<FixtureRecord>& records,
                                   const SocketWiring& wanted, const std::string& wantedName) {
    install.WriteCatalog(testsupport::CatalogText(testsupport::FixtureCategoryNames(1), records));
    platform::LineReader reader;
    EXPECT_TRUE(reader.Open(ucatalog::CatalogFilePath(install.Settings())));
    std::vector<std::string> entries;
    for (const ubase::SocketMatch& m : ubase::FindSocketMatches(reader, wanted, wantedName)) {
      entries.push_back(ubase::MatchEntry(m));
    }
    return entries;
  }
  testsupport::FixtureInstallation install;
};

TEST_F(FindSocketMatches, ListsEachFittingTypeOnceTheBestFirst) {
  Pins icOnNine = kDoubleTriode;
  icOnNine[8] = "i.c.";
  Pins swapped = kDoubleTriode;
  std::swap(swapped[0], swapped[5]);
  const std::vector<FixtureRecord> records = {
      Tube("OTHER12", "B9A", kDoubleTriode, "Heater 12.6 V 0.15 A"),  // same pins, other heater
      Tube("LOOSE12", "B9A", icOnNine, "Heater 12.6 V 0.15 A"),       // the rest
      Tube("LOOSE", "B9A", icOnNine, "Heater 6.3 V 0.3 A"),           // same heater
      Tube("SAME", "B9A", kDoubleTriode, "Heater 6.3 V 0.3 A"),       // the best
      Tube("WANTED", "B9A", kDoubleTriode, "Heater 6.3 V 0.3 A"),     // the type itself
      Tube("SWAPPED", "B9A", swapped, "Heater 6.3 V 0.3 A"),          // another pin-out
      Tube("OCTAL", "Octal", kDoubleTriode, "Heater 6.3 V 0.3 A"),    // another base
      Tube("SAME", "B9A", kDoubleTriode, "Heater 6.3 V 0.3 A"),       // a second record
      Tube("NOHEATER", "B9A", kDoubleTriode, "No heater line"),       // heater not given
  };
  EXPECT_EQ(Entries(records, Wiring("B9A", kDoubleTriode), "WANTED"),
            (std::vector<std::string>{"SAME", "LOOSE  *", "OTHER12  12.6 V", "NOHEATER  ? V",
                                      "LOOSE12  12.6 V *"}));
}

// ECC83 (6.3 V, or 12.6 V in series) and 12AX7 (12.6 V, or 6.3 V in parallel) are one tube: the
// order in which a record names the two voltages of its heater is no other heater.
TEST_F(FindSocketMatches, AHeaterForTwoVoltagesIsTheSameInEitherOrder) {
  const std::vector<FixtureRecord> records = {
      TubeForTwo("WANTED", "Heater 6.3 V 0.3 A (pins 4+5 to 9)", "or 12.6 V 0.15 A (pins 4 to 5)"),
      TubeForTwo("SWAPPED", "Heater 12.6 V 0.15 A between pins 4 and 5,",
                 "or 6.3 V 0.3 A with pins 4 and 5 joined"),
      TubeForTwo("GERMAN", "Heizung 12,6 V 0,175 A zwischen Stift 4 und", "5 oder 6,3 V 0,35 A"),
      TubeForTwo("SAME", "Heater 6.3 V 0.3 A", "or 12.6 V 0.15 A"),
      TubeForTwo("ORBEFORE", "Heater 12.6 V 0.3 A between pins 4 and 5, or",
                 "6.3 V 0.6 A with pins 4 and 5 joined against"),
      Tube("ONLY12", "B9A", kDoubleTriode, "Heater 12.6 V 0.15 A"),
      TubeForTwo("OTHERTWO", "Heater 12.6 V 0.15 A", "or 25 V 0.075 A"),
  };
  install.WriteCatalog(testsupport::CatalogText(testsupport::FixtureCategoryNames(1), records));
  const std::string path = ucatalog::CatalogFilePath(install.Settings());
  std::vector<ubase::SocketMatch> matches;
  ASSERT_EQ(ubase::FindSocketMatchesFor(path, "WANTED", matches), ubase::FitsResult::Found);
  std::vector<std::string> entries;
  for (const ubase::SocketMatch& m : matches) entries.push_back(ubase::MatchEntry(m));
  EXPECT_EQ(entries, (std::vector<std::string>{"SWAPPED", "GERMAN", "SAME", "ORBEFORE",
                                               "ONLY12  12.6 V", "OTHERTWO  12.6 V"}));
}

// The question asked by name, as the command-line companion asks it.
TEST_F(FindSocketMatches, AnswersForATypeName) {
  const std::vector<FixtureRecord> records = {
      Tube("WANTED", "B9A", kDoubleTriode, "Heater 6.3 V"),
      Tube("SAME", "B9A", kDoubleTriode, "Heater 6.3 V"),
      Tube("OTHER", "B9A", kDoubleTriode, "Heater 12.6 V"),
  };
  install.WriteCatalog(testsupport::CatalogText(testsupport::FixtureCategoryNames(1), records));
  const std::string path = ucatalog::CatalogFilePath(install.Settings());
  std::vector<ubase::SocketMatch> matches;
  ASSERT_EQ(ubase::FindSocketMatchesFor(path, "WANTED", matches), ubase::FitsResult::Found);
  ASSERT_EQ(matches.size(), 2u);
  EXPECT_EQ(matches[0].name.View(), "SAME");
  EXPECT_EQ(ubase::MatchEntry(matches[1]), "OTHER  12.6 V");
  EXPECT_EQ(ubase::FindSocketMatchesFor(path, "NOSUCH", matches), ubase::FitsResult::NoSuchType);
  EXPECT_TRUE(matches.empty());
  EXPECT_EQ(ubase::FindSocketMatchesFor(path + ".missing", "WANTED", matches),
            ubase::FitsResult::NoCatalog);
}

TEST_F(FindSocketMatches, FindsNothingForAnEmptyBaseOrAnUnknownPinOut) {
  const std::vector<FixtureRecord> records = {
      Tube("SAME", "B9A", kDoubleTriode, "Heater 6.3 V"),
      Tube("BLANK", "", kDoubleTriode, "Heater 6.3 V"),
  };
  EXPECT_TRUE(Entries(records, Wiring("", kDoubleTriode), "WANTED").empty());
  Pins unknown = kDoubleTriode;
  unknown[0] = "plate-ish";
  EXPECT_TRUE(Entries(records, Wiring("B9A", unknown), "WANTED").empty());
}

}  // namespace
