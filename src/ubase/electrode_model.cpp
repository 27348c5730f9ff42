#include "ubase/electrode_model.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace ubase {
namespace {

// --- words --------------------------------------------------------------------------------

// Code page 437's letters: ASCII and the accented Latin letters 128-165 (ü, ä, ö, é, ...),
// and ß (225).
bool IsLetter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 128 && c <= 165) || c == 225;
}
bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

unsigned char Lower(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c - 'A' + 'a');
  switch (c) {
    case 142:  // Ä
      return 132;
    case 153:  // Ö
      return 148;
    case 154:  // Ü
      return 129;
    case 144:  // É
      return 130;
    default:
      return c;
  }
}

enum class TokenType : std::uint8_t { Word, Number, Plus, Minus, Comma, Open, Close };

struct Token {
  TokenType type;
  std::string_view text;  // lower case
};

// Splits the lower-cased line into words, numbers and signs. A word may hold digits, dots and
// apostrophes after its first letter ("g1", "i.c.", "a''"), and a hyphen between such
// characters ("h-ct", "osz.-anode"). False for any other character, which no pin line needs.
bool Tokenize(std::string_view text, std::vector<Token>& tokens) {
  const auto inWord = [](unsigned char c) {
    return IsLetter(c) || IsDigit(c) || c == '.' || c == '\'';
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == ' ' || c == '\t') {
      ++i;
    } else if (IsLetter(c)) {
      std::size_t end = i + 1;
      while (end < text.size()) {
        const auto d = static_cast<unsigned char>(text[end]);
        if (inWord(d)) {
          ++end;
        } else if (d == '-' && end + 1 < text.size() &&
                   IsLetter(static_cast<unsigned char>(text[end + 1]))) {
          end += 2;
        } else {
          break;
        }
      }
      tokens.push_back({TokenType::Word, text.substr(i, end - i)});
      i = end;
    } else if (IsDigit(c)) {
      std::size_t end = i + 1;
      while (end < text.size() && IsDigit(static_cast<unsigned char>(text[end]))) ++end;
      if (end < text.size() && inWord(static_cast<unsigned char>(text[end]))) return false;
      tokens.push_back({TokenType::Number, text.substr(i, end - i)});
      i = end;
    } else {
      TokenType type;
      switch (c) {
        case '+':
          type = TokenType::Plus;
          break;
        case '-':
          type = TokenType::Minus;
          break;
        case ',':
        case '&':
          type = TokenType::Comma;
          break;
        case '(':
          type = TokenType::Open;
          break;
        case ')':
          type = TokenType::Close;
          break;
        default:
          return false;
      }
      tokens.push_back({type, text.substr(i, 1)});
      ++i;
    }
  }
  return true;
}

// German compounds name the system first ("Triodengitter", "Diodenanode"): such a word is read
// as the two words it is made of, when the rest is a word of its own.
constexpr std::string_view kCompoundPrefixes[] = {"trioden", "pentoden", "heptoden", "dioden"};

// --- vocabulary ---------------------------------------------------------------------------

// A phrase that names an electrode. number 0: the phrase leaves the number to a following
// numeral; plural: "grids 2+4".
struct ElectrodePhrase {
  std::string_view words;
  ElectrodeKind kind;
  std::uint8_t number = 0;
  bool plural = false;
};

