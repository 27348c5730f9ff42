// What fits this socket: the heater voltage of a description line, the rules by which two
// pin-outs match, and the one pass over a catalog that lists the matches, best first.
#include "ubase/socket_match.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The first line becomes pin 1. Lines at the end that read as Empty are taken off pinCount, so a
// list with a blank last line counts as a shorter pin-out, while a blank line between others keeps
// its place. The caller must not pass more lines than pins has room for, and the heater is left
// for the test to fill in.
SocketWiring Wiring(const std::string& base, const Pins& pins, std::uint8_t category = 0) {
  SocketWiring w;
  w.base = base;
  w.category = category;
  for (const std::string& line : pins) w.pins[w.pinCount++] = ubase::ReadPinLine(line);
  while (w.pinCount > 0 && w.pins[w.pinCount - 1].status == ubase::PinStatus::Empty) --w.pinCount;
  return w;
}

// Direction matters: the first argument is the tube the socket was wired for, the second is the
// tube to be put in.
Fit FitOf(const SocketWiring& wanted, const SocketWiring& candidate) {
  return ubase::CompareWiring(wanted, candidate).fit;
}

// Pins 1 to 3 and 6 to 8 are the two systems, told apart by one or two strokes; 4 and 5 are the
// heater ends and 9 is the centre tap.
const Pins kDoubleTriode = {"anode (a')",  "grid (g')",  "cathode (k')",  "heater",     "heater",
                            "anode (a'')", "grid (g'')", "cathode (k'')", "heater c.t."};

TEST(CompareWiring, FollowsTheMatchingRules) {
  // The list arrives by value, so the shared constant stays as it is. Pins count from 1, and at()
  // throws for a number outside the list.
  auto with = [](Pins pins, std::size_t pin, const std::string& line) {
    pins.at(pin - 1) = line;
    return pins;
  };
  // fit: the candidate in the wanted socket; back: the wanted tube in the candidate's socket.
  const struct {
    const char* rule;
    SocketWiring candidate;
    Fit fit;
    // Kept apart from fit because a lost contact and an added one are judged differently. With
    // n.c. on pin 9 the candidate cannot replace the tapped tube (None), but the tapped tube in
    // that candidate's socket gives Differs.
    Fit back;
  } kCases[] = {
      {"the same lines", Wiring("B9A", kDoubleTriode), Fit::Exact, Fit::Exact},
      {"the same electrodes in other words",
       Wiring("b9a", {"a1", "g'", "cathode 1", "Heizung", "h", "Anode 2", "Gitter (g'')", "k''",
                      "Heizfadenmitte"}),
       Fit::Exact, Fit::Exact},
      {"the centre tap called fm", Wiring("B9A", with(kDoubleTriode, 9, "fm")), Fit::Exact,
       Fit::Exact},
      {"another base", Wiring("B7G", kDoubleTriode), Fit::None, Fit::None},
      {"two systems swapped on one pin", Wiring("B9A", with(kDoubleTriode, 1, "anode (a'')")),
       Fit::None, Fit::None},
      {"another electrode", Wiring("B9A", with(kDoubleTriode, 9, "cathode")), Fit::None,
       Fit::None},
      {"an electrode more on a pin", Wiring("B9A", with(kDoubleTriode, 3, "cathode (k') + heater")),
       Fit::None, Fit::None},
      // Without the centre tap the wanted tube loses nothing in the candidate's socket, but the
      // candidate's tap would meet whatever the chassis ties to that nc pin.
      {"nc against the centre tap", Wiring("B9A", with(kDoubleTriode, 9, "n.c.")), Fit::None,
       Fit::Differs},
      {"ic against the centre tap", Wiring("B9A", with(kDoubleTriode, 9, "i.c.")), Fit::None,
       Fit::Differs},
      {"nc against a grid", Wiring("B9A", with(kDoubleTriode, 2, "n.c.")), Fit::None, Fit::None},
      {"an unreadable pin", Wiring("B9A", with(kDoubleTriode, 5, "heater?")), Fit::None,
       Fit::None},
      {"an empty pin line against an electrode", Wiring("B9A", with(kDoubleTriode, 5, "")),
       Fit::None, Fit::None},
      {"a missing last pin", Wiring("B9A", Pins(kDoubleTriode.begin(), kDoubleTriode.end() - 1)),
       Fit::None, Fit::None},
      {"every pin ic: nothing in common", Wiring("B9A", Pins(9, "i.c.")), Fit::None, Fit::None},
      {"another category", Wiring("B9A", kDoubleTriode, 2), Fit::None, Fit::None},
  };
  // The wanted tube has category 1 while most rows leave theirs at 0, so their Exact results also
  // show that 0 does not prevent a match. Category 2 against 1 does.
  const SocketWiring wanted = Wiring("B9A", kDoubleTriode, 1);
  for (const auto& c : kCases) {
    EXPECT_EQ(FitOf(wanted, c.candidate), c.fit) << c.rule;
    EXPECT_EQ(FitOf(c.candidate, wanted), c.back) << c.rule << ", the other way";
  }
  // Pins beyond the wanted ones: nc is no difference, an electrode is another tube.
  Pins longer = kDoubleTriode;
  longer.push_back("n.c.");
  // Wiring() keeps the trailing n.c., since it cuts only Empty lines, so ten pins really are
  // compared with nine.
  EXPECT_EQ(FitOf(wanted, Wiring("B9A", longer)), Fit::Exact);
  longer.back() = "anode";
  EXPECT_EQ(FitOf(wanted, Wiring("B9A", longer)), Fit::None);
  // Nothing fits a record without a base or without pins.
  EXPECT_EQ(FitOf(Wiring("", kDoubleTriode), Wiring("", kDoubleTriode)), Fit::None);
  // Two equal records still do not match here: without pins there is no electrode on which they
  // could agree.
  EXPECT_EQ(FitOf(Wiring("B9A", {}), Wiring("B9A", {})), Fit::None);
}

