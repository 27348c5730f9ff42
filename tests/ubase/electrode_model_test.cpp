// The pin-line parser: every form of the sample library's pin lines in both languages, the
// usual abbreviations, and lines it must refuse rather than guess.
#include "ubase/electrode_model.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ubase::PinStatus;
using ubase::ReadPinLine;

struct Form {
  const char* line;  // code page 437
  const char* code;  // PinCode of the reading: "?" unknown, "" empty
};

void ExpectCodes(const Form* begin, const Form* end) {
  for (const Form* f = begin; f != end; ++f) {
    EXPECT_EQ(ubase::PinCode(ReadPinLine(f->line)), f->code) << "line \"" << f->line << "\"";
  }
}

// Every pin-line form of zelvo_en.edf, and of zelvo_de.edf (umlauts in code page 437).
TEST(ReadPinLine, ReadsEveryFormOfTheSampleLibrary) {
  static const Form kForms[] = {
      // English
      {"heater", "h"},
      {"filament", "h"},
      {"heater c.t.", "h-ct"},
      {"heater tap", "h-tap"},
      {"filament (+)", "h+"},
      {"filament (-)", "h-"},
      {"filament (-) + g3", "h-,g3"},
      {"filament c.t. + g3", "h-ct,g3"},
      {"heater + cathode", "h,k"},
      {"anode", "a"},
      {"anode 1", "a1"},
      {"anode 2", "a2"},
      {"anode (a')", "a'"},
      {"anode (a'')", "a''"},
      {"anode (triode)", "aT"},
      {"anode (pentode)", "aP"},
      {"anode (heptode)", "aH"},
      {"triode anode", "aT"},
      {"cathode", "k"},
      {"cathode 1", "k1"},
      {"cathode 2", "k2"},
      {"cathode (k')", "k'"},
      {"cathode (k'')", "k''"},
      {"cathode (triode)", "kT"},
      {"cathode (common)", "k"},
      {"cathode (t, d1, d3)", "kT,kd1,kd3"},
      {"cathode + g3", "k,g3"},
      {"cathode + g3 (pentode)", "kP,g3P"},
      {"cathode + g5", "k,g5"},
      {"cathode + grid 5", "k,g5"},
      {"cathode + beam plates", "k,g3"},
      {"k + g3 + s (pentode)", "kP,g3P,sP"},
      {"grid", "g1"},
      {"grid 1", "g1"},
      {"grid (g')", "g1'"},
      {"grid (g'')", "g1''"},
      {"grid (triode)", "g1T"},
      {"triode grid", "g1T"},
      {"grid 1 (pentode)", "g1P"},
      {"grid 1 (heptode)", "g1H"},
      {"grid 1 (oscillator)", "g1"},
      {"grid 2 (screen)", "g2"},
      {"grid 2 (pentode)", "g2P"},
      {"grid 2 (osc. anode)", "g2"},
      {"grids 2+4 (screen)", "g2,g4"},
      {"grids 3+5 (screen)", "g3,g5"},
      {"grid 3 (suppressor)", "g3"},
      {"grid 3 (signal)", "g3"},
      {"grid 3 (heptode)", "g3H"},
      {"grid 3 + int. screen", "g3,s"},
      {"diode anode", "d"},
      {"diode anode 1", "d1"},
      {"diode anode 3", "d3"},
      {"diode cathode 2", "kd2"},
      {"internal screen", "s"},
      {"metal shell", "s"},
      {"target (screen anode)", "t"},
      {"i.c.", "ic"},
      {"n.c.", "nc"},
      // German
      {"Heizung", "h"},
      {"Heizfaden", "h"},
      {"Heizfadenmitte", "h-ct"},
      {"Heizfadenanzapfung", "h-tap"},
      {"Heizfaden (+)", "h+"},
      {"Heizfaden (-)", "h-"},
      {"Heizfaden (-) + g3", "h-,g3"},
      {"Heizfadenmitte + g3", "h-ct,g3"},
      {"Heizung + Kathode", "h,k"},
      {"Anode (Triode)", "aT"},
      {"Triodenanode", "aT"},
      {"Triodengitter", "g1T"},
      {"Kathode (T, D1, D3)", "kT,kd1,kd3"},
      {"Kathode (gemeinsam)", "k"},
      {"Kathode + Strahlplatten", "k,g3"},
      {"Kathode + Strahlbleche", "k,g3"},
      {"Kathode + Gitter 5", "k,g5"},
      {"k + g3 + s (Pentode)", "kP,g3P,sP"},
      {"Gitter 2 (Schirmgitter)", "g2"},
      {"Gitter 3 (Bremsgitter)", "g3"},
      {"Gitter 1 (Oszillator)", "g1"},
      {"Gitter 2 (Osz.-Anode)", "g2"},
      {"Gitter 2+4 (Schirmg.)", "g2,g4"},
      {"Gitter 3+5 (Schirmg.)", "g3,g5"},
      {"Gitter 3 + Abschirmung", "g3,s"},
      {"Diodenanode 2", "d2"},
      {"Diodenkathode 2", "kd2"},
      {"innere Abschirmung", "s"},
      {"Metallh\x81lle", "s"},
      {"Leuchtschirm (Anode)", "t"},
      {"intern verbunden", "ic"},
      {"nicht belegt", "nc"},
  };
  ExpectCodes(std::begin(kForms), std::end(kForms));
}