constexpr ElectrodePhrase kElectrodePhrases[] = {
    // anode
    {"anode", ElectrodeKind::Anode},
    {"plate", ElectrodeKind::Anode},
    {"a", ElectrodeKind::Anode},
    // grids
    {"grid", ElectrodeKind::Grid},
    {"g", ElectrodeKind::Grid},
    {"gitter", ElectrodeKind::Grid},
    {"grids", ElectrodeKind::Grid, 0, true},
    {"control grid", ElectrodeKind::Grid, 1},
    {"steuergitter", ElectrodeKind::Grid, 1},
    {"screen grid", ElectrodeKind::Grid, 2},
    {"screen", ElectrodeKind::Grid, 2},
    {"schirmgitter", ElectrodeKind::Grid, 2},
    {"suppressor grid", ElectrodeKind::Grid, 3},
    {"suppressor", ElectrodeKind::Grid, 3},
    {"bremsgitter", ElectrodeKind::Grid, 3},
    // Beam plates do the suppressor's work and are counted as g3.
    {"beam plates", ElectrodeKind::Grid, 3},
    {"beam plate", ElectrodeKind::Grid, 3},
    {"beam-forming plates", ElectrodeKind::Grid, 3},
    {"beam forming plates", ElectrodeKind::Grid, 3},
    {"bp", ElectrodeKind::Grid, 3},
    {"strahlplatten", ElectrodeKind::Grid, 3},
    {"strahlbleche", ElectrodeKind::Grid, 3},
    // cathode
    {"cathode", ElectrodeKind::Cathode},
    {"kathode", ElectrodeKind::Cathode},
    {"k", ElectrodeKind::Cathode},
    // heater
    {"heater", ElectrodeKind::Heater},
    {"filament", ElectrodeKind::Heater},
    {"heizfaden", ElectrodeKind::Heater},
    {"heizung", ElectrodeKind::Heater},
    {"h", ElectrodeKind::Heater},
    {"f", ElectrodeKind::Heater},
    {"h-ct", ElectrodeKind::HeaterCentreTap},
    {"hct", ElectrodeKind::HeaterCentreTap},
    {"h.ct.", ElectrodeKind::HeaterCentreTap},
    {"f-ct", ElectrodeKind::HeaterCentreTap},
    {"heizfadenmitte", ElectrodeKind::HeaterCentreTap},
    {"heizfadenanzapfung", ElectrodeKind::HeaterTap},
    {"heater centre tap", ElectrodeKind::HeaterCentreTap},
    {"heater center tap", ElectrodeKind::HeaterCentreTap},
    {"fm", ElectrodeKind::HeaterCentreTap},
    // diodes
    {"diode anode", ElectrodeKind::DiodeAnode},
    {"dioden anode", ElectrodeKind::DiodeAnode},
    {"diode plate", ElectrodeKind::DiodeAnode},
    {"d", ElectrodeKind::DiodeAnode},
    {"diode cathode", ElectrodeKind::DiodeCathode},
    {"dioden kathode", ElectrodeKind::DiodeCathode},
    {"kd", ElectrodeKind::DiodeCathode},
    // shields
    {"internal screen", ElectrodeKind::Shield},
    {"int. screen", ElectrodeKind::Shield},
    {"internal shield", ElectrodeKind::Shield},
    {"shield", ElectrodeKind::Shield},
    {"metal shell", ElectrodeKind::Shield},
    {"base sleeve", ElectrodeKind::Shield},
    {"shell", ElectrodeKind::Shield},
    {"s", ElectrodeKind::Shield},
    {"abschirmung", ElectrodeKind::Shield},
    {"innere abschirmung", ElectrodeKind::Shield},
    {"metallh\x81lle", ElectrodeKind::Shield},
    // tuning indicator
    {"target", ElectrodeKind::Target},
    {"leuchtschirm", ElectrodeKind::Target},
    // no electrode
    {"i.c.", ElectrodeKind::InternalConnection},
    {"ic", ElectrodeKind::InternalConnection},
    {"internal connection", ElectrodeKind::InternalConnection},
    {"internal conn.", ElectrodeKind::InternalConnection},
    {"internally connected", ElectrodeKind::InternalConnection},
    {"intern verbunden", ElectrodeKind::InternalConnection},
    {"i.v.", ElectrodeKind::InternalConnection},
    {"n.c.", ElectrodeKind::NoConnection},
    {"nc", ElectrodeKind::NoConnection},
    {"no connection", ElectrodeKind::NoConnection},
    {"not connected", ElectrodeKind::NoConnection},
    {"no pin", ElectrodeKind::NoConnection},
    {"kein stift", ElectrodeKind::NoConnection},
    {"nicht belegt", ElectrodeKind::NoConnection},
    {"nicht verbunden", ElectrodeKind::NoConnection},
    {"unbelegt", ElectrodeKind::NoConnection},
    {"frei", ElectrodeKind::NoConnection},
};

