// Room ubase: the electrode and heater models, the base geometries, the base diagram (F7),
// what fits a socket (F6), heater strings and warm-up types. It may use the rooms below it:
// platform, text, ufind, ucommon, usubst, uhelp and ucatalog.
//
// The electrode model: what a pin line of a catalog record says is connected to that pin, read
// into electrode codes (a, g1, k, h, h-ct, ic, nc, ...) with the system they belong to. Every
// feature that needs to know the wiring of a base (the base diagram, what fits a socket, the
// catalog checker, the command-line companion) reads pin lines through ReadPinLine and nothing
// else. A line is read from its words, in English or German, and the usual abbreviations; a line
// whose words do not say plainly what the pin carries is Unknown, never guessed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ubase {

enum class ElectrodeKind : std::uint8_t {
  Anode,               // a (a plate; a1, a2 for the anodes of a rectifier)
  Grid,                // g1 to g9; an unnumbered grid is the control grid g1; beam plates are g3
  Cathode,             // k
  Heater,              // h, with h+ and h- for the ends of a battery tube's filament
  HeaterCentreTap,     // h-ct
  HeaterTap,           // h-tap: a tap elsewhere on the heater (an AC/DC rectifier's pilot lamp)
  DiodeAnode,          // d
  DiodeCathode,        // kd
  Shield,              // s: internal screen, metal shell
  Target,              // t: the fluorescent screen anode of a tuning indicator
  InternalConnection,  // ic: a pin that must not be wired
  NoConnection,        // nc: no electrode
};

// Which system of a multi-system tube an electrode belongs to. The markers ' and '' number two
// like systems (a double triode); the letters name unlike ones.
enum class TubeSystem : std::uint8_t { None, First, Second, Triode, Pentode, Heptode };

enum class HeaterSide : std::uint8_t { None, Plus, Minus };

struct Electrode {
  ElectrodeKind kind = ElectrodeKind::NoConnection;
  std::uint8_t number = 0;  // grid number; the number of an anode, cathode or diode; 0: none
  TubeSystem system = TubeSystem::None;
  HeaterSide side = HeaterSide::None;

  bool operator==(const Electrode&) const = default;
};

enum class PinStatus : std::uint8_t {
  Empty,    // an empty pin line: the record says nothing about the pin
  Read,     // the electrodes are known
  Unknown,  // the line cannot be read
};

// What one pin line says: the electrodes joined on that pin, in the order the line names them.
// Two readings compare equal when they name the same electrodes (in their canonical form), in
// whatever order, and both are or both are not a top cap; an electrode more or less on one side
// is a difference.
struct PinReading {
  static constexpr std::size_t kMaxElectrodes = 6;

  PinStatus status = PinStatus::Empty;
  std::array<Electrode, kMaxElectrodes> electrodes{};
  std::uint8_t count = 0;
  // The line is the top cap ("top cap: grid 1", "Kappe: Gitter 1"): the contact on top of the
  // bulb, which a record writes as the pin line after its base's last pin.
  bool cap = false;

  bool operator==(const PinReading& other) const;

  // True when the pin is ic or nc: wiring on it neither helps nor hurts a match.
  bool Unconnected() const;
  bool Has(ElectrodeKind kind) const;
};

// The form in which two electrodes are compared: the two like systems of a double tube are the
// same whether a record numbers them or marks them (a1 and a', "cathode 2" and k'', d1 and d'),
// so a numbered anode, cathode, diode anode or diode cathode 1 or 2 becomes the one of the first
// or second system. Grid numbers say what a grid does and stay as they are.
Electrode Canonical(const Electrode& electrode);

// Whether the line begins with the words of a top cap, "top cap:" or "Kappe:" (in any letter
// case, blanks before them allowed), whatever follows them.
bool IsTopCapLine(std::string_view line);

// Reads one pin line (code page 437 text as the record holds it). A top-cap line is read as the
// electrodes after its words, with cap set; a cap that names nothing, or only "n.c." or "i.c.",
// cannot be read (a tube without a cap has no cap line), and stays a cap.
PinReading ReadPinLine(std::string_view line);

// The code of one electrode, e.g. "g2", "a'", "kT", "h-", "h-ct", "kd2".
std::string ElectrodeCode(const Electrode& electrode);

// The codes of a pin joined by "," (a "+" belongs to a filament's end), e.g. "k,g3" or "h-,g3";
// "?" when the line is unknown, "" when it is empty.
std::string PinCode(const PinReading& pin);

}  // namespace ubase