// Real octal sockets: what a restorer swaps, and what must never be offered.
const Pins kEL34 = {"grid 3 (suppressor)", "heater", "anode", "grid 2 (screen)",
                    "grid 1", "n.c.", "heater", "cathode"};
// Compared with the EL34 only pin 1 counts as a difference. The beam plates named along with the
// cathode on pin 8 do not, as the single text expected below for this pair shows.
const Pins kKT88 = {"n.c.", "heater", "anode", "grid 2 (screen)",
                    "grid 1", "n.c.", "heater", "cathode + beam plates"};
const Pins k6V6 = {"metal shell", "heater", "anode", "grid 2 (screen)",
                   "grid 1", "n.c.", "heater", "cathode + beam plates"};
// The eight lines are the same as for the KT88: a wiring says nothing about ratings, so a match
// here is a match of contacts only.
const Pins k6V6GT = {"n.c.", "heater", "anode", "grid 2 (screen)",
                     "grid 1", "n.c.", "heater", "cathode + beam plates"};
// A triode, so pin 4 is n.c. where the tubes above bring out the screen grid.
const Pins k6J5GT = {"n.c.", "heater", "anode", "n.c.", "grid", "n.c.", "heater", "cathode"};
// The filament is itself the cathode of this tube, so pin 8 is n.c. where the 6J5GT has its
// cathode.
const Pins k6B4G = {"n.c.", "filament", "anode", "n.c.", "grid", "n.c.", "filament", "n.c."};
const Pins kGZ34 = {"i.c.", "heater", "i.c.", "anode (a')", "i.c.", "anode (a'')", "i.c.",
                    "heater + cathode"};
// Only the names of the anodes differ from the GZ34; "anode 1" and "anode 2" must read as the same
// electrodes as a' and a''.
const Pins k5AR4 = {"i.c.", "heater", "i.c.", "anode 1", "i.c.", "anode 2", "i.c.",
                    "heater + cathode"};