// Short codes, other spellings and capitals, as maintainers write them.
TEST(ReadPinLine, ReadsTheCommonAbbreviations) {
  static const Form kForms[] = {
      {"a", "a"},
      {"g1", "g1"},
      {"G2", "g2"},
      {"k", "k"},
      {"h", "h"},
      {"f", "h"},
      {"h-ct", "h-ct"},
      {"ic", "ic"},
      {"NC", "nc"},
      {"a'", "a'"},
      {"g''", "g1''"},
      {"k'", "k'"},
      {"d1", "d1"},
      {"k + g3", "k,g3"},
      {"k, g3 and s", "k,g3,s"},
      {"k & g3", "k,g3"},
      {"f+", "h+"},
      {"no pin", "nc"},
      {"kein Stift", "nc"},
      {"base sleeve", "s"},
      {"plate", "a"},
      {"screen grid", "g2"},
      {"control grid", "g1"},
      {"suppressor", "g3"},
      {"heater centre tap", "h-ct"},
      {"heater center tap", "h-ct"},
      // A pilot-lamp tap is no centre tap.
      {"heater tap", "h-tap"},
      {"filament tap", "h-tap"},
      // The older spellings of the German pin lines, which catalogs written before may hold.
      {"Heizfaden Mitte", "h-ct"},
      {"Heizfaden Anzapfung", "h-tap"},
      {"Heizfaden -", "h-"},
      {"Heizfaden - + g3", "h-,g3"},
      {"Heizfaden Mitte + g3", "h-ct,g3"},
      {"Heizfaden + Kathode", "h,k"},
      {"Gitter 2 + Gitter 4", "g2,g4"},
      {"filament +", "h+"},
      {"filament -", "h-"},
      {"filament - + g3", "h-,g3"},
      {"grid 2 + grid 4", "g2,g4"},
      {"no connection", "nc"},
      {"internal connection", "ic"},
      {"Internal conn.", "ic"},
      {"Schirmgitter", "g2"},
      {"Bremsgitter", "g3"},
      {"  cathode   +   g3  ", "k,g3"},
      {"ANODE (A')", "a'"},
  };
  ExpectCodes(std::begin(kForms), std::end(kForms));
}

