// zelvo heaters, run on a small installation of its own: strings in series and in parallel,
// tubes with two heater connections, controlled warm-up types beside plain ones, the dropper on
// a supply, unknown types and bad command lines, in English and in German.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "support/catalog_fixture.h"
#include "support/companion_installation.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

using testsupport::FixtureRecord;
using testsupport::ProgramResult;

// Position in the list is the pin number minus one, so "heater" at indexes 2 and 3 is what makes
// the expected output say "pins 3 and 4". Tubes of quite different kinds share this list, because
// the heaters output prints nothing about the other pins. Moving an entry before the heaters would
// change the expected lines of every type that uses it.
const std::vector<std::string> kSevenPins = {"grid 1", "cathode", "heater", "heater",
                                             "anode",  "grid 2",  "grid 3"};
// Two heater ends on pins 4 and 5 and the centre tap "heater c.t." on pin 9 allow both
// connections: 12.6 V between 4 and 5, or 6.3 V from 4 and 5 joined to 9.
const std::vector<std::string> kDoubleTriodePins = {"anode (a')", "grid (g')",     "cathode (k')",
                                                    "heater",     "heater",        "anode (a'')",
                                                    "grid (g'')", "cathode (k'')", "heater c.t."};

// The records as the English catalog gives them: the heater line is the description's first
// line or comes after others.
std::vector<FixtureRecord> EnglishRecords() {
  // The order matters, because GermanRecords replaces descriptions by index; a new record belongs
  // at the end, or those indexes must move too. Several texts set traps. EL84 and UCH81 state no
  // pin numbers, so "pins 4 and 5" and "pins 2 and 3" can come only from their pin lists. ECC83
  // and 12AX7 mention a controlled warm-up that belongs to 12AX7A, and still have to count as
  // plain types. ECC83 also names its 6.3 V connection first where 12AX7A names 12.6 V first, yet
  // both must give the same line.
  return {
      {"12BE6",
       1,
       "Pentagrid converter",
       "B7G",
       kSevenPins,
       {"Heater 12.6 V 0.15 A (pins 3 and 4), for", "series heater strings."}},
      {"12BA6",
       1,
       "Remote-cutoff pentode",
       "B7G",
       kSevenPins,
       {"Heater 12.6 V 0.15 A (pins 3 and 4)."}},
      {"12AV6",
       1,
       "Double diode-triode",
       "B7G",
       kSevenPins,
       {"Heater 12.6 V 0.15 A (pins 3 and 4)."}},
      {"50C5", 1, "Beam power tetrode", "B7G", kSevenPins, {"Heater 50 V 0.15 A (pins 3 and 4)."}},
      {"35W4",
       1,
       "Half-wave rectifier",
       "B7G",
       {"n.c.", "n.c.", "heater", "heater", "anode", "heater tap", "cathode"},
       {"Heater 35 V 0.15 A (pins 3 and 4); pin 6 is", "a tap for the pilot lamp."}},
      {"ECC83",
       2,
       "Double triode, mu 100",
       "B9A",
       kDoubleTriodePins,
       {"Standard version; general data.", "Heater 6.3 V 0.3 A (pins 4+5 to 9)",
        "or 12.6 V 0.15 A (pins 4 to 5)", "Equivalents: 12AX7, 12AX7A (controlled",
        "heater warm-up)."}},
      {"12AX7A",
       2,
       "High-mu double triode, controlled heater warm-up",
       "B9A",
       kDoubleTriodePins,
       {"Heater 12.6 V 0.15 A between pins 4 and 5,", "or 6.3 V 0.3 A with pins 4 and 5 joined",
        "against pin 9."}},
      {"12AX7",
       2,
       "High-mu double triode",
       "B9A",
       kDoubleTriodePins,
       {"Heater 12.6 V 0.15 A between pins 4 and 5,", "or 6.3 V 0.3 A with pins 4 and 5 joined",
        "against pin 9.", "12AX7A has a controlled heater warm-up time."}},
      {"6SN7GTB",
       2,
       "Medium-mu double triode, octal",
       "Octal",
       {"grid (g'')", "anode (a'')", "cathode (k'')", "grid (g')", "anode (a')", "cathode (k')",
        "heater", "heater"},
       {"Heater 6.3 V 0.6 A (pins 7 and 8), with a", "controlled warm-up time for series heater",
        "strings."}},
      {"EL84",
       3,
       "Power pentode",
       "B9A",
       {"i.c.", "grid 1", "cathode + g3", "heater", "heater", "i.c.", "anode", "i.c.", "grid 2"},
       {"Heater 6.3 V 0.76 A"}},
      {"6V6GT",
       3,
       "Beam power tetrode",
       "Octal",
       {"n.c.", "heater", "anode", "grid 2", "grid 1", "n.c.", "heater", "cathode"},
       {"Heater 6.3 V 0.45 A (pins 2 and 7)."}},
      {"UCH81", 3, "Triode-heptode", "B9A", {"grid", "heater", "heater"}, {"Heater 19 V 0.1 A"}},
      // Named after its plain type; the plain type's record points to its controlled version,
      // which only the substitution table knows.
      {"6J6A",
       2,
       "Double triode, common cathode",
       "B7G",
       kSevenPins,
       {"Heater 6.3 V 0.45 A (pins 3 and 4).", "6J6 with a controlled heater warm-up time",
        "for series heater strings."}},
      {"6J6",
       2,
       "Double triode, common cathode",
       "B7G",
       kSevenPins,
       {"Heater 6.3 V 0.45 A (pins 3 and 4).", "Equivalent: 6J6B (controlled heater", "warm-up)."}},
      {"OA2",
       4,
       "Voltage regulator, 150 V",
       "B7G",
       {"cathode", "anode"},
       {"Cold-cathode glow discharge regulator."}},
  };
}