// Words after a heater that make it the centre tap.
constexpr std::string_view kCentreTapPhrases[] = {
    "c.t.",       "ct",         "centre tap", "center tap",
    "centre-tap", "center-tap", "mitte",      "mittelanzapfung"};
// Words after a heater that make it a tap somewhere else, which is no centre tap.
constexpr std::string_view kTapPhrases[] = {"tap", "anzapfung"};

// Words that join two electrodes of one pin, besides "+" and ",".
constexpr std::string_view kJoinWords[] = {"and", "und"};

struct SystemWord {
  std::string_view word;
  TubeSystem system;
};

// System names before an electrode ("triode grid").
constexpr SystemWord kSystemPrefixes[] = {
    {"triode", TubeSystem::Triode},   {"trioden", TubeSystem::Triode},
    {"pentode", TubeSystem::Pentode}, {"pentoden", TubeSystem::Pentode},
    {"heptode", TubeSystem::Heptode}, {"heptoden", TubeSystem::Heptode},
};

// System names in brackets ("cathode (triode)", "(t, d1, d3)").
constexpr SystemWord kSystemNotes[] = {
    {"triode", TubeSystem::Triode},   {"t", TubeSystem::Triode},
    {"pentode", TubeSystem::Pentode}, {"p", TubeSystem::Pentode},
    {"heptode", TubeSystem::Heptode},
};

// What an electrode does, in brackets: it adds nothing to the code, but it must fit the
// electrode, or the line contradicts itself.
enum class RoleFits : std::uint8_t {
  AnyGrid,        // signal, oscillator
  ScreenGrid,     // a grid from g2 on, or the target
  Suppressor,     // g3 or a later grid
  ControlGrid,    // g1
  GridOrAnode,    // oscillator anode: g2 of a pentagrid, or an anode
  AnodeOrTarget,  // screen anode
  Cathode,        // common cathode
};

struct RolePhrase {
  std::string_view words;
  RoleFits fits;
};

constexpr RolePhrase kRolePhrases[] = {
    {"screen", RoleFits::ScreenGrid},
    {"screen grid", RoleFits::ScreenGrid},
    {"schirmgitter", RoleFits::ScreenGrid},
    {"schirmg.", RoleFits::ScreenGrid},
    {"suppressor", RoleFits::Suppressor},
    {"suppressor grid", RoleFits::Suppressor},
    {"bremsgitter", RoleFits::Suppressor},
    {"control", RoleFits::ControlGrid},
    {"control grid", RoleFits::ControlGrid},
    {"steuergitter", RoleFits::ControlGrid},
    {"signal", RoleFits::AnyGrid},
    {"signal grid", RoleFits::AnyGrid},
    {"oscillator", RoleFits::AnyGrid},
    {"oscillator grid", RoleFits::AnyGrid},
    {"osc.", RoleFits::AnyGrid},
    {"oszillator", RoleFits::AnyGrid},
    {"osz.", RoleFits::AnyGrid},
    {"osc. anode", RoleFits::GridOrAnode},
    {"oscillator anode", RoleFits::GridOrAnode},
    {"osz.-anode", RoleFits::GridOrAnode},
    {"osz. anode", RoleFits::GridOrAnode},
    {"screen anode", RoleFits::AnodeOrTarget},
    {"anode", RoleFits::AnodeOrTarget},
    {"common", RoleFits::Cathode},
    {"gemeinsam", RoleFits::Cathode},
};

// A short code such as "g2", "a'", "k''", "d1": letters, a number, system markers.
struct CodeWord {
  ElectrodeKind kind;
  std::uint8_t number = 0;
  TubeSystem system = TubeSystem::None;
};