const Pins k6SN7 = {"grid (g'')", "anode (a'')", "cathode (k'')", "grid (g')",
                    "anode (a')", "cathode (k')", "heater", "heater"};

// The top cap is a contact like a pin: the same electrode on the cap and on a pin is another
// wiring, in both directions, whatever language the records are written in.
TEST(CompareWiring, ComparesTheTopCapAsAPin) {
  const Pins k6K7 = {"metal shell", "heater", "anode", "grid 2 (screen)", "grid 3 (suppressor)",
                     "n.c.",        "heater", "cathode", "top cap: grid 1"};
  const Pins k6F5 = {"metal shell", "heater", "anode", "n.c.", "n.c.", "n.c.", "heater", "cathode",
                     "top cap: grid"};
  // Compared with the 6F5, the grid has moved from the cap to pin 5 and the rest is the same, so
  // this pair tests the cap alone.
  const Pins k6J5 = {"metal shell", "heater", "anode", "n.c.", "grid", "n.c.", "heater", "cathode"};
  auto with = [](Pins pins, std::size_t pin, const std::string& line) {
    // Growing the list first allows a cap line to be set on a tube that has only its base pins.
    // Taking the larger size keeps a longer list from being cut.
    pins.resize(std::max(pins.size(), pin));
    pins.at(pin - 1) = line;
    return pins;
  };
  const struct {
    const char* rule;
    SocketWiring wanted;
    SocketWiring candidate;
    Fit fit;  // both ways
  } kCases[] = {
      {"the same cap", Wiring("Octal", k6K7), Wiring("Octal", k6K7), Fit::Exact},
      {"the same cap in German",
       Wiring("Octal", k6K7),
       Wiring("Octal", {"Metallh\x81lle", "Heizung", "Anode", "Gitter 2 (Schirmgitter)",
                        "Gitter 3 (Bremsgitter)", "nicht belegt", "Heizung", "Kathode",
                        "Kappe: Gitter 1"}),
       Fit::Exact},
      {"grid on the cap against grid on a pin", Wiring("Octal", k6F5), Wiring("Octal", k6J5),
       Fit::None},
      {"the cap left out", Wiring("Octal", k6K7), Wiring("Octal", with(k6K7, 9, "")), Fit::None},
      {"another electrode on the cap", Wiring("Octal", k6K7),
       Wiring("Octal", with(k6K7, 9, "top cap: anode")), Fit::None},
      {"the cap's grid written as a pin past the base", Wiring("Octal", k6K7),
       Wiring("Octal", with(k6K7, 9, "grid 1")), Fit::None},
      {"an unreadable cap", Wiring("Octal", k6K7), Wiring("Octal", with(k6K7, 9, "top cap: n.c.")),
       Fit::None},
      {"the anode cap of a 5-pin beam tetrode",
       Wiring("UX5", {"heater", "grid 2 (screen)", "grid 1", "cathode + beam plates", "heater",
                      "top cap: anode"}),
       Wiring("UX5", {"Heizung", "Gitter 2 (Schirmgitter)", "Gitter 1", "Kathode + Strahlplatten",
                      "Heizung", "Kappe: Anode"}),
       Fit::Exact},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FitOf(c.wanted, c.candidate), c.fit) << c.rule;
    EXPECT_EQ(FitOf(c.candidate, c.wanted), c.fit) << c.rule << " (back)";
  }
}