// The German catalog gives the same heaters in its own words.
std::vector<FixtureRecord> GermanRecords() {
  // Starting from a copy keeps names, bases and order identical, so a German case can differ from
  // its English twin only in wording and number format. The records at 8 and 11 to 14 keep their
  // English descriptions; no German case below asks for them.
  std::vector<FixtureRecord> records = EnglishRecords();
  for (FixtureRecord& r : records) {
    // The loop takes references, so the pins change in place. The match is on the whole label:
    // "heater tap" of 35W4 stays as it is. EL84 depends on this step, since its German description
    // has no pin numbers and "Stift 4 und 5" has to be found through the two "Heizung" labels.
    for (std::string& pin : r.pins) {
      if (pin == "heater") pin = "Heizung";
      if (pin == "heater c.t.") pin = "Heizfadenmitte";
    }
  }
  // From here on the index is the position in EnglishRecords: 0 is 12BE6, 5 is ECC83, 9 is EL84.
  // Numbers take decimal commas, which the program has to read as well as print.
  records[0].description = {"Heizung 12,6 V 0,15 A (Stift 3 und 4)."};
  records[1].description = {"Heizung 12,6 V 0,15 A (Stift 3 und 4)."};
  records[2].description = {"Heizung 12,6 V 0,15 A (Stift 3 und 4)."};
  records[3].description = {"Heizung 50 V 0,15 A (Stift 3 und 4)."};
  records[4].description = {"Heizung 35 V 0,15 A (Stift 3 und 4)."};
  records[5].description = {"Heizung 6,3 V 0,3 A (Stift 4+5 gegen 9)",
                            "oder 12,6 V 0,15 A (Stift 4 gegen 5)"};
  // The function text is the only place where the German 12AX7A mentions its warm-up, as its new
  // description gives just voltages and currents. Without this line the German warm-up note would
  // have nothing to rest on.
  records[6].function = "Doppeltriode, definierte Anheizzeit";
  records[6].description = {"Heizung 12,6 V 0,15 A (Stift 4 gegen 5)",
                            "oder 6,3 V 0,3 A (Stift 4+5 gegen 9)"};
  // Same heater text as 12AX7A, but the function stays "High-mu double triode", so the two differ
  // only in the warm-up words. That makes 12AX7 the plain partner in the German note.
  records[7].description = {"Heizung 12,6 V 0,15 A (Stift 4 gegen 5)",
                            "oder 6,3 V 0,3 A (Stift 4+5 gegen 9)"};
  records[9].description = {"Heizung 6,3 V 0,76 A"};
  records[10].description = {"Heizung 6,3 V 0,45 A (Stift 2 und 7)."};
  return records;
}