std::optional<CodeWord> ReadCodeWord(std::string_view word) {
  struct Letters {
    std::string_view letters;
    ElectrodeKind kind;
  };
  static constexpr Letters kLetters[] = {
      {"kd", ElectrodeKind::DiodeCathode}, {"a", ElectrodeKind::Anode},
      {"g", ElectrodeKind::Grid},          {"k", ElectrodeKind::Cathode},
      {"d", ElectrodeKind::DiodeAnode},
  };
  for (const Letters& l : kLetters) {
    if (word.substr(0, l.letters.size()) != l.letters) continue;
    std::string_view rest = word.substr(l.letters.size());
    CodeWord code{l.kind};
    if (!rest.empty() && IsDigit(static_cast<unsigned char>(rest[0]))) {
      if (rest[0] == '0') return std::nullopt;
      code.number = static_cast<std::uint8_t>(rest[0] - '0');
      rest.remove_prefix(1);
    }
    if (rest == "'") {
      code.system = TubeSystem::First;
    } else if (rest == "''") {
      code.system = TubeSystem::Second;
    } else if (!rest.empty()) {
      continue;
    }
    if (code.number == 0 && code.system == TubeSystem::None) continue;  // a bare letter
    return code;
  }
  return std::nullopt;
}

// --- the parser ---------------------------------------------------------------------------

class PinLineParser {
 public:
  explicit PinLineParser(std::vector<Token>& tokens) : tokens_(tokens) {}

  bool Parse(PinReading& reading) {
    while (pos_ < tokens_.size()) {
      const std::size_t termStart = count_;
      if (!Term()) return false;
      while (At(TokenType::Open)) {
        const bool atLineEnd = BracketEndsLine();
        if (!Bracket(atLineEnd ? 0 : termStart, termStart)) return false;
      }
      if (pos_ == tokens_.size()) break;
      if (!Joiner()) return false;
      if (pos_ == tokens_.size()) return false;  // a joiner with nothing after it
    }
    if (count_ == 0) return false;
    // ic and nc stand alone: a pin with an electrode on it is connected.
    for (std::size_t i = 0; i < count_; ++i) {
      const ElectrodeKind kind = electrodes_[i].kind;
      if ((kind == ElectrodeKind::InternalConnection || kind == ElectrodeKind::NoConnection) &&
          count_ > 1) {
        return false;
      }
    }
    // The same electrode twice on one pin says something other than it means.
    for (std::size_t i = 0; i < count_; ++i) {
      for (std::size_t j = i + 1; j < count_; ++j) {
        if (Canonical(electrodes_[i]) == Canonical(electrodes_[j])) return false;
      }
    }
    reading.status = PinStatus::Read;
    reading.count = static_cast<std::uint8_t>(count_);
    std::copy(electrodes_.begin(), electrodes_.begin() + static_cast<std::ptrdiff_t>(count_),
              reading.electrodes.begin());
    return true;
  }

 private:
  bool At(TokenType type) const { return pos_ < tokens_.size() && tokens_[pos_].type == type; }
  bool AtEndOrIn(std::size_t at, std::initializer_list<TokenType> types) const {
    if (at >= tokens_.size()) return true;
    return std::find(types.begin(), types.end(), tokens_[at].type) != types.end();
  }

  bool Add(const Electrode& e) {
    if (count_ == electrodes_.size()) return false;
    electrodes_[count_++] = e;
    return true;
  }

  // How many words from pos match the phrase (0: no match).
  std::size_t Match(std::size_t pos, std::string_view phrase) const {
    std::size_t n = 0;
    while (!phrase.empty()) {
      const std::size_t blank = phrase.find(' ');
      const std::string_view word = phrase.substr(0, blank);
      if (pos + n >= tokens_.size() || tokens_[pos + n].type != TokenType::Word ||
          tokens_[pos + n].text != word) {
        return 0;
      }
      ++n;
      phrase = blank == std::string_view::npos ? std::string_view{} : phrase.substr(blank + 1);
    }
    return n;
  }

