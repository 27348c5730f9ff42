#include "ubase/heater_model.h"

#include <algorithm>
#include <bit>

#include "text/text_line.h"

namespace ubase {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool StartsWithWordIgnoringCase(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (text::LowerAscii(text[i]) != word[i]) return false;
  }
  return text.size() == word.size() || text::IsBlank(text[word.size()]);
}

// A quantity at pos ("6.3 V", "12,6 V", "0.15 A"; blanks before it and between number and unit
// skipped) in thousandths of the unit; 0 when the text there is not one. end is set after the
// unit.
int QuantityAt(std::string_view line, std::size_t pos, char unit, std::size_t* end = nullptr) {
  while (pos < line.size() && text::IsBlank(line[pos])) ++pos;
  long whole = 0;
  std::size_t digits = 0;
  while (pos < line.size() && IsDigit(line[pos]) && digits < 4) {
    whole = whole * 10 + (line[pos++] - '0');
    ++digits;
  }
  if (digits == 0) return 0;
  long thousandths = whole * 1000;
  if (pos + 1 < line.size() && (line[pos] == '.' || line[pos] == ',') && IsDigit(line[pos + 1])) {
    ++pos;
    long scale = 100;
    while (pos < line.size() && IsDigit(line[pos])) {
      if (scale == 0) return 0;
      thousandths += (line[pos++] - '0') * scale;
      scale /= 10;
    }
  }
  while (pos < line.size() && text::IsBlank(line[pos])) ++pos;
  long factor = 1;
  if (unit == 'A' && pos < line.size() && line[pos] == 'm') {
    ++pos;
    factor = 1000;  // "300 mA"
  }
  if (pos == line.size() || line[pos] != unit) return 0;
  ++pos;
  if (pos < line.size() && !text::IsBlank(line[pos]) && line[pos] != ',' && line[pos] != '.' &&
      line[pos] != ';' && line[pos] != ')') {
    return 0;  // "VA", "Vrms": not a quantity of its own
  }
  if (end) *end = pos;
  return static_cast<int>(thousandths / factor);
}

constexpr std::string_view kHeaterWords[] = {"heater", "filament", "heizung", "heizfaden"};
constexpr std::string_view kOrWords[] = {"or", "oder"};

// The length of the heater word the line begins with (after blanks); 0 when none.
std::size_t HeaterWordEnd(std::string_view line) {
  const std::size_t start = line.size() - text::TrimLeft(line).size();
  for (std::string_view word : kHeaterWords) {
    if (StartsWithWordIgnoringCase(line.substr(start), word)) return start + word.size();
  }
  return 0;
}

// A voltage, and the current right after it when there is one.
HeaterConnection ConnectionAt(std::string_view text, std::size_t pos) {
  HeaterConnection c;
  std::size_t end = pos;
  c.millivolts = QuantityAt(text, pos, 'V', &end);
  if (c.millivolts > 0) c.milliamps = QuantityAt(text, end, 'A');
  return c;
}

// The position after the first "or"/"oder" that a voltage follows; npos when none.
std::size_t AlternativeAt(std::string_view line) {
  for (std::size_t pos = 0; pos < line.size(); ++pos) {
    if (pos > 0 && !text::IsBlank(line[pos - 1])) continue;
    for (std::string_view word : kOrWords) {
      if (!StartsWithWordIgnoringCase(line.substr(pos), word)) continue;
      if (QuantityAt(line, pos + word.size(), 'V') > 0) return pos + word.size();
    }
  }
  return std::string_view::npos;
}

std::string Decimal(int thousandths, char decimalSeparator) {
  std::string text = std::to_string(thousandths / 1000);
  const int rest = thousandths % 1000;
  if (rest != 0) {
    std::string decimals = std::to_string(1000 + rest).substr(1);
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    text += decimalSeparator + decimals;
  }
  return text;
}

bool Contains(const Heater& heater, const HeaterConnection& c) {
  for (std::size_t i = 0; i < heater.count; ++i) {
    const HeaterConnection& h = heater.connections[i];
    // A current one record does not give is no other current.
    if (h.millivolts == c.millivolts &&
        (h.milliamps == c.milliamps || h.milliamps == 0 || c.milliamps == 0)) {
      return true;
    }
  }
  return false;
}

}  // namespace

const HeaterConnection* Heater::At(int millivolts) const {
  for (std::size_t i = 0; i < count; ++i) {
    if (connections[i].millivolts == millivolts) return &connections[i];
  }
  return nullptr;
}

Heater ReadHeaterText(std::string_view text) {
  Heater heater;
  const std::size_t wordEnd = HeaterWordEnd(text);
  if (wordEnd == 0) return heater;
  const HeaterConnection first = ConnectionAt(text, wordEnd);
  if (first.millivolts <= 0) return heater;
  heater.connections[heater.count++] = first;
  const std::size_t or_ = AlternativeAt(text);
  if (or_ != std::string_view::npos) {
    // Another connection gives its current as the first does ("or 12.6 V 0.15 A"); a voltage
    // alone after "or" is some other remark of the text.
    const HeaterConnection second = ConnectionAt(text, or_);
    if (second.millivolts != first.millivolts && (second.milliamps > 0 || first.milliamps == 0)) {
      heater.connections[heater.count++] = second;
    }
  }
  return heater;
}

