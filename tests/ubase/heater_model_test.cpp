// The heater model: voltages and currents from the heater line, the pins from the pin lines,
// and when two heaters are the same.
#include "ubase/heater_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A heater line must begin, after any blanks, with one of the whole words Heater, Filament,
// Heizung or Heizfaden, so "Heaters 6.3 V" and "Anode 250 V" give 0. The number counts only when V
// is its whole unit: 6.3 A, 6.3 VA and a bare 6.3 give 0 as well. Point and comma both serve as
// the decimal mark, and 0 means that no voltage was found.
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

// Here the voltage must directly follow the whole word "or" or "oder", which may stand in
// mid-line: "5 oder 6,3 V" gives 6300, while "order" and "color" hold the letters but not the
// word. In "or more, 6.3 V" another word comes between, so the result is 0.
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

// 1250 keeps two decimals, 6300 one and 50000 none. Zero, which the readers return when they find
// no voltage, is written as a question mark and not as 0 V.
TEST(VoltageText, WritesVoltsWithoutTrailingZeros) {
  EXPECT_EQ(ubase::VoltageText(6300), "6.3 V");
  EXPECT_EQ(ubase::VoltageText(12600), "12.6 V");
  EXPECT_EQ(ubase::VoltageText(50000), "50 V");
  EXPECT_EQ(ubase::VoltageText(1250), "1.25 V");
  EXPECT_EQ(ubase::VoltageText(0), "? V");
  EXPECT_EQ(ubase::VoltageText(12600, ','), "12,6 V");
}

// Connections keep the order of the text, not of the voltages. A missing current becomes 0, and
// 300 mA equals 0.3 A. The words "or 12 V cars" in running text must not add a second connection.
TEST(ReadHeaterText, ReadsEachConnectionWithItsCurrent) {
  const struct {
    const char* text;
    std::vector<std::pair<int, int>> connections;  // millivolts, milliamps
  } kCases[] = {
      {"Heater 6.3 V 0.3 A (pins 4+5 to 9) or 12.6 V 0.15 A (pins 4 to 5)",
       {{6300, 300}, {12600, 150}}},
      {"Heater 12.6 V 0.15 A between pins 4 and 5, or 6.3 V 0.3 A with pins 4 and 5 joined",
       {{12600, 150}, {6300, 300}}},
      {"Heizung 12,6 V 0,175 A zwischen Stift 4 und 5 oder 6,3 V 0,35 A", {{12600, 175}, {6300, 350}}},
      {"Filament 1.4 V 0.025 A (direct heating)", {{1400, 25}}},
      {"Heater 6.3 V 300 mA", {{6300, 300}}},
      {"Heater 5 V 2 A (pins 2-8); the cathode", {{5000, 2000}}},
      {"Heater 6.3 V", {{6300, 0}}},
      {"Heater 6.3 V 0.3 A Used in AC/DC sets or 12 V cars", {{6300, 300}}},
      {"Anode 250 V 1 A", {}},
  };
  for (const auto& c : kCases) {
    const ubase::Heater h = ubase::ReadHeaterText(c.text);
    std::vector<std::pair<int, int>> got;
    // Only the first count entries are read. Copied into pairs, they let one comparison check the
    // number, the order and the values.
    for (std::size_t i = 0; i < h.count; ++i) {
      got.emplace_back(h.connections[i].millivolts, h.connections[i].milliamps);
    }
    EXPECT_EQ(got, c.connections) << c.text;
  }
}

// Pin numbers come from positions: lines[0] is pin 1, so a list has to name unused pins too. The
// connections are read first, as the pins are then assigned to them.
ubase::Heater WithPins(const std::string& text, const std::vector<std::string>& lines) {
  ubase::Heater h = ubase::ReadHeaterText(text);
  std::vector<ubase::PinReading> pins;
  for (const std::string& line : lines) pins.push_back(ubase::ReadPinLine(line));
  ubase::AssignHeaterPins(h, pins.data(), pins.size());
  return h;
}