// Lines that do not say plainly what the pin carries are unknown: no word is guessed, no
// contradiction is resolved, nothing is dropped.
TEST(ReadPinLine, RefusesWhatItCannotReadPlainly) {
  static const char* const kLines[] = {
      "grid one",             // a word it does not know
      "grud 1",               // a misspelling
      "top cap",              // not an electrode of a pin
      "anode anode",          // no joiner between two electrodes
      "cathode +",            // a joiner with nothing after it
      "+ cathode",            // nothing before it
      "cathode (g')",         // the bracket names another electrode
      "grid 2 (g1)",          // another grid
      "grid 1 (screen)",      // a control grid is no screen grid
      "grid 2 (suppressor)",  // g2 is no suppressor
      "cathode (screen)",     // a role that fits no cathode
      "n.c. + g3",            // ic and nc stand alone
      "i.c. (triode)",        // nothing to belong to a system
      "grid 1 (screen",       // an open bracket
      "grid 1 screen)",       // a close bracket alone
      "grid ((1))",           // brackets inside brackets
      "()",                   // an empty bracket
      "grid 0",               // no grid 0
      "grid 12",              // no two-digit grids
      "g0",                   // nor in short
      "grids",                // grids without their numbers
      "grids 2",              // one number for "grids"
      "anode 1 2",            // two numbers
      "heater 1",             // heaters are not numbered
      "filament (+) (-)",     // both ends at once
      "cathode (t, p)",       // two systems for one electrode
      "anode (a') (a'')",     // two markers
      "grid 1 + grid 1",      // the same electrode twice
      "triode",               // a system without an electrode
      "2",                    // a number alone
      "anode; grid",          // a sign no pin line needs
      "anode \x01",           // a control character
      "\xb0\xb1\xb2",         // block graphics
      "anode/cathode",        // "or" is not "and"
      "2nd grid",             // a number glued to a word
  };
  for (const char* line : kLines) {
    EXPECT_EQ(ReadPinLine(line).status, PinStatus::Unknown) << "line \"" << line << "\"";
    EXPECT_EQ(ubase::PinCode(ReadPinLine(line)), "?") << "line \"" << line << "\"";
  }
}

TEST(ReadPinLine, AnEmptyLineSaysNothingAboutThePin) {
  for (const char* line : {"", "   ", "\t"}) {
    const ubase::PinReading pin = ReadPinLine(line);
    EXPECT_EQ(pin.status, PinStatus::Empty);
    EXPECT_EQ(pin.count, 0);
    EXPECT_FALSE(pin.Unconnected());
  }
}

// The top cap is the pin line "top cap: ..." or "Kappe: ...": its electrodes are read as those
// of a pin, and the reading says it is the cap. A cap that names nothing, only a free pin, or
// words the reader does not know cannot be read, and stays the cap.
TEST(ReadPinLine, ReadsTheTopCapWithItsElectrode) {
  const struct {
    const char* line;  // code page 437
    const char* code;
    bool cap;
  } kCases[] = {
      {"top cap: grid 1", "g1", true},
      {"top cap: grid", "g1", true},
      {"top cap: anode", "a", true},
      {"top cap: grid 4", "g4", true},
      {"top cap: grid (triode)", "g1T", true},
      {"Top Cap: Anode", "a", true},
      {"  top cap:grid 1", "g1", true},
      {"Kappe: Gitter 1", "g1", true},
      {"KAPPE: Anode", "a", true},
      {"Kappe: Gitter (Triode)", "g1T", true},
      {"Kappe: Triodengitter", "g1T", true},
      {"top cap:", "?", true},
      {"Kappe:   ", "?", true},
      {"top cap: n.c.", "?", true},
      {"Kappe: nicht belegt", "?", true},
      {"top cap: i.c.", "?", true},
      {"top cap: grid one", "?", true},
      {"top cap: top cap: anode", "?", true},
      {"grid 1", "g1", false},
      {"top cap grid 1", "?", false},   // the colon belongs to the words
      {"cap: grid 1", "?", false},
      {"Anschlusskappe: Gitter 1", "?", false},
      {"anode (top cap)", "?", false},
  };
  for (const auto& c : kCases) {
    const ubase::PinReading pin = ReadPinLine(c.line);
    EXPECT_EQ(ubase::PinCode(pin), c.code) << c.line;
    EXPECT_EQ(pin.cap, c.cap) << c.line;
    EXPECT_EQ(ubase::IsTopCapLine(c.line), c.cap) << c.line;
  }
  // The grid on the cap is not the grid on a pin, in either direction, and the languages agree.
  EXPECT_FALSE(ReadPinLine("top cap: grid 1") == ReadPinLine("grid 1"));
  EXPECT_FALSE(ReadPinLine("grid 1") == ReadPinLine("top cap: grid 1"));
  EXPECT_EQ(ReadPinLine("top cap: grid 1"), ReadPinLine("Kappe: Gitter 1"));
  EXPECT_FALSE(ReadPinLine("top cap: anode") == ReadPinLine("top cap: grid 1"));
}