  template <typename Table, typename Words>
  const auto* Longest(const Table& table, Words words, std::size_t& length) const {
    const std::remove_reference_t<decltype(table[0])>* best = nullptr;
    length = 0;
    for (const auto& entry : table) {
      const std::size_t n = Match(pos_, words(entry));
      if (n > length) {
        length = n;
        best = &entry;
      }
    }
    return best;
  }

  bool NumberToken(std::uint8_t& number) {
    if (!At(TokenType::Number)) return false;
    const std::string_view digits = tokens_[pos_].text;
    if (digits.size() != 1 || digits[0] == '0') return false;
    number = static_cast<std::uint8_t>(digits[0] - '0');
    ++pos_;
    return true;
  }

  // One electrode, or several grids written "grids 2+4".
  bool Term() {
    TubeSystem system = TubeSystem::None;
    if (At(TokenType::Word)) {
      for (const SystemWord& s : kSystemPrefixes) {
        if (tokens_[pos_].text == s.word) {
          system = s.system;
          ++pos_;
          break;
        }
      }
    }
    if (!At(TokenType::Word)) return false;
    Electrode e;
    e.system = system;
    bool plural = false;
    std::size_t length = 0;
    const ElectrodePhrase* phrase = Longest(
        kElectrodePhrases, [](const ElectrodePhrase& p) { return p.words; }, length);
    if (phrase) {
      pos_ += length;
      e.kind = phrase->kind;
      e.number = phrase->number;
      plural = phrase->plural;
    } else if (const std::optional<CodeWord> code = ReadCodeWord(tokens_[pos_].text)) {
      ++pos_;
      e.kind = code->kind;
      e.number = code->number;
      if (code->system != TubeSystem::None) {
        if (e.system != TubeSystem::None) return false;
        e.system = code->system;
      }
    } else {
      return false;
    }

    const bool numbered = e.kind == ElectrodeKind::Anode || e.kind == ElectrodeKind::Grid ||
                          e.kind == ElectrodeKind::Cathode || e.kind == ElectrodeKind::DiodeAnode ||
                          e.kind == ElectrodeKind::DiodeCathode;
    std::uint8_t number = 0;
    if (NumberToken(number)) {
      if (!numbered || e.number != 0) return false;
      e.number = number;
    }
    if (e.kind == ElectrodeKind::Heater) HeaterEnd(e);
    if (e.kind == ElectrodeKind::Grid && e.number == 0) {
      if (plural) return false;  // "grids" needs its numbers
      e.number = 1;              // the grid of a triode is its control grid
    }
    if (!Add(e)) return false;
    if (e.kind == ElectrodeKind::Grid) {
      // "grids 2+4", "Gitter 3+5": further numbers after "+" are further grids.
      bool more = false;
      while (At(TokenType::Plus) && pos_ + 1 < tokens_.size() &&
             tokens_[pos_ + 1].type == TokenType::Number) {
        ++pos_;
        Electrode next = e;
        if (!NumberToken(next.number) || !Add(next)) return false;
        more = true;
      }
      if (plural && !more) return false;
    } else if (plural) {
      return false;
    }
    return true;
  }

  // "filament -", "filament +", "heater c.t.", "Heizfaden Mitte".
  void HeaterEnd(Electrode& e) {
    if (At(TokenType::Minus)) {
      e.side = HeaterSide::Minus;
      ++pos_;
    } else if (At(TokenType::Plus) &&
               AtEndOrIn(pos_ + 1, {TokenType::Plus, TokenType::Comma, TokenType::Open})) {
      // A "+" with no electrode after it is the filament's positive end.
      e.side = HeaterSide::Plus;
      ++pos_;
    }
    if (e.side != HeaterSide::None) return;
    for (std::string_view tap : kCentreTapPhrases) {
      const std::size_t n = Match(pos_, tap);
      if (n > 0) {
        pos_ += n;
        e.kind = ElectrodeKind::HeaterCentreTap;
        return;
      }
    }
    for (std::string_view tap : kTapPhrases) {
      const std::size_t n = Match(pos_, tap);
      if (n > 0) {
        pos_ += n;
        e.kind = ElectrodeKind::HeaterTap;
        return;
      }
    }
  }