TEST(CompareWiring, NamesTheDifferencesASocketForgives) {
  const struct {
    const char* wantedName;
    Pins wanted;
    const char* candidateName;
    Pins candidate;
    Fit fit;
    // Filled only for Differs. EL34 against 6J5GT shows why None is checked too: the n.c. on pin 1
    // could be forgiven, but pin 4 lacks the screen grid, and then no text about pin 1 may remain.
    std::vector<std::string> texts;
  } kCases[] = {
      {"EL34", kEL34, "KT88", kKT88, Fit::Differs,
       {"pin 1: g3 on EL34, not connected on KT88 \u2014 works where the socket ties pin 1 to the "
        "cathode; rebias"}},
      {"KT88", kKT88, "EL34", kEL34, Fit::Differs,
       {"pin 1: g3 on EL34, not connected on KT88 \u2014 works where the socket ties pin 1 to the "
        "cathode; rebias"}},
      {"6V6GT", k6V6GT, "6V6", k6V6, Fit::Differs,
       {"pin 1: s on 6V6, not on 6V6GT \u2014 check that pin 1 is free"}},
      {"6V6", k6V6, "6V6GT", k6V6GT, Fit::Differs,
       {"pin 1: s on 6V6, not on 6V6GT \u2014 the shield is lost"}},
      {"GZ34", kGZ34, "5AR4", k5AR4, Fit::Exact, {}},
      {"EL34", kEL34, "6J5GT", k6J5GT, Fit::None, {}},
      {"EL34", kEL34, "6B4G", k6B4G, Fit::None, {}},
      {"6V6GT", k6V6GT, "6B4G", k6B4G, Fit::None, {}},
      {"GZ34", kGZ34, "6B4G", k6B4G, Fit::None, {}},
      {"6B4G", k6B4G, "6J5GT", k6J5GT, Fit::None, {}},
      {"6SN7", k6SN7, "6J5GT", k6J5GT, Fit::None, {}},
      {"6J5GT", k6J5GT, "6SN7", k6SN7, Fit::None, {}},
  };
  for (const auto& c : kCases) {
    const ubase::WiringComparison comparison =
        ubase::CompareWiring(Wiring("Octal", c.wanted), Wiring("Octal", c.candidate));
    EXPECT_EQ(comparison.fit, c.fit) << c.candidateName << " for " << c.wantedName;
    std::vector<std::string> texts;
    for (const ubase::PinDifference& d : comparison.differences) {
      // The names go in as wanted, then candidate, but the text begins with the tube that has the
      // electrode. For the shell of the 6V6 the advice depends on the direction: if the candidate
      // adds it, pin 1 must be free; if the candidate lacks it, the shield is lost.
      texts.push_back(ubase::DifferenceText(d, c.wantedName, c.candidateName));
    }
    EXPECT_EQ(texts, c.texts) << c.candidateName << " for " << c.wantedName;
  }
}

TEST(CompareWiring, AnElectrodeOnAFreePinMustBeASecondOne) {
  // Pins 6 and 7 are the two kinds of free pin. A chassis may use an n.c. pin as a tie point,
  // whereas an i.c. pin is expected to be unwired, so the same electrode gets different advice on
  // each.
  const Pins wanted = {"anode", "grid", "cathode", "heater", "heater", "n.c.", "i.c."};
  // Takes the lines for pins 6 and 7; the first five stay as in the wanted tube.
  auto candidate = [&](const std::string& six, const std::string& seven) {
    Pins pins = wanted;
    pins[5] = six;
    pins[6] = seven;
    return Wiring("B7G", pins);
  };
  const ubase::WiringComparison twice =
      ubase::CompareWiring(Wiring("B7G", wanted), candidate("grid", "i.c."));
  // The grid already sits on pin 2, so pin 6 is only a second contact of it. The assertion has to
  // stand before at(0), which throws on an empty list.
  ASSERT_EQ(twice.fit, Fit::Differs);
  EXPECT_EQ(ubase::DifferenceText(twice.differences.at(0), "WANTED", "OTHER"),
            "pin 6: g1 on OTHER, not connected on WANTED \u2014 check that pin 6 is free");
  // Grid 2 sits on no other pin, so the wanted tube's socket has no connection meant for it.
  EXPECT_EQ(FitOf(Wiring("B7G", wanted), candidate("grid 2", "i.c.")), Fit::None);  // an electrode of its own
  EXPECT_EQ(FitOf(Wiring("B7G", wanted), candidate("i.c.", "i.c.")), Fit::Differs);  // ic where the socket may tie
  // The two kinds of free pin are not interchangeable: n.c. turned into i.c. on pin 6 is a
  // difference, but i.c. turned into n.c. on pin 7 is none, as a contact joined to nothing cannot
  // disturb the wiring.
  EXPECT_EQ(FitOf(Wiring("B7G", wanted), candidate("n.c.", "n.c.")), Fit::Exact);  // nc on the socket's ic pin
  const ubase::WiringComparison onIc =
      ubase::CompareWiring(Wiring("B7G", wanted), candidate("n.c.", "grid"));
  ASSERT_EQ(onIc.fit, Fit::Differs);  // a second grid on the ic pin
  EXPECT_EQ(ubase::DifferenceText(onIc.differences.at(0), "WANTED", "OTHER"),
            "pin 7: g1 on OTHER, i.c. on WANTED \u2014 the socket leaves it unwired");
}