class ZelvoHeaters : public ::testing::Test, public testsupport::CompanionInstallation {
 protected:
  using CompanionInstallation::Run;  // not the Run of ::testing::Test

  // GoogleTest builds a new fixture object for each test and calls this before the body, so both
  // catalogs and the table are in place before the first Run.
  void SetUp() override {
    // Four names for the numbers 1 to 4 in the records. Both catalogs get the same English names,
    // which does no harm here because the heaters output shows no category.
    const std::vector<std::string> categories = {"Frequency changers", "Double triodes",
                                                 "Output tubes", "Regulators"};
    dir.Write("library/zelvo_en.edf", testsupport::CatalogText(categories, EnglishRecords()));
    dir.Write("library/zelvo_de.edf", testsupport::CatalogText(categories, GermanRecords()));
    // VT231 and 6J6B have no catalog record. The first lets an unknown name lead to 6SN7GTB as a
    // near name; the second makes 6J6B known as the controlled version that 6J6 points to, so that
    // 6J6 itself is not taken for one.
    dir.Write("library/subst.dat", testsupport::SubstitutionRecord("VT231", "6SN7GTB") +
                                       testsupport::SubstitutionRecord("6J6B", "6J6"));
  }
};

// One run and everything it must produce. The default for err is a demand, not an omission: a case
// that leaves it out fails if anything appears on stderr. Only a case that sets lang hands a
// language to Run; the others use --lang or take English.
struct Case {
  std::string what;
  std::vector<std::string> arguments;
  int exitCode;
  std::string out;
  std::string err = "";
  std::optional<std::string> lang = std::nullopt;
};

// Lines follow the order of the command line, with tabs between the fields. The voltages add up to
// 3 x 12.6 + 50 + 35 = 122.8 V, the figure the radio cases build on.
const std::string kRadio =
    "12BE6\t12.6 V\t0.15 A\tpins 3 and 4\n"
    "12BA6\t12.6 V\t0.15 A\tpins 3 and 4\n"
    "12AV6\t12.6 V\t0.15 A\tpins 3 and 4\n"
    "50C5\t50 V\t0.15 A\tpins 3 and 4\n"
    "35W4\t35 V\t0.15 A\tpins 3 and 4\n";