  bool Joiner() {
    if (At(TokenType::Plus) || At(TokenType::Comma)) {
      ++pos_;
      return true;
    }
    if (At(TokenType::Word)) {
      for (std::string_view word : kJoinWords) {
        if (tokens_[pos_].text == word) {
          ++pos_;
          return true;
        }
      }
    }
    return false;
  }

  // True when the bracket at pos_ is the last thing on the line.
  bool BracketEndsLine() const {
    std::size_t at = pos_;
    while (at < tokens_.size() && tokens_[at].type != TokenType::Close) ++at;
    return at + 1 >= tokens_.size();
  }

  // A bracket: items separated by commas. A system name applies to the electrodes from
  // scopeStart on (the whole line for a bracket at its end, else the term before it); the other
  // notes belong to the term before the bracket, which starts at termStart.
  bool Bracket(std::size_t scopeStart, std::size_t termStart) {
    ++pos_;  // "("
    const std::size_t termEnd = count_;
    bool any = false;
    for (;;) {
      if (At(TokenType::Close)) {
        ++pos_;
        return any;
      }
      if (pos_ == tokens_.size()) return false;
      if (any) {
        if (!At(TokenType::Comma)) return false;
        ++pos_;
      }
      if (!BracketItem(scopeStart, termStart, termEnd)) return false;
      any = true;
    }
  }

  bool SetSystem(std::size_t from, std::size_t to, TubeSystem system) {
    for (std::size_t i = from; i < to; ++i) {
      Electrode& e = electrodes_[i];
      if (e.kind == ElectrodeKind::InternalConnection || e.kind == ElectrodeKind::NoConnection) {
        return false;
      }
      if (e.system == system) continue;
      if (e.system != TubeSystem::None) return false;
      e.system = system;
    }
    return true;
  }

  bool BracketItem(std::size_t scopeStart, std::size_t termStart, std::size_t termEnd) {
    if (At(TokenType::Plus) || At(TokenType::Minus)) {
      // "filament (+)": the side of the one heater before it.
      const HeaterSide side = At(TokenType::Plus) ? HeaterSide::Plus : HeaterSide::Minus;
      ++pos_;
      if (termEnd - termStart != 1) return false;
      Electrode& e = electrodes_[termStart];
      if (e.kind != ElectrodeKind::Heater || e.side != HeaterSide::None) return false;
      e.side = side;
      return true;
    }
    if (!At(TokenType::Word)) return false;
    const std::string_view word = tokens_[pos_].text;

    std::size_t length = 0;
    const RolePhrase* role = Longest(
        kRolePhrases, [](const RolePhrase& r) { return r.words; }, length);
    if (role) {
      pos_ += length;
      return RoleFitsTerm(role->fits, termStart, termEnd);
    }
    for (const SystemWord& s : kSystemNotes) {
      if (word == s.word) {
        ++pos_;
        return SetSystem(scopeStart, termEnd, s.system);
      }
    }
    const std::optional<CodeWord> code = ReadCodeWord(word);
    if (!code) return false;
    ++pos_;
    if (code->kind == ElectrodeKind::DiodeAnode && code->system == TubeSystem::None) {
      // "cathode (t, d1, d3)": the cathode also serves these diodes.
      if (termEnd - termStart != 1 || electrodes_[termStart].kind != ElectrodeKind::Cathode) {
        return false;
      }
      Electrode diode;
      diode.kind = ElectrodeKind::DiodeCathode;
      diode.number = code->number;
      return Add(diode);
    }
    // "anode (a')": the code of the electrode before it, which gives its system marker.
    if (termEnd - termStart != 1) return false;
    Electrode& e = electrodes_[termStart];
    if (e.kind != code->kind) return false;
    if (code->number != 0 && e.number != code->number) return false;
    if (code->system != TubeSystem::None) {
      if (e.system != TubeSystem::None && e.system != code->system) return false;
      e.system = code->system;
    }
    return true;
  }