// The list must stand under its own heading, so "Near-equivalents:" and "Other heaters:" give
// nothing. A full stop or semicolon ends it, remarks in brackets are skipped, and a comma at the
// end of a line carries it on to the next. From each item the first word is taken without a check
// that it is a type, hence "glass".
TEST(NamedEquivalents, ReadsTheNamesOfTheEquivalentsLine) {
  const struct {
    std::vector<std::string> lines;
    std::vector<std::string> names;
  } kCases[] = {
      {{"Heater 6.3 V", "Equivalents: 12AX7, 12AX7A."}, {"12AX7", "12AX7A"}},
      {{"Equivalent: GZ34. Often used in place of a"}, {"GZ34"}},
      {{"Equivalents: 6080 (industrial), 6AS7G."}, {"6080", "6AS7G"}},
      {{"Equivalents: EZ90; octal counterpart 6X5GT."}, {"EZ90"}},
      {{"Equivalents: ECC83, 7025,", "12AX7A, 12AX7WA."}, {"ECC83", "7025", "12AX7A", "12AX7WA"}},
      {{"Vergleichstypen: 6L6GB, 5881."}, {"6L6GB", "5881"}},
      {{"Near-equivalents: KT77, E34L."}, {}},
      // A twin with another heater is no direct equivalent, in either language.
      {{"Other heaters: UCH81 (19 V 0.1 A)."}, {}},
      {{"Andere Heizung: PCL82 (16 V 0,3 A), UCL82", "(50 V 0,1 A)."}, {}},
      {{"Equivalent: glass version 6V6G."}, {"glass"}},
  };
  for (const auto& c : kCases) {
    ucatalog::CurrentComponent record;
    std::size_t slot = 0;
    // Description lines count from 1, so slot is raised before it is used.
    for (const std::string& line : c.lines) record.DescriptionLines(++slot) = line;
    EXPECT_EQ(ubase::NamedEquivalents(record), c.names) << c.lines.front();
  }
}

// The cut comes after the last digit, not the first: 12AX7WA keeps 12AX7. A name without digits is
// its own stem, so KT is not reduced to nothing.
TEST(NameStem, EndsAtTheLastDigit) {
  EXPECT_EQ(ubase::NameStem("6V6GTA"), "6V6");
  EXPECT_EQ(ubase::NameStem("12AX7WA"), "12AX7");
  EXPECT_EQ(ubase::NameStem("EL34"), "EL34");
  EXPECT_EQ(ubase::NameStem("KT"), "KT");
}

ubase::Heater HeaterOfText(const std::string& text) {
  return ubase::ReadHeaterText(text);
}