TEST(AssignHeaterPins, TakesTheEndsAndTheCentreTapFromThePinLines) {
  const std::vector<std::string> doubleTriode = {"a'", "g'", "k'", "heater", "heater",
                                                 "a''", "g''", "k''", "heater c.t."};
  using ubase::PinBit;
  const ubase::Heater h = WithPins("Heater 6.3 V 0.3 A or 12.6 V 0.15 A", doubleTriode);
  ASSERT_EQ(h.count, 2u);
  // At 6.3 V the halves of the heater lie side by side, so the joined ends are one pole and the
  // tap the other. At 12.6 V they lie in series and the tap is left out.
  EXPECT_EQ(h.connections[0].from, PinBit(4) | PinBit(5));  // 6.3 V: 4+5 to 9
  EXPECT_EQ(h.connections[0].to, PinBit(9));
  EXPECT_EQ(h.connections[1].from, PinBit(4));  // 12.6 V: 4 to 5
  EXPECT_EQ(h.connections[1].to, PinBit(5));
  const ubase::Heater octal = WithPins("Filament 5 V 2 A",
                                       {"n.c.", "filament", "n.c.", "anode 1", "n.c.", "anode 2",
                                        "n.c.", "filament +"});
  EXPECT_EQ(octal.connections[0].from, PinBit(2));
  EXPECT_EQ(octal.connections[0].to, PinBit(8));
  // Three heater pins: which two are the ends is not said, so no pins.
  const ubase::Heater three = WithPins("Heater 6.3 V 0.3 A", {"heater", "heater", "heater"});
  // A mask without bits means that the pins are not known.
  EXPECT_EQ(three.connections[0].from, 0u);
  EXPECT_EQ(three.connections[0].to, 0u);
}

// Same needs the same set of connections. One shared voltage is enough for OtherCurrent, even
// where that connection agrees: a heater with only 12.6 V 0.15 A is not one that can also run at
// 6.3 V. No shared voltage gives OtherVoltage, and a text without any connection gives Unknown.
TEST(CompareHeaters, OneHeaterWhateverTheOrderOfItsConnections) {
  const struct {
    const char* wanted;
    const char* candidate;
    ubase::HeaterMatch match;
  } kCases[] = {
      {"Heater 6.3 V 0.3 A or 12.6 V 0.15 A", "Heater 12.6 V 0.15 A or 6.3 V 0.3 A",
       ubase::HeaterMatch::Same},
      {"Heater 6.3 V 0.3 A or 12.6 V 0.15 A", "Heater 6.3 V 0.8 A or 12.6 V 0.4 A",
       ubase::HeaterMatch::OtherCurrent},
      {"Heater 6.3 V 0.3 A or 12.6 V 0.15 A", "Heater 12.6 V 0.15 A",
       ubase::HeaterMatch::OtherCurrent},
      {"Heater 6.3 V 0.45 A", "Heater 6.3 V 1.6 A", ubase::HeaterMatch::OtherCurrent},
      {"Heater 6.3 V 0.45 A", "Heater 50 V 0.15 A", ubase::HeaterMatch::OtherVoltage},
      {"Heater 6.3 V 0.45 A", "No heater", ubase::HeaterMatch::Unknown},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ubase::CompareHeaters(ubase::ReadHeaterText(c.wanted),
                                    ubase::ReadHeaterText(c.candidate)),
              c.match)
        << c.wanted << " / " << c.candidate;
  }
}

TEST(HeaterText, WritesEachConnection) {
  EXPECT_EQ(ubase::HeaterText(ubase::ReadHeaterText("Heater 6.3 V 0.3 A or 12.6 V 0.15 A")),
            "6.3 V 0.3 A or 12.6 V 0.15 A");
  EXPECT_EQ(ubase::HeaterText(ubase::ReadHeaterText("Heizung 6,3 V 1,6 A"), ','), "6,3 V 1,6 A");
  EXPECT_EQ(ubase::HeaterText(ubase::ReadHeaterText("Heater 6.3 V")), "6.3 V");
  // A default Heater has no connections, which is written as a lone question mark without the
  // unit.
  EXPECT_EQ(ubase::HeaterText(ubase::Heater{}), "?");
}

}  // namespace