// Without --parallel the tubes form a series string, where currents must agree and voltages add;
// with it voltages must agree and currents add, as in 0.3 + 0.76 + 0.45 = 1.51 A. ECC83 shows the
// choice of connection: 12.6 V at 0.15 A beside 50C5, 6.3 V at 0.3 A beside EL84 in parallel. Exit
// code 1 still comes with the tube lines on stdout, except for unknown types, which leave stdout
// empty.
TEST_F(ZelvoHeaters, WorksOutStrings) {
  // Dropper figures follow from the rounded resistance. For 230 V, 107.2 V at 0.15 A gives 714.7,
  // printed as 715 ohm; 715 x 0.15² is 16.1 W, twice that 32.2 W, and 40 W is chosen. The 12 V
  // battery case shows that the rounding comes first: 5.7 V at 1.21 A is 4.7 ohm, rounded to 5,
  // and 5 x 1.21² is 7.3 W, where the unrounded value would give 6.9 W.
  const Case cases[] = {
      {"the five-tube AC/DC radio",
       {"heaters", "12BE6", "12BA6", "12AV6", "50C5", "35W4"},
       0,
       kRadio + "series string: 122.8 V at 0.15 A\n"},
      {"on 230 V mains: the dropper",
       {"heaters", "--supply", "230", "12BE6", "12BA6", "12AV6", "50C5", "35W4"},
       0,
       kRadio + "series string: 122.8 V at 0.15 A\n"
                "dropper for 230 V: 715 ohm, 16.1 W; choose 40 W (at least 32.2 W)\n"},
      {"a supply that is just the string",
       {"heaters", "12BE6", "12BA6", "12AV6", "50C5", "35W4", "--supply=122.8"},
       0,
       kRadio + "series string: 122.8 V at 0.15 A\n"
                "the supply of 122.8 V feeds the string without a dropper\n"},
      {"a supply too low",
       {"heaters", "--series", "--supply", "117", "12BE6", "12BA6", "12AV6", "50C5", "35W4"},
       1,
       kRadio + "the supply of 117 V is lower than the string's 122.8 V\n"},
      {"a double triode at 0.15 A says which connection it uses",
       {"heaters", "50C5", "ecc83"},
       0,
       "50C5\t50 V\t0.15 A\tpins 3 and 4\n"
       "ECC83\t12.6 V\t0.15 A\tpins 4 and 5; the other connection: 6.3 V 0.3 A, pins 4+5 to 9\n"
       "series string: 62.6 V at 0.15 A\n"},
      {"currents that differ",
       {"heaters", "ECC83", "EL84"},
       1,
       "ECC83\t12.6 V\t0.15 A\tpins 4 and 5; the other connection: 6.3 V 0.3 A, pins 4+5 to 9\n"
       "EL84\t6.3 V\t0.76 A\tpins 4 and 5\n"
       "the heater currents differ: EL84 takes 0.76 A, the other tubes 0.15 A\n"},
      {"a 100 mA tube among 150 mA ones",
       {"heaters", "12BE6", "UCH81", "50C5", "35W4"},
       1,
       "12BE6\t12.6 V\t0.15 A\tpins 3 and 4\n"
       "UCH81\t19 V\t0.1 A\tpins 2 and 3\n"
       "50C5\t50 V\t0.15 A\tpins 3 and 4\n"
       "35W4\t35 V\t0.15 A\tpins 3 and 4\n"
       "the heater currents differ: UCH81 takes 0.1 A, the other tubes 0.15 A\n"},
      {"parallel heaters add their currents",
       {"heaters", "--parallel", "ECC83", "EL84", "6V6GT"},
       0,
       "ECC83\t6.3 V\t0.3 A\tpins 4+5 to 9; the other connection: 12.6 V 0.15 A, pins 4 and 5\n"
       "EL84\t6.3 V\t0.76 A\tpins 4 and 5\n"
       "6V6GT\t6.3 V\t0.45 A\tpins 2 and 7\n"
       "parallel heaters: 6.3 V, 1.51 A in all\n"},
      {"parallel heaters from a 12 V battery",
       {"heaters", "--parallel", "--supply", "12", "EL84", "6V6GT"},
       0,
       "EL84\t6.3 V\t0.76 A\tpins 4 and 5\n"
       "6V6GT\t6.3 V\t0.45 A\tpins 2 and 7\n"
       "parallel heaters: 6.3 V, 1.21 A in all\n"
       "dropper for 12 V: 5 ohm, 7.3 W; choose 15 W (at least 14.6 W)\n"},
      {"voltages that differ",
       {"heaters", "--parallel", "EL84", "12BE6", "6V6GT"},
       1,
       "EL84\t6.3 V\t0.76 A\tpins 4 and 5\n"
       "12BE6\t12.6 V\t0.15 A\tpins 3 and 4\n"
       "6V6GT\t6.3 V\t0.45 A\tpins 2 and 7\n"
       "the heater voltages differ: 12BE6 takes 12.6 V, the other tubes 6.3 V\n"},
      {"controlled warm-up beside plain types",
       {"heaters", "12AX7A", "12AX7", "ECC83"},
       0,
       "12AX7A\t12.6 V\t0.15 A\tpins 4 and 5; the other connection: 6.3 V 0.3 A, pins 4+5 to 9\n"
       "12AX7\t12.6 V\t0.15 A\tpins 4 and 5; the other connection: 6.3 V 0.3 A, pins 4+5 to 9\n"
       "ECC83\t12.6 V\t0.15 A\tpins 4 and 5; the other connection: 6.3 V 0.3 A, pins 4+5 to 9\n"
       "series string: 37.8 V at 0.15 A\n"
       "note: controlled warm-up time in 12AX7A, not in 12AX7, ECC83: the faster heaters take "
       "more than their share while the string warms\n"},
      {"a controlled type named after its plain type, and a pointer to one",
       {"heaters", "6J6A", "6J6", "6V6GT"},
       0,
       "6J6A\t6.3 V\t0.45 A\tpins 3 and 4\n"
       "6J6\t6.3 V\t0.45 A\tpins 3 and 4\n"
       "6V6GT\t6.3 V\t0.45 A\tpins 2 and 7\n"
       "series string: 18.9 V at 0.45 A\n"
       "note: controlled warm-up time in 6J6A, not in 6J6, 6V6GT: the faster heaters take more "
       "than their share while the string warms\n"},
      {"controlled warm-up types alone",
       {"heaters", "12AX7A", "12AX7A"},
       0,
       "12AX7A\t12.6 V\t0.15 A\tpins 4 and 5; the other connection: 6.3 V 0.3 A, pins 4+5 to 9\n"
       "12AX7A\t12.6 V\t0.15 A\tpins 4 and 5; the other connection: 6.3 V 0.3 A, pins 4+5 to 9\n"
       "series string: 25.2 V at 0.15 A\n"},
      {"a type without a heater",
       {"heaters", "12BE6", "OA2"},
       1,
       "12BE6\t12.6 V\t0.15 A\tpins 3 and 4\n"
       "OA2\t? V\t? A\n"
       "the catalog gives no heater current for OA2\n"},
      {"a regulator takes no part in the warm-up note",
       {"heaters", "12AX7A", "OA2", "12AX7"},
       1,
       "12AX7A\t12.6 V\t0.15 A\tpins 4 and 5; the other connection: 6.3 V 0.3 A, pins 4+5 to 9\n"
       "OA2\t? V\t? A\n"
       "12AX7\t12.6 V\t0.15 A\tpins 4 and 5; the other connection: 6.3 V 0.3 A, pins 4+5 to 9\n"
       "the catalog gives no heater current for OA2\n"
       "note: controlled warm-up time in 12AX7A, not in 12AX7: the faster heaters take more than "
       "their share while the string warms\n"},
      {"unknown types: one line each, no string",
       {"heaters", "12BE6", "12BE6A", "VT231", "KT88"},
       1,
       "",
       "zelvo: no type \"12BE6A\" in the catalog; near names: 12BE6\n"
       "zelvo: no type \"VT231\" in the catalog; near names: 6SN7GTB\n"
       "zelvo: no type \"KT88\" in the catalog\n"},
      {"a name read as a type says so",
       {"heaters", "12-be-6"},
       0,
       "12BE6\t12.6 V\t0.15 A\tpins 3 and 4\nseries string: 12.6 V at 0.15 A\n",
       "zelvo: \"12-be-6\" read as 12BE6\n"},
      {"German, with decimal commas",
       {"--lang", "de", "heaters", "--supply", "230,0", "12BE6", "12BA6", "12AV6", "50C5", "35W4"},
       0,
       "12BE6\t12,6 V\t0,15 A\tStift 3 und 4\n"
       "12BA6\t12,6 V\t0,15 A\tStift 3 und 4\n"
       "12AV6\t12,6 V\t0,15 A\tStift 3 und 4\n"
       "50C5\t50 V\t0,15 A\tStift 3 und 4\n"
       "35W4\t35 V\t0,15 A\tStift 3 und 4\n"
       "Serienheizkreis: 122,8 V bei 0,15 A\n"
       "Vorwiderstand für 230 V: 715 Ω, 16,1 W; zu wählen: 40 W (mindestens 32,2 W)\n"},
      {"German from LANG",
       {"heaters", "ECC83", "EL84"},
       1,
       "ECC83\t12,6 V\t0,15 A\tStift 4 und 5; die andere Schaltung: 6,3 V 0,3 A, Stift 4+5 "
       "gegen 9\n"
       "EL84\t6,3 V\t0,76 A\tStift 4 und 5\n"
       "Die Heizströme sind verschieden: EL84 braucht 0,76 A, die übrigen Röhren 0,15 A\n",
       "",
       "de_DE.UTF-8"},
      {"German: parallel, warm-up read from the German words",
       {"--lang=de", "heaters", "--parallel", "12AX7A", "EL84"},
       0,
       "12AX7A\t6,3 V\t0,3 A\tStift 4+5 gegen 9; die andere Schaltung: 12,6 V 0,15 A, Stift 4 "
       "und 5\n"
       "EL84\t6,3 V\t0,76 A\tStift 4 und 5\n"
       "Parallelheizung: 6,3 V, zusammen 1,06 A\n"},
      {"German: the warm-up note and a supply too low",
       {"--lang", "de", "heaters", "--supply", "20", "12AX7A", "12AX7"},
       1,
       "12AX7A\t12,6 V\t0,15 A\tStift 4 und 5; die andere Schaltung: 6,3 V 0,3 A, Stift 4+5 "
       "gegen 9\n"
       "12AX7\t12,6 V\t0,15 A\tStift 4 und 5; die andere Schaltung: 6,3 V 0,3 A, Stift 4+5 "
       "gegen 9\n"
       "Die Versorgung von 20 V ist niedriger als die 25,2 V des Heizkreises\n"
       "Hinweis: definierte Anheizzeit bei 12AX7A, nicht bei 12AX7: die schneller heizenden "
       "Röhren nehmen beim Anheizen mehr als ihren Anteil auf\n"},
  };
  // The checks are EXPECT, not ASSERT, so one failing case does not hide the rest, and the trace
  // puts the case's description into each failure message.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramResult result = Run(c.arguments, c.lang);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
}