// Room is gained in steps: one blank instead of two, then the current goes, then the whole heater,
// while the marks stay. XL84 with 6.3 V 0.45 A and " !" takes 4 + 2 + 12 + 2 = 20 characters, so
// one blank is dropped to reach 19. ABCDEFGH would need 8 + 1 + 11 = 20 even with one blank, so it
// loses the current and gets its second blank back.
TEST(MatchEntry, ShowsHeaterAndMarksWithinNineteenCharacters) {
  const ubase::Heater wanted = HeaterOfText("Heater 6.3 V 0.3 A");
  const struct {
    const char* name;
    const char* heater;
    Fit fit;
    const char* entry;
  } kCases[] = {
      {"XL84", "Heater 6.3 V 0.3 A", Fit::Exact, "XL84  6.3 V 0.3 A"},
      {"XL84", "Heater 6.3 V 0.45 A", Fit::Exact, "XL84 6.3 V 0.45 A !"},  // one blank: 19
      {"XL84", "Heater 12.6 V 0.15 A", Fit::Differs, "XL84  12.6 V !*"},  // no room for the current
      {"XL84", "No heater", Fit::Exact, "XL84  ? V"},
      {"ABCDEF", "Heater 6.3 V 0.3 A", Fit::Exact, "ABCDEF  6.3 V 0.3 A"},  // two blanks: 19
      {"ABCDEFG", "Heater 6.3 V 0.3 A", Fit::Exact, "ABCDEFG 6.3 V 0.3 A"},
      {"ABCDEFGH", "Heater 6.3 V 0.3 A", Fit::Exact, "ABCDEFGH  6.3 V"},
      {"ABCDEFGHIJKLMNOP", "Heater 6.3 V 0.3 A", Fit::Differs, "ABCDEFGHIJKLMNOP *"},
      {"ABCDEFGHIJKLMNOP", "Heater 6.3 V 0.45 A", Fit::Exact, "ABCDEFGHIJKLMNOP !"},
  };
  for (const auto& c : kCases) {
    ubase::SocketMatch m;
    m.name = c.name;
    m.fit = c.fit;
    m.heater = HeaterOfText(c.heater);
    // The mark "!" comes from this comparison and "*" from the fit. A heater that is not given
    // compares as Unknown, which shows "? V" without a "!".
    m.heaterMatch = ubase::CompareHeaters(wanted, m.heater);
    const std::string entry = ubase::MatchEntry(m, wanted);
    EXPECT_EQ(entry, c.entry) << c.name << " " << c.heater;
    // The limit is checked apart from the table, so a new row with too long an expected entry
    // fails as well.
    EXPECT_LE(entry.size(), 19u);
  }
}

// The heater is the second of three description lines, so the search has to find it among other
// text and cannot rely on the first line.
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

// Splits the heater over two description lines, so its second connection is found only if the
// lines are read together.
FixtureRecord TubeForTwo(const std::string& name, const std::string& heater,
                         const std::string& orLine) {
  FixtureRecord r = Tube(name, "B9A", kDoubleTriode, heater);
  r.description = {"Test tube", heater, orLine, "More text"};
  return r;
}

class FindSocketMatches : public ::testing::Test {
 protected:
  // Takes the whole path of a search: the records are written to a catalog file, read back in one
  // pass and turned into the entries of the list. The marks are made against wanted.heater, so a
  // test that expects them must set it first.
  std::vector<std::string> Entries(const std::vector<FixtureRecord>& records,
                                   const SocketWiring& wanted, const std::string& wantedName,
                                   const std::vector<std::string>& named = {}) {
    install.WriteCatalog(testsupport::CatalogText(testsupport::FixtureCategoryNames(1), records));
    platform::LineReader reader;
    EXPECT_TRUE(reader.Open(ucatalog::CatalogFilePath(install.Settings())));
    std::vector<std::string> entries;
    for (const ubase::SocketMatch& m :
         ubase::FindSocketMatches(reader, wanted, wantedName, named)) {
      entries.push_back(ubase::MatchEntry(m, wanted.heater));
    }
    return entries;
  }
  testsupport::FixtureInstallation install;
};