// Two lines compare as the sets of electrodes they name; ic and nc are the unconnected pins.
TEST(PinReading, ComparesTheElectrodesAsASet) {
  EXPECT_EQ(ReadPinLine("cathode + g3"), ReadPinLine("g3 + k"));
  EXPECT_EQ(ReadPinLine("grid (triode)"), ReadPinLine("Triodengitter"));
  EXPECT_EQ(ReadPinLine("cathode + beam plates"), ReadPinLine("Kathode + g3"));
  EXPECT_FALSE(ReadPinLine("cathode + g3") == ReadPinLine("cathode + g3 (pentode)"));
  EXPECT_FALSE(ReadPinLine("anode (a')") == ReadPinLine("anode (a'')"));
  EXPECT_FALSE(ReadPinLine("filament (+)") == ReadPinLine("filament (-)"));
  EXPECT_FALSE(ReadPinLine("grid 2 + grid 4") == ReadPinLine("grid 2"));
  EXPECT_FALSE(ReadPinLine("i.c.") == ReadPinLine("n.c."));
  EXPECT_FALSE(ReadPinLine("heater tap") == ReadPinLine("heater c.t."));

  // An electrode more on one side, in either direction.
  EXPECT_FALSE(ReadPinLine("cathode") == ReadPinLine("cathode + beam plates"));
  EXPECT_FALSE(ReadPinLine("cathode + beam plates") == ReadPinLine("cathode"));
  EXPECT_FALSE(ReadPinLine("heater + cathode") == ReadPinLine("heater"));

  EXPECT_TRUE(ReadPinLine("i.c.").Unconnected());
  EXPECT_TRUE(ReadPinLine("nicht belegt").Unconnected());
  EXPECT_FALSE(ReadPinLine("heater").Unconnected());
  EXPECT_FALSE(ReadPinLine("grid one").Unconnected());
}

// The two like systems of a double tube are the same whether a record numbers or marks them.
TEST(PinReading, ComparesTheLabelsOfOneElectrodeAsEqual) {
  const struct {
    const char* a;
    const char* b;
    bool equal;
  } kCases[] = {
      {"anode (a')", "anode 1", true},
      {"anode (a'')", "anode 2", true},
      {"a1", "a'", true},
      {"cathode (k'')", "cathode 2", true},
      {"Kathode 1", "k'", true},
      {"diode anode 1", "d'", true},
      {"kd", "diode cathode", true},
      {"heater c.t.", "fm", true},
      {"heater centre tap", "Heizfaden Mitte", true},
      {"beam plates", "g3", true},
      {"anode 1", "anode 2", false},
      {"anode (a')", "anode 2", false},
      {"kd", "d", false},  // a bare kd is the diode's cathode, never its anode
      {"kd", "k", false},
      {"anode 3", "a'", false},
      {"grid 1", "grid (g')", false},  // a grid's number says what it does, not its system
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ReadPinLine(c.a) == ReadPinLine(c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(ReadPinLine(c.b) == ReadPinLine(c.a), c.equal) << c.b << " / " << c.a;
  }
  EXPECT_EQ(ReadPinLine("anode 1 + a'").status, PinStatus::Unknown);  // one electrode twice
}

}  // namespace
