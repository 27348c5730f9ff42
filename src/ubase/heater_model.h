// The heater model: how a record's heater is fed, read once from the record and shared by every
// feature that compares or adds up heaters (what fits a socket, heater strings, the catalog
// checker, the web catalog).
//
// A heater is a set of connections. Each connection is one way of feeding the same heater: a
// voltage and a current between two groups of pins. A double triode with a centre-tapped heater
// has two, "6.3 V 0.3 A on pins 4+5 to 9" and "12.6 V 0.15 A on pins 4 to 5"; they are one
// heater, and two records compare equal when their sets of connections are equal, in whatever
// order the records name them.
//
// The voltages and currents come from the description's heater line ("Heater 6.3 V 0.3 A ...",
// "Heizung 6,3 V 0,3 A ...", "Filament ..."), with the other connection after "or"/"oder" on
// that line or the next. The pins come from the pin lines, never from the prose: the heater's
// two ends (h, h+, h-) for the connection with the higher voltage, and the two ends joined
// against the centre tap (h-ct) for the one with the lower.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ubase/electrode_model.h"
#include "ucatalog/catalog_records.h"

namespace ubase {

// A set of pins: bit n-1 stands for pin n (pins 1 to 48).
using PinSet = std::uint64_t;

constexpr PinSet PinBit(std::size_t pin) {
  return pin >= 1 && pin <= 64 ? PinSet{1} << (pin - 1) : 0;
}

// One way of feeding the heater.
struct HeaterConnection {
  int millivolts = 0;  // 0: not given
  int milliamps = 0;   // 0: not given
  // The supply goes between the pins of from (joined) and the pins of to (joined); both 0 when
  // the pin lines do not say which pins they are.
  PinSet from = 0;
  PinSet to = 0;

  bool operator==(const HeaterConnection&) const = default;
};

struct Heater {
  static constexpr std::size_t kMaxConnections = 2;

  std::array<HeaterConnection, kMaxConnections> connections{};
  std::size_t count = 0;  // 0: the record names no heater voltage

  // The connection at this voltage; nullptr when there is none.
  const HeaterConnection* At(int millivolts) const;
};

// The voltages and currents of one heater text, the heater line and the line after it joined
// by a blank; pins are left 0. A text that does not begin with a heater word gives no
// connection.
Heater ReadHeaterText(std::string_view text);

// Fills in the pins of the connections from the pin readings of the record (pins[0] is pin 1).
// Pins stay 0 where the pin lines do not show two heater ends.
void AssignHeaterPins(Heater& heater, const PinReading* pins, std::size_t pinCount);

// The voltages and currents of a record's heater (pins left 0): the first heater line of its
// description, with the line after it.
Heater HeaterTextOf(const ucatalog::CurrentComponent& record);

// The whole heater of a record: the first heater line of its description (with the line after
// it) and the record's pin lines.
Heater HeaterOf(const ucatalog::CurrentComponent& record);

enum class HeaterMatch : std::uint8_t {
  Same,          // the same connections
  OtherCurrent,  // a voltage in common, but not the same heater: not for series strings
  OtherVoltage,  // no voltage in common
  Unknown,       // one of the two names no heater
};

HeaterMatch CompareHeaters(const Heater& wanted, const Heater& candidate);

// The heater voltage of a description line, "Heater 6.3 V 0.3 A", "Heizung 6,3 V", "Filament
// 1.4 V ..." (the first voltage of the line), in millivolts; 0 for any other line.
int HeaterMillivoltsOf(std::string_view line);

// The voltage after the word "or" or "oder" in the line ("or 12.6 V 0.15 A", "5 oder 6,3 V 0,35
// A ..."); 0 when the line has none.
int HeaterAlternativeMillivoltsOf(std::string_view line);

// "6.3 V", "12.6 V", "50 V" (with the decimal separator given); "? V" when not given.
std::string VoltageText(int millivolts, char decimalSeparator = '.');

// "0.3 A", "1.6 A", "0.15 A"; "? A" when not given.
std::string CurrentText(int milliamps, char decimalSeparator = '.');

// "6.3 V 0.3 A", or "6.3 V 0.3 A or 12.6 V 0.15 A" for a heater for two (a current not given is
// left out); "?" for none.
std::string HeaterText(const Heater& heater, char decimalSeparator = '.');

}  // namespace ubase