// Exit code 2 is kept apart from 1: 1 means the question was understood but has no good answer, 2
// that the command line itself is refused. EL84 is in the catalog, so in the cases that name it
// the options alone are at fault.
TEST_F(ZelvoHeaters, RefusesBadCommandLinesWithTwo) {
  // A supply has to be a number above zero, --series and --parallel exclude each other, and
  // --parallel is refused with show.
  const std::vector<std::string> cases[] = {
      {"heaters"},
      {"heaters", "--supply"},
      {"heaters", "--supply", "abc", "EL84"},
      {"heaters", "--supply", "0", "EL84"},
      {"heaters", "--supply", "-230", "EL84"},
      {"heaters", "--series", "--parallel", "EL84"},
      {"show", "EL84", "--parallel"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const ProgramResult result = Run(arguments);
    EXPECT_EQ(result.exitCode, 2);
    // Refusal has to come before any output; a tube line for EL84 printed ahead of the error would
    // fail here.
    EXPECT_EQ(result.out, "");
    // Position 0 means that the text begins with the prefix. This check also covers an empty
    // stderr, where find returns npos.
    EXPECT_EQ(result.err.find("zelvo: "), 0u) << result.err;
    // The first line end must be the last character, which allows exactly one line. On an empty
    // text both sides would be the largest size_t and compare equal, so this check needs the one
    // above it.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
  }
}

}  // namespace
