#include "catalog_check/house_style.h"

#include <algorithm>
#include <map>
#include <string>

#include "support/cp437_text.h"

namespace tools {
namespace {

// The German house style, for everyone who writes or edits German records:
// - Pin lines: "Heizung" for the heater of an indirectly heated tube (where the English says
//   heater), "Heizfaden" only for a filament; its ends "Heizfaden (+)" and "Heizfaden (-)";
//   the centre tap "Heizfadenmitte" (never "Heizfaden-Mitte", which reads as the minus end),
//   another tap "Heizfadenanzapfung"; joined screen grids "Gitter 2+4 (Schirmg.)".
// - Heater pins in the description: "(Stift 2 und 7)", never "(Stifte 2-7)", which reads as
//   two to seven; the English writes "(pins 2 and 7)".
// - One word for one thing: Zweiweggleichrichter, Einweggleichrichter, HF-Regelpentode,
//   Dreifachdiode-Triode, AM/UKW, UKW-Ratiodetektor, "Betriebswerte je System:",
//   "Grenzwerte" (also "Grenzwerte je System:"), "Eintakt-A-Betrieb", Lötstützpunkte.
// - UKW is the FM broadcast band only; a television tuner is a "VHF-Fernsehtuner", and "TV"
//   is written "Fernsehen" or "Fernsehgerät".
// - Units: kΩ, MΩ and Ω (code page 437 has Ω), decimal comma; "Ug1" for grid 1 of a tube that
//   has a screen grid ("Ug" alone only for a triode), and the English then writes "Vg1".
// - No English left in the German text ("Design-Max.", "Line-Verstärker").
// - The European and the American name of one tube (ECF80 and 6BL8) carry the same function
//   line; CheckEquivalentFunctions below checks it.
// In a spelling, "#" stands for any digit.
struct Retired {
  const char* spelling;  // UTF-8
  const char* instead;   // UTF-8
};

constexpr Retired kGermanRetired[] = {
    {"Heizfaden Mitte", "Heizfadenmitte"},
    {"Heizfaden-Mitte", "Heizfadenmitte"},
    {"Heizfaden Anzapfung", "Heizfadenanzapfung"},
    {"Gitter 2 + Gitter 4", "Gitter 2+4 (Schirmg.)"},
    {"Stifte #-#", "Stift # und #"},
    {"Zweiweg-Gleichrichter", "Zweiweggleichrichter"},
    {"Einweg-Gleichrichter", "Einweggleichrichter"},
    {"Regel-HF-Pentode", "HF-Regelpentode"},
    {"Dreifach-Diode-Triode", "Dreifachdiode-Triode"},
    {"AM/FM", "AM/UKW"},
    {"FM-Verhältnisdetektor", "UKW-Ratiodetektor"},
    {"UKW-Fernsehtuner", "VHF-Fernsehtuner"},
    {"UKW-Fernsehtunern", "VHF-Fernsehtunern"},
    {"TV", "Fernsehen"},
    {"Betriebswerte (je System)", "Betriebswerte je System"},
    {"Grenzdaten", "Grenzwerte"},
    {"Eintakt A-Betrieb", "Eintakt-A-Betrieb"},
    {"Stützpunkte", "Lötstützpunkte"},
    {"kOhm", "kΩ"},
    {"MOhm", "MΩ"},
    {"Design-Max.", "Auslegungsgrenzwerte"},
    {"Line-Verstärker", "Leitungsverstärker"},
    {"Line-Verstärkern", "Leitungsverstärkern"},
};

// The words that begin the list of a record's direct equivalents.
constexpr std::string_view kGermanEquivalents[] = {"Vergleichstypen:", "Vergleichstyp:"};

struct HouseStyle {
  std::string_view language;
  const Retired* retiredBegin;
  const Retired* retiredEnd;
  const std::string_view* equivalentsBegin;
  const std::string_view* equivalentsEnd;
};

constexpr HouseStyle kStyles[] = {
    {"de", std::begin(kGermanRetired), std::end(kGermanRetired), std::begin(kGermanEquivalents),
     std::end(kGermanEquivalents)},
};

const HouseStyle* StyleOf(std::string_view language) {
  for (const HouseStyle& style : kStyles) {
    if (style.language == language) return &style;
  }
  return nullptr;
}

// The retired spellings in code page 437, the form the checker reads the lines in.
struct RetiredText {
  std::string spelling;
  const Retired* entry;
};

const std::vector<RetiredText>& RetiredTexts(const HouseStyle& style) {
  static std::map<std::string_view, std::vector<RetiredText>> converted;
  std::vector<RetiredText>& texts = converted[style.language];
  if (texts.empty()) {
    for (const Retired* r = style.retiredBegin; r != style.retiredEnd; ++r) {
      std::vector<ConversionProblem> problems;
      texts.push_back({Utf8ToCp437(r->spelling, problems), r});
    }
  }
  return texts;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Letters and digits of code page 437: ASCII, the accented letters 128-165 and ß (225).
bool IsWordCharacter(char c) {
  const auto b = static_cast<unsigned char>(c);
  return IsDigit(c) || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= 128 && b <= 165) ||
         b == 225;
}

// Whether pattern ("#" any digit) stands at text[at] as a word of its own.
bool MatchesAt(std::string_view text, std::size_t at, std::string_view pattern) {
  if (at + pattern.size() > text.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = text[at + i];
    if (pattern[i] == '#' ? !IsDigit(c) : c != pattern[i]) return false;
  }
  const bool startsWord =
      at == 0 || !IsWordCharacter(text[at - 1]) || !IsWordCharacter(pattern.front());
  const std::size_t end = at + pattern.size();
  const bool endsWord =
      end == text.size() || !IsWordCharacter(text[end]) || !IsWordCharacter(pattern.back());
  return startsWord && endsWord;
}

// The names of a record's direct equivalents: the items of the list after one of the words,
// up to the full stop that ends it, each item's first word ("ECC83" of "ECC83 (Sonderqualität)").
std::vector<std::string> EquivalentNames(const HouseStyle& style, const RecordContent& record) {
  std::string text;
  for (const BlockText& line : record.description) {
    if (!text.empty()) text += ' ';
    text += line.text;
  }
  std::size_t start = std::string::npos;
  for (const std::string_view* word = style.equivalentsBegin; word != style.equivalentsEnd;
       ++word) {
    const std::size_t at = text.find(*word);
    if (at != std::string::npos && (at == 0 || !IsWordCharacter(text[at - 1]))) {
      start = at + word->size();
      break;
    }
  }
  std::vector<std::string> names;
  if (start == std::string::npos) return names;
  std::size_t end = start;
  int depth = 0;
  while (end < text.size()) {
    const char c = text[end];
    if (c == '(') ++depth;
    if (c == ')' && depth > 0) --depth;
    if (c == '.' && depth == 0 && (end + 1 == text.size() || text[end + 1] == ' ')) break;
    ++end;
  }
  // The items are separated by commas and "und", outside brackets.
  const std::string list = text.substr(start, end - start);
  std::vector<std::string> items(1);
  depth = 0;
  for (std::size_t at = 0; at < list.size(); ++at) {
    const char c = list[at];
    if (c == '(') ++depth;
    if (c == ')' && depth > 0) --depth;
    if (depth == 0 && c == ',') {
      items.emplace_back();
    } else if (depth == 0 && list.compare(at, 5, " und ") == 0) {
      items.emplace_back();
      at += 4;
    } else {
      items.back() += c;
    }
  }
  for (const std::string& item : items) {
    const std::size_t first = item.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    const std::size_t last = item.find_first_of(" (", first);
    names.push_back(item.substr(first, last == std::string::npos ? last : last - first));
  }
  return names;
}

}  // namespace

void CheckRetiredSpellings(std::string_view language, std::size_t n, std::string_view text,
                           std::vector<Finding>& findings) {
  const HouseStyle* style = StyleOf(language);
  if (style == nullptr) return;
  for (const RetiredText& retired : RetiredTexts(*style)) {
    for (std::size_t at = 0; at < text.size(); ++at) {
      if (!MatchesAt(text, at, retired.spelling)) continue;
      const std::string_view found = text.substr(at, retired.spelling.size());
      // The advice takes the digits the line has where the spelling has "#", in their order.
      std::vector<ConversionProblem> problems;
      std::string instead = Utf8ToCp437(retired.entry->instead, problems);
      std::size_t digit = 0;
      for (char& c : instead) {
        if (c != '#') continue;
        while (digit < found.size() && retired.spelling[digit] != '#') ++digit;
        c = found[digit++];
      }
      findings.push_back({n, Severity::kWarning,
                          "retired spelling " + QuotedText(found) + ": the house style writes " +
                              QuotedText(instead)});
      break;
    }
  }
}

void CheckEquivalentFunctions(std::string_view language, const std::vector<RecordContent>& records,
                              std::vector<Finding>& findings) {
  const HouseStyle* style = StyleOf(language);
  if (style == nullptr) return;
  // The first record of each name, and the names each record gives as its equivalents.
  std::map<std::string, std::size_t> byName;
  for (std::size_t i = 0; i < records.size(); ++i) byName.emplace(records[i].name, i);
  std::vector<std::vector<std::string>> equivalents;
  equivalents.reserve(records.size());
  for (const RecordContent& record : records)
    equivalents.push_back(EquivalentNames(*style, record));

  for (std::size_t i = 0; i < records.size(); ++i) {
    const RecordContent& record = records[i];
    if (record.name.empty() || byName.at(record.name) != i) continue;
    for (const std::string& name : equivalents[i]) {
      const auto other = byName.find(name);
      if (other == byName.end() || other->second >= i) continue;  // reported at the later one
      const RecordContent& twin = records[other->second];
      if (IsDigit(record.name.front()) == IsDigit(twin.name.front())) continue;
      const std::vector<std::string>& back = equivalents[other->second];
      if (std::find(back.begin(), back.end(), record.name) == back.end()) continue;
      if (record.function == twin.function) continue;
      findings.push_back(
          {record.functionLine != 0 ? record.functionLine : record.line, Severity::kWarning,
           "the function text " + QuotedText(record.function) + " differs from " +
               QuotedText(twin.function) + " of its equivalent " + QuotedText(twin.name) +
               " (line " + std::to_string(twin.functionLine != 0 ? twin.functionLine : twin.line) +
               "): the two names of one tube have one function text"});
    }
  }
}

}  // namespace tools