  bool RoleFitsTerm(RoleFits fits, std::size_t from, std::size_t to) const {
    if (from == to) return false;
    for (std::size_t i = from; i < to; ++i) {
      const Electrode& e = electrodes_[i];
      const bool grid = e.kind == ElectrodeKind::Grid;
      bool ok = false;
      switch (fits) {
        case RoleFits::AnyGrid:
          ok = grid;
          break;
        case RoleFits::ScreenGrid:
          ok = (grid && e.number >= 2) || e.kind == ElectrodeKind::Target;
          break;
        case RoleFits::Suppressor:
          ok = grid && e.number >= 3;
          break;
        case RoleFits::ControlGrid:
          ok = grid && e.number == 1;
          break;
        case RoleFits::GridOrAnode:
          ok = (grid && e.number >= 2) || e.kind == ElectrodeKind::Anode;
          break;
        case RoleFits::AnodeOrTarget:
          ok = e.kind == ElectrodeKind::Anode || e.kind == ElectrodeKind::Target;
          break;
        case RoleFits::Cathode:
          ok = e.kind == ElectrodeKind::Cathode;
          break;
      }
      if (!ok) return false;
    }
    return true;
  }

  std::vector<Token>& tokens_;
  std::size_t pos_ = 0;
  std::array<Electrode, PinReading::kMaxElectrodes> electrodes_{};
  std::size_t count_ = 0;
};

// Splits the German compounds into their two words, in the token list.
void SplitCompounds(std::vector<Token>& tokens) {
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].type != TokenType::Word) continue;
    for (std::string_view prefix : kCompoundPrefixes) {
      const std::string_view word = tokens[i].text;
      if (word.size() <= prefix.size() || word.substr(0, prefix.size()) != prefix) continue;
      const std::string_view rest = word.substr(prefix.size());
      const bool known = std::any_of(std::begin(kElectrodePhrases), std::end(kElectrodePhrases),
                                     [&](const ElectrodePhrase& p) { return p.words == rest; });
      if (!known) continue;
      tokens[i].text = word.substr(0, prefix.size());
      tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                    Token{TokenType::Word, rest});
      break;
    }
  }
}

// The words that begin a top-cap line, in lower case, each with its colon.
constexpr std::string_view kTopCapWords[] = {"top cap:", "kappe:"};

// The length of the cap words and the blanks before them at the start of the lower-cased line;
// 0 for a line that is no cap line.
std::size_t CapWordsLength(std::string_view lower) {
  const std::size_t first = lower.find_first_not_of(" \t");
  if (first == std::string_view::npos) return 0;
  for (std::string_view words : kTopCapWords) {
    if (lower.substr(first, words.size()) == words) return first + words.size();
  }
  return 0;
}

