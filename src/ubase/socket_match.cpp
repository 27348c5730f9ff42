#include "ubase/socket_match.h"

#include <algorithm>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "text/text_line.h"
#include "ucatalog/catalog_file.h"

namespace ubase {
namespace {

std::string_view TrimRight(std::string_view text) {
  const std::size_t last = text.find_last_not_of(" \t");
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

bool SameBase(std::string_view a, std::string_view b) {
  a = TrimRight(a);
  b = TrimRight(b);
  return !a.empty() && text::SameIgnoringAsciiCase(a, b);
}

// Pin lines repeat from record to record: each text is read once per pass.
class PinLineCache {
 public:
  const PinReading& Read(std::string_view line) {
    key_.assign(line);  // the buffer is reused: no allocation for a line seen before
    auto found = readings_.find(key_);
    if (found == readings_.end()) found = readings_.emplace(key_, ReadPinLine(line)).first;
    return found->second;
  }

 private:
  std::unordered_map<std::string, PinReading> readings_;
  std::string key_;
};

// The number of the last filled slot: the record's own count, whoever read it.
template <typename Lines>
std::size_t LastFilled(const Lines& lines) {
  for (std::size_t slot = Lines::kSlots; slot >= 1; --slot) {
    if (!lines(slot).Empty()) return slot;
  }
  return 0;
}

void ReadPins(const ucatalog::CurrentComponent& record, SocketWiring& wiring, PinLineCache* cache) {
  wiring.pins.fill(PinReading{});
  wiring.pinCount = LastFilled(record.PinLines);
  for (std::size_t pin = 1; pin <= wiring.pinCount; ++pin) {
    const std::string_view line = record.PinLines(pin).View();
    wiring.pins[pin - 1] = cache ? cache->Read(line) : ReadPinLine(line);
  }
}

void ReadHeater(const ucatalog::CurrentComponent& record, SocketWiring& wiring) {
  wiring.heater = HeaterTextOf(record);
  AssignHeaterPins(wiring.heater, wiring.pins.data(), wiring.pinCount);
}

// --- comparing pins -------------------------------------------------------------------------

// The electrodes of one pin in canonical form; an ic or nc pin and an empty line hold none.
struct PinElectrodes {
  std::vector<Electrode> electrodes;
  bool Holds(const Electrode& e) const {
    return std::find(electrodes.begin(), electrodes.end(), e) != electrodes.end();
  }
  bool operator==(const PinElectrodes& other) const {
    return electrodes.size() == other.electrodes.size() &&
           std::all_of(electrodes.begin(), electrodes.end(),
                       [&](const Electrode& e) { return other.Holds(e); });
  }
};

PinElectrodes ElectrodesOf(const PinReading& pin) {
  PinElectrodes set;
  if (pin.status != PinStatus::Read || pin.Unconnected()) return set;
  for (std::size_t i = 0; i < pin.count; ++i) set.electrodes.push_back(Canonical(pin.electrodes[i]));
  return set;
}

PinElectrodes WithoutShields(const PinElectrodes& pin) {
  PinElectrodes set;
  for (const Electrode& e : pin.electrodes) {
    if (e.kind != ElectrodeKind::Shield) set.electrodes.push_back(e);
  }
  return set;
}

bool IsKind(const PinReading& pin, ElectrodeKind kind) {
  return pin.status == PinStatus::Read && pin.count == 1 && pin.electrodes[0].kind == kind;
}
bool IsNc(const PinReading& pin) {
  return IsKind(pin, ElectrodeKind::NoConnection);
}
bool IsIc(const PinReading& pin) {
  return IsKind(pin, ElectrodeKind::InternalConnection);
}

// What kind of tube the pins make: every electrode that takes part in its working (heaters,
// shields and free pins left out), each once.
std::vector<Electrode> KindOf(const SocketWiring& w) {
  std::vector<Electrode> kind;
  for (std::size_t i = 0; i < w.pinCount; ++i) {
    for (const Electrode& e : ElectrodesOf(w.pins[i]).electrodes) {
      switch (e.kind) {
        case ElectrodeKind::Heater:
        case ElectrodeKind::HeaterCentreTap:
        case ElectrodeKind::HeaterTap:
        case ElectrodeKind::Shield:
          continue;
        default:
          break;
      }
      if (std::find(kind.begin(), kind.end(), e) == kind.end()) kind.push_back(e);
    }
  }
  return kind;
}

bool SameKind(const SocketWiring& a, const SocketWiring& b) {
  const std::vector<Electrode> ka = KindOf(a), kb = KindOf(b);
  return ka.size() == kb.size() && std::all_of(ka.begin(), ka.end(), [&](const Electrode& e) {
           return std::find(kb.begin(), kb.end(), e) != kb.end();
         });
}

// g3 alone on pin i of one tube, nc on the other's pin i, and the other's g3 joined to the
// cathode at a pin j where this tube has the cathode alone: the index j, or npos.
std::size_t SuppressorTiedAt(const std::vector<PinElectrodes>& own, const std::vector<PinElectrodes>& other,
                             const SocketWiring& otherWiring, std::size_t i) {
  if (own[i].electrodes.size() != 1) return std::string::npos;
  const Electrode g3 = own[i].electrodes[0];
  if (g3.kind != ElectrodeKind::Grid || g3.number != 3 || !IsNc(otherWiring.pins[i])) {
    return std::string::npos;
  }
  for (std::size_t j = 0; j < own.size(); ++j) {
    if (j == i || !other[j].Holds(g3)) continue;
    PinElectrodes joined = own[j];
    joined.electrodes.push_back(g3);
    const bool hasCathode = std::any_of(own[j].electrodes.begin(), own[j].electrodes.end(),
                                        [](const Electrode& e) { return e.kind == ElectrodeKind::Cathode; });
    if (hasCathode && joined == other[j]) return j;
  }
  return std::string::npos;
}

// Whether each electrode of the pin is one the tube also has on another pin, or a heater centre
// tap: left unwired, it takes nothing away.
bool Spare(const std::vector<PinElectrodes>& pins, std::size_t at) {
  return std::all_of(pins[at].electrodes.begin(), pins[at].electrodes.end(), [&](const Electrode& e) {
    if (e.kind == ElectrodeKind::HeaterCentreTap) return true;
    for (std::size_t j = 0; j < pins.size(); ++j) {
      if (j != at && pins[j].Holds(e)) return true;
    }
    return false;
  });
}

std::string CodeOf(const PinElectrodes& pin) {
  PinReading reading;
  reading.status = PinStatus::Read;
  for (const Electrode& e : pin.electrodes) {
    if (reading.count < PinReading::kMaxElectrodes) reading.electrodes[reading.count++] = e;
  }
  return PinCode(reading);
}

// --- answers --------------------------------------------------------------------------------

// The best first (see FindSocketMatches): the group, then within the first group the named
// ones, then the number of differences.
std::tuple<int, int, std::size_t> Rank(const SocketMatch& m) {
  const bool sameHeater = m.heaterMatch == HeaterMatch::Same;
  if (m.fit == Fit::Exact) return {sameHeater ? 0 : 1, sameHeater && m.named ? 0 : 1, 0};
  return {2, 0, m.differences.size() * 2 + (sameHeater ? 0 : 1)};
}

bool SameName(std::string_view a, std::string_view b) {
  return text::SameIgnoringAsciiCase(TrimRight(a), TrimRight(b));
}

bool IsNamed(std::string_view name, std::string_view wantedName,
             const std::vector<std::string>& named) {
  for (const std::string& n : named) {
    if (SameName(n, name)) return true;
  }
  const std::string_view stem = NameStem(wantedName);
  return !stem.empty() && SameName(NameStem(name), stem);
}

}  // namespace

SocketWiring WiringOf(const ucatalog::CurrentComponent& record) {
  SocketWiring wiring;
  wiring.base = record.BaseType.Str();
  wiring.category = record.Category;
  ReadPins(record, wiring, nullptr);
  ReadHeater(record, wiring);
  return wiring;
}

WiringComparison CompareWiring(const SocketWiring& wanted, const SocketWiring& candidate) {
  WiringComparison result;
  if (!SameBase(wanted.base, candidate.base)) return result;
  if (wanted.category != 0 && candidate.category != 0 && wanted.category != candidate.category) {
    return result;
  }
  const std::size_t pins = std::max(wanted.pinCount, candidate.pinCount);
  for (std::size_t i = 0; i < pins; ++i) {
    if (wanted.pins[i].status == PinStatus::Unknown ||
        candidate.pins[i].status == PinStatus::Unknown) {
      return result;
    }
  }
  if (!SameKind(wanted, candidate)) return result;

  std::vector<PinElectrodes> a(pins), b(pins);
  for (std::size_t i = 0; i < pins; ++i) {
    a[i] = ElectrodesOf(wanted.pins[i]);
    b[i] = ElectrodesOf(candidate.pins[i]);
  }
  std::vector<bool> settled(pins, false);
  std::vector<PinDifference> differences;
  // A suppressor brought out on one side and tied to the cathode on the other.
  for (std::size_t i = 0; i < pins; ++i) {
    for (const bool onWanted : {true, false}) {
      const std::size_t j = onWanted ? SuppressorTiedAt(a, b, candidate, i)
                                     : SuppressorTiedAt(b, a, wanted, i);
      if (j == std::string::npos || settled[i] || settled[j]) continue;
      differences.push_back({PinDifferenceKind::SuppressorBroughtOut,
                             static_cast<std::uint8_t>(i + 1), onWanted, "g3"});
      settled[i] = settled[j] = true;
    }
  }
  std::size_t common = 0;
  for (std::size_t i = 0; i < pins; ++i) {
    if (settled[i]) {
      ++common;
      continue;
    }
    const PinReading& pa = wanted.pins[i];
    const PinReading& pb = candidate.pins[i];
    const auto pin = static_cast<std::uint8_t>(i + 1);
    if (pa.status == PinStatus::Empty && pb.status == PinStatus::Empty) continue;
    // The top cap is a contact of its own: the same electrode on a pin of the socket is
    // another connection (and a record writes its cap after its base's pins, so the caps of
    // two records of one base stand at the same place).
    if (pa.cap != pb.cap) return {};
    if (a[i] == b[i] && !a[i].electrodes.empty()) {
      ++common;
      continue;
    }
    const bool freeA = pa.Unconnected(), freeB = pb.Unconnected();
    if (freeA && freeB) {
      // Both free. The socket may use an nc pin as a tie point, so the candidate's ic there is
      // named; against an ic pin the socket has no wiring at all.
      if (IsNc(pa) && IsIc(pb)) differences.push_back({PinDifferenceKind::OnFreePin, pin, false, "ic"});
      continue;
    }
    // A pin one record does not list against a free one: neither side has anything there.
    if ((pa.status == PinStatus::Empty && freeB) || (pb.status == PinStatus::Empty && freeA)) {
      continue;
    }
    if (pa.status == PinStatus::Empty || pb.status == PinStatus::Empty) return {};
    if (WithoutShields(a[i]) == WithoutShields(b[i])) {
      // A shield more or less: an unconnected shield shields less, and one the socket does not
      // expect may meet a tie point.
      const bool onWanted = a[i].electrodes.size() > b[i].electrodes.size();
      differences.push_back({PinDifferenceKind::Shield, pin, onWanted, "s"});
      continue;
    }
    if (freeA && !IsIc(pb) && Spare(b, i)) {
      differences.push_back({IsIc(pa) ? PinDifferenceKind::OnInternalPin
                                      : PinDifferenceKind::OnFreePin,
                             pin, false, CodeOf(b[i])});
      continue;
    }
    return {};  // another electrode on a pin the socket wires, or the candidate's ic there
  }
  if (common == 0) return {};
  std::sort(differences.begin(), differences.end(),
            [](const PinDifference& x, const PinDifference& y) { return x.pin < y.pin; });
  result.fit = differences.empty() ? Fit::Exact : Fit::Differs;
  result.differences = std::move(differences);
  return result;
}

std::string DifferenceText(const PinDifference& d, std::string_view wantedName,
                           std::string_view candidateName) {
  const std::string pin = std::to_string(d.pin);
  const std::string_view on = d.onWanted ? wantedName : candidateName;
  const std::string_view off = d.onWanted ? candidateName : wantedName;
  const std::string head = "pin " + pin + ": " + d.code + " on " + std::string(on) + ", ";
  switch (d.kind) {
    case PinDifferenceKind::SuppressorBroughtOut:
      return head + "not connected on " + std::string(off) + " \xE2\x80\x94 works where the socket ties pin " +
             pin + " to the cathode; rebias";
    case PinDifferenceKind::Shield:
      if (d.onWanted) return head + "not on " + std::string(off) + " \xE2\x80\x94 the shield is lost";
      return head + "not on " + std::string(off) + " \xE2\x80\x94 check that pin " + pin + " is free";
    case PinDifferenceKind::OnInternalPin:
      return head + "i.c. on " + std::string(off) + " \xE2\x80\x94 the socket leaves it unwired";
    case PinDifferenceKind::OnFreePin:
      break;
  }
  return head + "not connected on " + std::string(off) + " \xE2\x80\x94 check that pin " + pin +
         " is free";
}

std::vector<std::string> NamedEquivalents(const ucatalog::CurrentComponent& record) {
  static constexpr std::string_view kWords[] = {"Equivalent:", "Equivalents:", "Vergleichstyp:",
                                                "Vergleichstypen:"};
  std::vector<std::string> names;
  const std::size_t lines = LastFilled(record.DescriptionLines);
  for (std::size_t line = 1; line <= lines; ++line) {
    const std::string_view first = text::TrimLeft(record.DescriptionLines(line).View());
    std::size_t after = 0;
    for (std::string_view word : kWords) {
      if (first.substr(0, word.size()) == word) after = word.size();
    }
    if (after == 0) continue;
    std::string text(first.substr(after));
    for (std::size_t next = line + 1;
         next <= lines && !TrimRight(text).empty() && TrimRight(text).back() == ','; ++next) {
      text += ' ';
      text += record.DescriptionLines(next).View();
    }
    // Up to a ";" or a full stop that ends the sentence.
    std::size_t end = text.find(';');
    for (std::size_t i = 0; i < text.size() && i < end; ++i) {
      if (text[i] == '.' && (i + 1 == text.size() || text::IsBlank(text[i + 1]))) end = i;
    }
    text.resize(std::min(end, text.size()));
    std::string current;
    int depth = 0;
    bool wordDone = false;
    const auto flush = [&] {
      if (!current.empty()) names.push_back(current);
      current.clear();
      wordDone = false;
    };
    for (char c : text) {
      if (c == '(') ++depth;
      if (c == ')') depth = std::max(0, depth - 1);
      if (depth > 0 || c == ')') continue;
      if (c == ',') {
        flush();
      } else if (text::IsBlank(c)) {
        if (!current.empty()) wordDone = true;
      } else if (!wordDone) {
        current += c;
      }
    }
    flush();
    break;
  }
  return names;
}

std::string_view NameStem(std::string_view name) {
  name = TrimRight(name);
  const std::size_t last = name.find_last_of("0123456789");
  return last == std::string_view::npos ? name : name.substr(0, last + 1);
}

const HeaterConnection* ShownConnection(const SocketMatch& match, const Heater& wanted) {
  if (match.heater.count == 0) return nullptr;
  if (wanted.count > 0) {
    if (const HeaterConnection* c = match.heater.At(wanted.connections[0].millivolts)) return c;
  }
  return &match.heater.connections[0];
}

std::string MatchEntry(const SocketMatch& match, const Heater& wanted, char decimalSeparator) {
  constexpr std::size_t kWidth = 19;
  const std::string name = match.name.Str();
  const HeaterConnection* shown = ShownConnection(match, wanted);
  std::string marks;
  if (match.heaterMatch == HeaterMatch::OtherCurrent || match.heaterMatch == HeaterMatch::OtherVoltage) {
    marks += '!';
  }
  if (match.fit == Fit::Differs) marks += '*';
  const std::string volts = VoltageText(shown ? shown->millivolts : 0, decimalSeparator);
  const std::string amps =
      shown && shown->milliamps > 0 ? " " + CurrentText(shown->milliamps, decimalSeparator) : "";
  // The fullest form that fits: two blanks after the name, then one; the current, then without.
  const std::string withMarks = marks.empty() ? "" : " " + marks;
  for (const std::string& heater : {volts + amps, volts}) {
    for (const char* gap : {"  ", " "}) {
      const std::string entry = name + gap + heater + withMarks;
      if (entry.size() <= kWidth) return entry;
    }
  }
  if (name.size() + withMarks.size() <= kWidth) return name + withMarks;
  return name.substr(0, kWidth - 2) + " !";  // no room: still marked as no plain match
}

std::string_view FitWord(const SocketMatch& match) {
  if (match.fit == Fit::Differs) return "differs";
  return match.heaterMatch == HeaterMatch::Same ? "same" : "other heater";
}

std::string MatchNotes(const SocketMatch& match, const Heater& wanted, std::string_view wantedName) {
  std::vector<std::string> notes;
  switch (match.heaterMatch) {
    case HeaterMatch::Same:
      break;
    case HeaterMatch::OtherCurrent:
      notes.push_back("other heater current: not in series strings");
      break;
    case HeaterMatch::OtherVoltage: {
      const HeaterConnection* shown = ShownConnection(match, wanted);
      notes.push_back("other heater voltage: " + VoltageText(shown ? shown->millivolts : 0) +
                      ", not " + VoltageText(wanted.connections[0].millivolts));
      break;
    }
    case HeaterMatch::Unknown:
      notes.push_back("heater not given");
      break;
  }
  for (const PinDifference& d : match.differences) {
    notes.push_back(DifferenceText(d, wantedName, match.name.View()));
  }
  std::string text;
  for (const std::string& note : notes) text += (text.empty() ? "" : "; ") + note;
  return text;
}

SocketMatchList::SocketMatchList(const SocketWiring& wanted, std::string_view wantedName,
                                 const std::vector<std::string>& named)
    : wanted_(wanted), wantedName_(ucatalog::TypeNameString(wantedName).View()), named_(named) {}

void SocketMatchList::Offer(std::string_view name, const SocketWiring& candidate,
                            WiringComparison comparison) {
  if (comparison.fit == Fit::None) return;
  SocketMatch match;
  match.name = name;
  if (match.name.View() == wantedName_) return;
  match.fit = comparison.fit;
  match.differences = std::move(comparison.differences);
  match.heater = candidate.heater;
  match.heaterMatch = CompareHeaters(wanted_.heater, candidate.heater);
  match.named = IsNamed(match.name.View(), wantedName_, named_);
  const auto [at, isNew] = listed_.emplace(match.name.Str(), matches_.size());
  if (isNew) {
    matches_.push_back(std::move(match));
  } else if (Rank(match) < Rank(matches_[at->second])) {
    matches_[at->second] = std::move(match);
  }
}

std::vector<SocketMatch> SocketMatchList::Ranked() && {
  std::stable_sort(matches_.begin(), matches_.end(),
                   [](const SocketMatch& a, const SocketMatch& b) { return Rank(a) < Rank(b); });
  return std::move(matches_);
}

std::vector<SocketMatch> FindSocketMatches(platform::LineReader& catalog,
                                           const SocketWiring& wanted, std::string_view wantedName,
                                           const std::vector<std::string>& named) {
  if (TrimRight(wanted.base).empty()) return {};
  SocketMatchList list(wanted, wantedName, named);
  ucatalog::RecordReader reader(catalog, "");
  auto record = std::make_unique<ucatalog::CurrentComponent>();
  auto wiring = std::make_unique<SocketWiring>();
  PinLineCache cache;
  const ucatalog::TypeNameString wantedShort(wantedName);
  std::string name;
  while (reader.FindAny(name)) {
    if (ucatalog::TypeNameString(name).View() == wantedShort.View()) continue;
    record->FunctionText = "";
    record->BaseType = "";
    record->Category = 0;
    reader.ReadHead(*record);
    // Another base: the rest of the record is passed over on the way to the next CPNM line.
    if (!SameBase(wanted.base, record->BaseType.View())) continue;
    record->PinLines.Clear();
    record->DescriptionLines.Clear();
    reader.ReadBlocks(*record);
    wiring->base = record->BaseType.Str();
    wiring->category = record->Category;
    ReadPins(*record, *wiring, &cache);
    WiringComparison comparison = CompareWiring(wanted, *wiring);
    if (comparison.fit == Fit::None) continue;
    ReadHeater(*record, *wiring);
    list.Offer(name, *wiring, std::move(comparison));
  }
  return std::move(list).Ranked();
}

FitsResult FindSocketMatchesFor(const std::string& catalogPath, std::string_view name,
                                std::vector<SocketMatch>& matches) {
  matches.clear();
  auto record = std::make_unique<ucatalog::CurrentComponent>();
  {
    platform::LineReader reader;
    if (!reader.Open(catalogPath)) return FitsResult::NoCatalog;
    ucatalog::RecordReader records(reader, name);
    if (!records.FindNext({})) return FitsResult::NoSuchType;
    records.ReadRecord(*record);
  }
  const SocketWiring wanted = WiringOf(*record);
  platform::LineReader reader;
  if (!reader.Open(catalogPath)) return FitsResult::NoCatalog;
  matches = FindSocketMatches(reader, wanted, ucatalog::TypeNameString(name).View(),
                              NamedEquivalents(*record));
  return FitsResult::Found;
}

}  // namespace ubase