void AssignHeaterPins(Heater& heater, const PinReading* pins, std::size_t pinCount) {
  PinSet ends = 0, taps = 0;
  for (std::size_t i = 0; i < pinCount; ++i) {
    if (pins[i].status != PinStatus::Read) continue;
    if (pins[i].Has(ElectrodeKind::Heater)) ends |= PinBit(i + 1);
    if (pins[i].Has(ElectrodeKind::HeaterCentreTap)) taps |= PinBit(i + 1);
  }
  for (HeaterConnection& c : heater.connections) c.from = c.to = 0;
  if (heater.count == 0 || std::popcount(ends) != 2) return;
  const PinSet low = ends & (~ends + 1);  // the lower of the two end pins
  const PinSet high = ends & ~low;
  // The connection with the highest voltage feeds the whole heater from end to end.
  std::size_t whole = 0;
  for (std::size_t i = 1; i < heater.count; ++i) {
    if (heater.connections[i].millivolts > heater.connections[whole].millivolts) whole = i;
  }
  heater.connections[whole].from = low;
  heater.connections[whole].to = high;
  if (heater.count == 2 && std::popcount(taps) == 1) {
    HeaterConnection& half = heater.connections[1 - whole];
    half.from = ends;
    half.to = taps;
  }
}

Heater HeaterTextOf(const ucatalog::CurrentComponent& record) {
  Heater heater;
  std::size_t lines = 0;
  for (std::size_t line = ucatalog::kDescriptionSlots; line >= 1; --line) {
    if (!record.DescriptionLines(line).Empty()) {
      lines = line;
      break;
    }
  }
  for (std::size_t line = 1; line <= lines && heater.count == 0; ++line) {
    std::string text(record.DescriptionLines(line).View());
    if (HeaterWordEnd(text) == 0) continue;
    // The two lines read as one text: the "or" may end the first and its voltage begin the next.
    if (line < lines) {
      text += ' ';
      text += record.DescriptionLines(line + 1).View();
    }
    heater = ReadHeaterText(text);
  }
  return heater;
}

Heater HeaterOf(const ucatalog::CurrentComponent& record) {
  Heater heater = HeaterTextOf(record);
  std::array<PinReading, ucatalog::kPinSlots> pins{};
  std::size_t pinCount = 0;
  for (std::size_t pin = 1; pin <= ucatalog::kPinSlots; ++pin) {
    if (record.PinLines(pin).Empty()) continue;
    pins[pin - 1] = ReadPinLine(record.PinLines(pin).View());
    pinCount = pin;
  }
  AssignHeaterPins(heater, pins.data(), pinCount);
  return heater;
}

HeaterMatch CompareHeaters(const Heater& wanted, const Heater& candidate) {
  if (wanted.count == 0 || candidate.count == 0) return HeaterMatch::Unknown;
  bool same = wanted.count == candidate.count;
  for (std::size_t i = 0; same && i < wanted.count; ++i) {
    same = Contains(candidate, wanted.connections[i]);
  }
  if (same) return HeaterMatch::Same;
  for (std::size_t i = 0; i < wanted.count; ++i) {
    if (candidate.At(wanted.connections[i].millivolts)) return HeaterMatch::OtherCurrent;
  }
  return HeaterMatch::OtherVoltage;
}

int HeaterMillivoltsOf(std::string_view line) {
  const std::size_t end = HeaterWordEnd(line);
  return end == 0 ? 0 : QuantityAt(line, end, 'V');
}

int HeaterAlternativeMillivoltsOf(std::string_view line) {
  const std::size_t at = AlternativeAt(line);
  return at == std::string_view::npos ? 0 : QuantityAt(line, at, 'V');
}

std::string VoltageText(int millivolts, char decimalSeparator) {
  if (millivolts <= 0) return "? V";
  return Decimal(millivolts, decimalSeparator) + " V";
}

std::string CurrentText(int milliamps, char decimalSeparator) {
  if (milliamps <= 0) return "? A";
  return Decimal(milliamps, decimalSeparator) + " A";
}

std::string HeaterText(const Heater& heater, char decimalSeparator) {
  if (heater.count == 0) return "?";
  std::string text;
  for (std::size_t i = 0; i < heater.count; ++i) {
    const HeaterConnection& c = heater.connections[i];
    if (i > 0) text += " or ";
    text += VoltageText(c.millivolts, decimalSeparator);
    if (c.milliamps > 0) text += " " + CurrentText(c.milliamps, decimalSeparator);
  }
  return text;
}

}  // namespace ubase