std::string Lowered(std::string_view line) {
  std::string lower(line);
  for (char& c : lower) c = static_cast<char>(Lower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

bool IsTopCapLine(std::string_view line) {
  return CapWordsLength(Lowered(line)) != 0;
}

Electrode Canonical(const Electrode& electrode) {
  Electrode e = electrode;
  const bool systemNumbered = e.kind == ElectrodeKind::Anode || e.kind == ElectrodeKind::Cathode ||
                              e.kind == ElectrodeKind::DiodeAnode ||
                              e.kind == ElectrodeKind::DiodeCathode;
  if (systemNumbered && e.system == TubeSystem::None && (e.number == 1 || e.number == 2)) {
    e.system = e.number == 1 ? TubeSystem::First : TubeSystem::Second;
    e.number = 0;
  }
  return e;
}

bool PinReading::operator==(const PinReading& other) const {
  if (status != other.status || count != other.count || cap != other.cap) return false;
  // A pin never names one electrode twice (the parser refuses that), so two pins with the
  // same count are equal when each electrode of one is found on the other.
  const auto theirsEnd = other.electrodes.begin() + other.count;
  return std::all_of(electrodes.begin(), electrodes.begin() + count, [&](const Electrode& e) {
    const Electrode mine = Canonical(e);
    return std::any_of(other.electrodes.begin(), theirsEnd,
                       [&](const Electrode& theirs) { return Canonical(theirs) == mine; });
  });
}

bool PinReading::Unconnected() const {
  return status == PinStatus::Read && count == 1 &&
         (electrodes[0].kind == ElectrodeKind::InternalConnection ||
          electrodes[0].kind == ElectrodeKind::NoConnection);
}

bool PinReading::Has(ElectrodeKind kind) const {
  return std::any_of(electrodes.begin(), electrodes.begin() + count,
                     [kind](const Electrode& e) { return e.kind == kind; });
}

PinReading ReadPinLine(std::string_view line) {
  PinReading reading;
  const std::string lower = Lowered(line);
  std::string_view text = lower;
  const std::size_t capWords = CapWordsLength(text);
  const bool cap = capWords != 0;
  text.remove_prefix(capWords);
  const auto unknown = [cap] {
    PinReading r;
    r.status = PinStatus::Unknown;
    r.cap = cap;
    return r;
  };
  std::vector<Token> tokens;
  if (!Tokenize(text, tokens)) return unknown();
  if (tokens.empty()) return cap ? unknown() : reading;  // an empty line; a cap with no electrode
  SplitCompounds(tokens);
  PinLineParser parser(tokens);
  if (!parser.Parse(reading)) return unknown();
  if (cap && reading.Unconnected()) return unknown();
  reading.cap = cap;
  return reading;
}

std::string ElectrodeCode(const Electrode& e) {
  std::string code;
  switch (e.kind) {
    case ElectrodeKind::Anode:
      code = "a";
      break;
    case ElectrodeKind::Grid:
      code = "g";
      break;
    case ElectrodeKind::Cathode:
      code = "k";
      break;
    case ElectrodeKind::Heater:
      code = "h";
      break;
    case ElectrodeKind::HeaterCentreTap:
      code = "h-ct";
      break;
    case ElectrodeKind::HeaterTap:
      code = "h-tap";
      break;
    case ElectrodeKind::DiodeAnode:
      code = "d";
      break;
    case ElectrodeKind::DiodeCathode:
      code = "kd";
      break;
    case ElectrodeKind::Shield:
      code = "s";
      break;
    case ElectrodeKind::Target:
      code = "t";
      break;
    case ElectrodeKind::InternalConnection:
      return "ic";
    case ElectrodeKind::NoConnection:
      return "nc";
  }
  if (e.number != 0) code += static_cast<char>('0' + e.number);
  if (e.side == HeaterSide::Plus) code += '+';
  if (e.side == HeaterSide::Minus) code += '-';
  switch (e.system) {
    case TubeSystem::None:
      break;
    case TubeSystem::First:
      code += "'";
      break;
    case TubeSystem::Second:
      code += "''";
      break;
    case TubeSystem::Triode:
      code += 'T';
      break;
    case TubeSystem::Pentode:
      code += 'P';
      break;
    case TubeSystem::Heptode:
      code += 'H';
      break;
  }
  return code;
}

std::string PinCode(const PinReading& pin) {
  if (pin.status == PinStatus::Unknown) return "?";
  std::string code;
  for (std::size_t i = 0; i < pin.count; ++i) {
    if (i > 0) code += ',';
    code += ElectrodeCode(pin.electrodes[i]);
  }
  return code;
}

}  // namespace ubase
