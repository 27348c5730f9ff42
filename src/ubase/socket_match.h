// What fits this socket: the other types of the catalog with the same base and the same
// electrodes on every pin the socket wires, with the differences a socket may forgive named,
// found in one pass over the catalog file. Plain functions without a screen, shared by F6, the
// command-line companion and the catalog checker.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text_file.h"
#include "ubase/electrode_model.h"
#include "ubase/heater_model.h"
#include "ucatalog/catalog_records.h"

namespace ubase {

// How one record wires its base, and its heater.
struct SocketWiring {
  std::string base;  // as the record spells it
  std::array<PinReading, ucatalog::kPinSlots> pins{};
  std::size_t pinCount = 0;  // the last non-empty pin line
  std::uint8_t category = 0;  // the record's category number; 0: none
  Heater heater;
};

// The wiring of a record as a record reader leaves it (its line counts need not be set).
SocketWiring WiringOf(const ucatalog::CurrentComponent& record);

enum class Fit : std::uint8_t {
  None,     // another base or kind of tube, or another electrode on a pin the socket wires
  Differs,  // fits, with differences at auxiliary pins that the answer names
  Exact,    // every pin carries the same electrodes
};

// A difference at a pin that a socket may forgive, named in the answer.
enum class PinDifferenceKind : std::uint8_t {
  // A suppressor grid or the beam plates (g3) on a pin of their own on one tube, tied to the
  // cathode inside the other, whose pin is not connected: the tube works where the socket ties
  // that pin to the cathode.
  SuppressorBroughtOut,
  // A metal shell or internal shield on one tube where the other has no connection or none of
  // its own.
  Shield,
  // The candidate carries something (a second pin of an electrode it has elsewhere, a heater
  // centre tap, an internal connection) on a pin the socket's tube leaves not connected: the
  // chassis may use that pin as a tie point.
  OnFreePin,
  // A second pin of an electrode, or a heater centre tap, of the candidate where the socket's
  // tube has an internal connection: the socket leaves that pin unwired.
  OnInternalPin,
};

struct PinDifference {
  PinDifferenceKind kind = PinDifferenceKind::OnFreePin;
  std::uint8_t pin = 0;   // 1 to 48
  bool onWanted = false;  // the electrode named is on the socket's tube's pin (else the other's)
  std::string code;       // the electrodes concerned, as PinCode writes them ("g3", "s", "h-ct")

  bool operator==(const PinDifference&) const = default;
};

struct WiringComparison {
  Fit fit = Fit::None;
  std::vector<PinDifference> differences;  // by pin; empty unless the fit is Differs
};

// Whether the candidate fits the socket wired for the wanted record. Bases compare without
// regard to letter case; two records of different categories (both given) never fit, since the
// catalog's categories are its own word on the kind of a tube. Every pin the wanted tube connects must carry the same electrodes on
// the candidate (an electrode more or less on a pin is another pin), except for the named
// differences. Tubes of another kind (another set of electrodes: a triode for a rectifier, a
// single for a double system) never fit; an ic pin of the candidate is never put where the
// socket may have wiring, and the candidate's electrodes never go to a pin the socket's tube
// has ic or nc on unless the electrode is there a second time. A pin that cannot be read, an
// empty pin line against a connected pin, or no connected pin in common, is no fit. The top cap
// (the pin line after the base's last pin, ReadPinLine's cap) compares as a pin: a tube with
// its grid on the cap never fits a socket wired for the grid on a pin, nor the other way round.
WiringComparison CompareWiring(const SocketWiring& wanted, const SocketWiring& candidate);

// The answer's words for a difference: "pin 1: g3 on EL34, not connected on KT88 - works where
// the socket ties pin 1 to the cathode; rebias", "pin 6: g1 on 6SN7, not connected on 6J5 -
// check that pin 6 is free".
std::string DifferenceText(const PinDifference& difference, std::string_view wantedName,
                           std::string_view candidateName);

// The types a record names as its direct equivalents: the names of its first "Equivalent:",
// "Equivalents:", "Vergleichstyp:" or "Vergleichstypen:" line (with the lines after it while a
// line ends with a comma), up to a ";" or the sentence's full stop, each without its bracket.
std::vector<std::string> NamedEquivalents(const ucatalog::CurrentComponent& record);

// The stem of a type name, which its family shares: the name up to its last digit (6V6GT and
// 6V6GTA are 6V6, 12AX7WA is 12AX7, EL34 is itself).
std::string_view NameStem(std::string_view name);

struct SocketMatch {
  ucatalog::TypeNameString name;
  Fit fit = Fit::None;
  std::vector<PinDifference> differences;
  Heater heater;  // the candidate's
  HeaterMatch heaterMatch = HeaterMatch::Unknown;
  bool named = false;  // a named direct equivalent of the wanted record, or of its family
};

// The heater connection an answer shows: the candidate's at the wanted tube's first voltage
// when it has one, else its first; nullptr when it names no heater.
const HeaterConnection* ShownConnection(const SocketMatch& match, const Heater& wanted);

// The list entry of a match in F6, within the 19 characters of a list entry: the name, the
// heater voltage and current ("KT88  6.3 V 1.6 A"; as much as fits), "!" after a heater that
// is not the wanted one's at the same voltage (other current: not for series strings), "*"
// when the pins differ. The name always stands first, up to the first blank.
std::string MatchEntry(const SocketMatch& match, const Heater& wanted,
                       char decimalSeparator = '.');

// The fit word of `zelvo fits`: "same", "other heater" or "differs".
std::string_view FitWord(const SocketMatch& match);

// The notes of an answer, joined by "; ": the heater's difference ("other heater current: not
// in series strings", "other heater voltage: 12.6 V, not 6.3 V") and each pin difference.
std::string MatchNotes(const SocketMatch& match, const Heater& wanted, std::string_view wantedName);

// The answer for one socket, built from the candidates offered one at a time in catalog order,
// each with its comparison with the socket: FindSocketMatches offers the records of the file,
// CatalogSockets those it holds. The wanted name itself and candidates that do not fit are
// passed over; a name offered again keeps its better record.
class SocketMatchList {
 public:
  SocketMatchList(const SocketWiring& wanted, std::string_view wantedName,
                  const std::vector<std::string>& named);

  void Offer(std::string_view name, const SocketWiring& candidate, WiringComparison comparison);

  // The matches in the order FindSocketMatches gives.
  std::vector<SocketMatch> Ranked() &&;

 private:
  const SocketWiring& wanted_;
  std::string wantedName_;
  const std::vector<std::string>& named_;
  std::vector<SocketMatch> matches_;
  std::unordered_map<std::string, std::size_t> listed_;  // name -> index in matches_
};

// Every type of the catalog but wantedName that fits the socket, each name once with its best
// record. Order: exact fits with the same heater (named equivalents and the family of the
// wanted type first), exact fits with another heater, then fits with differences, fewest
// first; catalog order within each. Reads the open catalog from where it stands to its end,
// once. named: the wanted record's named direct equivalents.
std::vector<SocketMatch> FindSocketMatches(platform::LineReader& catalog,
                                           const SocketWiring& wanted, std::string_view wantedName,
                                           const std::vector<std::string>& named = {});

enum class FitsResult : std::uint8_t { Found, NoCatalog, NoSuchType };

// The whole question for a type name, for callers outside the catalog screen: the first record
// of the name is read from the catalog file, then every other type that fits its socket is
// found in a second pass. Matches stay empty unless the result is Found.
FitsResult FindSocketMatchesFor(const std::string& catalogPath, std::string_view name,
                                std::vector<SocketMatch>& matches);

}  // namespace ubase