TEST_F(FindSocketMatches, ListsEachFittingTypeOnceTheBestFirst) {
  // The wanted tube has n.c. on pin 9. Records with the full double triode add a centre tap there
  // and so give Differs, while those with this list give Exact.
  Pins ncOnNine = kDoubleTriode;
  ncOnNine[8] = "n.c.";
  Pins swapped = kDoubleTriode;
  // Exchanges the anodes of the two systems, pins 1 and 6. Each pin still holds an anode, but of
  // the wrong system, so the record must not be listed.
  std::swap(swapped[0], swapped[5]);
  SocketWiring wanted = Wiring("B9A", ncOnNine);
  // Wiring() reads the pins only; the heater is added by hand for the order and the marks.
  wanted.heater = HeaterOfText("Heater 6.3 V 0.3 A");
  const std::vector<FixtureRecord> records = {
      Tube("OTHER12", "B9A", ncOnNine, "Heater 12.6 V 0.15 A"),  // exact, other heater
      Tube("TAP12", "B9A", kDoubleTriode, "Heater 12.6 V 0.15 A"),  // differs, other heater
      Tube("TAP", "B9A", kDoubleTriode, "Heater 6.3 V 0.3 A"),      // differs, same heater
      Tube("SAME", "B9A", ncOnNine, "Heater 6.3 V 0.3 A"),          // exact, same heater
      Tube("W7", "B9A", ncOnNine, "Heater 6.3 V 0.3 A"),            // the type itself
      Tube("SWAPPED", "B9A", swapped, "Heater 6.3 V 0.3 A"),        // another pin-out
      Tube("OCTAL", "Octal", ncOnNine, "Heater 6.3 V 0.3 A"),       // another base
      Tube("TAP", "B9A", ncOnNine, "Heater 6.3 V 0.3 A"),           // a better second record
      Tube("SAME", "B9A", kDoubleTriode, "Heater 6.3 V 0.3 A"),     // a worse second record
      Tube("NAMED", "B9A", ncOnNine, "Heater 6.3 V 0.3 A"),         // a named equivalent
      Tube("W7A", "B9A", ncOnNine, "Heater 6.3 V 0.3 A"),           // of the family
      Tube("NOHEATER", "B9A", ncOnNine, "No heater line"),          // heater not given
  };
  // The named equivalent comes first, then W7A of the family, then exact fits with the same
  // heater. An exact fit with another heater still stands before TAP12, which differs in both. TAP
  // appears once, with the better of its two records but at the place of its first, ahead of SAME;
  // the worse second record of SAME changes nothing.
  EXPECT_EQ(Entries(records, wanted, "W7", {"NAMED"}),
            (std::vector<std::string>{"NAMED  6.3 V 0.3 A", "W7A  6.3 V 0.3 A", "TAP  6.3 V 0.3 A",
                                      "SAME  6.3 V 0.3 A", "OTHER12  12.6 V !", "NOHEATER  ? V",
                                      "TAP12  12.6 V !*"}));
}

// ECC83 (6.3 V, or 12.6 V in series) and 12AX7 (12.6 V, or 6.3 V in parallel) are one tube: the
// order in which a record names the two connections of its heater is no other heater, but
// another current at either voltage is.
TEST_F(FindSocketMatches, AHeaterForTwoVoltagesIsOneHeater) {
  // The break between the two lines falls before "or", after it, or within the pin numbers. MORE
  // has the wanted voltages at twice the currents, ONLY12 has just one of the two connections, and
  // OTHERTWO shares no voltage.
  const std::vector<FixtureRecord> records = {
      TubeForTwo("WANTED", "Heater 6.3 V 0.3 A (pins 4+5 to 9)", "or 12.6 V 0.15 A (pins 4 to 5)"),
      TubeForTwo("SWAPPED", "Heater 12.6 V 0.15 A between pins 4 and 5,",
                 "or 6.3 V 0.3 A with pins 4 and 5 joined"),
      TubeForTwo("GERMAN", "Heizung 12,6 V 0,15 A zwischen Stift 4 und", "5 oder 6,3 V 0,3 A"),
      TubeForTwo("MORE", "Heater 12.6 V 0.3 A between pins 4 and 5, or",
                 "6.3 V 0.6 A with pins 4 and 5 joined against"),
      Tube("ONLY12", "B9A", kDoubleTriode, "Heater 12.6 V 0.15 A"),
      TubeForTwo("OTHERTWO", "Heater 25 V 0.075 A", "or 50 V 0.0375 A"),
  };
  install.WriteCatalog(testsupport::CatalogText(testsupport::FixtureCategoryNames(1), records));
  const std::string path = ucatalog::CatalogFilePath(install.Settings());
  std::vector<ubase::SocketMatch> matches;
  // The wanted tube is looked up in the same catalog by its name, so its pins and heater come from
  // its own record, and that record is left out of the matches.
  ASSERT_EQ(ubase::FindSocketMatchesFor(path, "WANTED", matches), ubase::FitsResult::Found);
  std::vector<std::string> fits;
  for (const ubase::SocketMatch& m : matches) {
    fits.push_back(m.name.Str() + " " + std::string(ubase::FitWord(m)));
  }
  // This order also fixes the indexes used below: matches[2] is MORE and matches[4] is OTHERTWO.
  EXPECT_EQ(fits, (std::vector<std::string>{"SWAPPED same", "GERMAN same", "MORE other heater",
                                            "ONLY12 other heater", "OTHERTWO other heater"}));
  const ubase::Heater wanted = HeaterOfText("Heater 6.3 V 0.3 A or 12.6 V 0.15 A");
  // MORE shares both voltages, so only the current is at fault. In a series string one current
  // flows through each heater, which is why the note warns of that use.
  EXPECT_EQ(ubase::MatchNotes(matches[2], wanted, "WANTED"),
            "other heater current: not in series strings");
  // Where no voltage is shared, the note names the first connection of each heater: 25 V and 6.3
  // V, not 50 V and 12.6 V.
  EXPECT_EQ(ubase::MatchNotes(matches[4], wanted, "WANTED"),
            "other heater voltage: 25 V, not 6.3 V");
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
  // The indexes below need both entries, so a wrong size has to end the test here.
  ASSERT_EQ(matches.size(), 2u);
  EXPECT_EQ(matches[0].name.View(), "SAME");
  EXPECT_EQ(ubase::FitWord(matches[1]), "other heater");
  // The vector still holds the two matches of the search before, so the check for empty shows that
  // a failed search clears what it was given.
  EXPECT_EQ(ubase::FindSocketMatchesFor(path, "NOSUCH", matches), ubase::FitsResult::NoSuchType);
  EXPECT_TRUE(matches.empty());
  // A catalog that cannot be opened has its own result, so the caller can tell it from a name that
  // is not in the list.
  EXPECT_EQ(ubase::FindSocketMatchesFor(path + ".missing", "WANTED", matches),
            ubase::FitsResult::NoCatalog);
}

// BLANK has the same empty base and the same pins as the first wanted tube, yet two unknown bases
// do not count as equal.
TEST_F(FindSocketMatches, FindsNothingForAnEmptyBaseOrAnUnknownPinOut) {
  const std::vector<FixtureRecord> records = {
      Tube("SAME", "B9A", kDoubleTriode, "Heater 6.3 V"),
      Tube("BLANK", "", kDoubleTriode, "Heater 6.3 V"),
  };
  EXPECT_TRUE(Entries(records, Wiring("", kDoubleTriode), "WANTED").empty());
  // One unreadable line on the wanted side is enough to rule out SAME, although its other eight
  // pins agree.
  Pins unknown = kDoubleTriode;
  unknown[0] = "plate-ish";
  EXPECT_TRUE(Entries(records, Wiring("B9A", unknown), "WANTED").empty());
}

}  // namespace
