#include "catalog_check/catalog_checker.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

#include "catalog_check/advice_check.h"
#include "catalog_check/house_style.h"
#include "platform/files.h"
#include "text/text_line.h"
#include "support/cp437_text.h"
#include "ubase/base_geometry.h"
#include "ubase/electrode_model.h"
#include "ucatalog/catalog_records.h"

namespace tools {
namespace {

using text::CutComment;
using text::IsBlank;
using text::RemoveBlanks;
using text::StripComment;
using text::TrimLeft;

// The program's own fixed capacities and field lengths.
constexpr std::size_t kMaxTypes = ucatalog::kTypeSlots;
constexpr std::size_t kMaxCategories = ucatalog::kCategorySlots;
constexpr std::size_t kTypeNameChars = ucatalog::kTypeNameLength;
constexpr std::size_t kCategoryChars = ucatalog::kCategoryNameLength;
constexpr std::size_t kCatalogDescriptionChars = ucatalog::kCatalogDescriptionLength;
constexpr std::size_t kFunctionChars = ucatalog::kFunctionTextLength;
constexpr std::size_t kFunctionShownChars = 57;  // the function field of the data page
constexpr std::size_t kBaseChars = ucatalog::kBaseTypeLength;

enum class State {
  kHeader,         // outside any record and block
  kCategories,     // after CTGR
  kRecordHead,     // after CPNM, before CPPN
  kPins,           // after CPPN
  kBetweenBlocks,  // after the pin-out block, before CPLD
  kDescription,    // after CPLD
  kAfterRecord,    // after the description block
};

struct BlockKind {
  const char* name;  // "pin-out block"
  const char* item;  // "pin"
  std::size_t maxLines;
  std::size_t maxChars;
  State after;
};

constexpr BlockKind kPinBlock{"pin-out block", "pin", ucatalog::kPinSlots, ucatalog::kPinLineLength,
                              State::kBetweenBlocks};
constexpr BlockKind kDescriptionBlock{"description block", "description line",
                                      ucatalog::kDescriptionSlots, ucatalog::kDescriptionLineLength,
                                      State::kAfterRecord};

struct Record {
  std::size_t line = 0;
  std::string name;  // as the type list holds it
  RecordContent text;
  std::vector<std::size_t> cpctLines;
  int category = -1;  // the value of the first CPCT line; -1: none or not a number
  std::string function;
  std::size_t functionLine = 0;  // the first CPDS line
  std::string base;
  std::size_t baseLine = 0;
  bool seenFunction = false;
  bool functionReported = false;
  bool baseReported = false;
};

struct Category {
  std::size_t line = 0;
  std::string name;
  std::size_t uses = 0;
};

struct CategoryNumber {
  std::size_t line = 0;
  std::string text;
  int value = -1;  // -1: not a number
  bool inRecord = false;
};

// A text as the findings quote it. Control characters are written as \xNN, so that a text
// holding an escape sequence cannot command the terminal that shows the findings.
std::string Quoted(std::string_view cp437) {
  std::string quoted = "\"";
  for (const char c : Cp437ToUtf8(cp437)) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 32 || b == 127) {
      static constexpr char kHex[] = "0123456789abcdef";
      quoted += {'\\', 'x', kHex[b >> 4], kHex[b & 15]};
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

// The first control character of a text (codes 0-31 and 127), if it holds one.
std::optional<unsigned char> FirstControlCharacter(std::string_view text) {
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 32 || b == 127) return b;
  }
  return std::nullopt;
}
std::string Number(std::size_t n) {
  return std::to_string(n);
}

std::string_view Tag(std::string_view stripped) {
  return stripped.size() >= 4 ? stripped.substr(0, 4) : std::string_view{};
}

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// The length of the text up to its last non-blank.
std::size_t VisibleLength(std::string_view text) {
  const std::size_t last = text.find_last_not_of(" \t");
  return last == std::string_view::npos ? 0 : last + 1;
}

// True when cutting the text to limit loses more than blanks.
bool CutLosesText(std::string_view text, std::size_t limit) {
  return VisibleLength(text) > limit;
}

// A line that begins a record, a block or a header entry: inside a block it means that the
// block's END is missing (or that the type-list loader, which knows no blocks, misreads it).
bool IsTagLine(std::string_view stripped) {
  static constexpr std::string_view kTags[] = {"RECS", "DSCR", "CTGR", "CPNM",
                                               "CPCT", "CPDS", "CPPC"};
  const std::string_view tag = Tag(stripped);
  if (std::find(std::begin(kTags), std::end(kTags), tag) != std::end(kTags)) return true;
  const std::string compact = RemoveBlanks(stripped);
  return compact == "CPPN" || compact == "CPLD";
}

class Checker {
 public:
  explicit Checker(const CatalogCheckOptions& options) : options_(options) {}

  CatalogReport Run(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) Line(i + 1, lines[i]);
    EndOfFile();
    Finish();
    report_.records = records_.size();
    report_.categories = categories_.size();
    for (Record& record : records_) {
      RecordContent& text = record.text;
      text.line = record.line;
      text.name = record.name;
      text.function = record.function.substr(0, kFunctionChars);
      text.functionLine = record.functionLine;
      text.category = record.category;
      text.categoryLine = record.cpctLines.empty() ? 0 : record.cpctLines.front();
      text.base = record.base.substr(0, kBaseChars);
      text.baseLine = record.baseLine;
      const auto filled = std::find_if(text.pins.rbegin(), text.pins.rend(),
                                       [](const BlockText& pin) { return !pin.text.empty(); });
      text.pinCount = static_cast<std::size_t>(text.pins.rend() - filled);
      CheckPinsFitTheBase(text);
      report_.texts.push_back(std::move(text));
    }
    CheckEquivalentFunctions(options_.language, report_.texts, report_.findings);
    for (Finding& finding : CheckEquivalentSockets(report_.texts)) {
      report_.findings.push_back(std::move(finding));
    }
    std::stable_sort(report_.findings.begin(), report_.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return std::move(report_);
  }

 private:
  void Error(std::size_t line, std::string text) {
    report_.findings.push_back({line, Severity::kError, std::move(text)});
  }
  void Warning(std::size_t line, std::string text) {
    report_.findings.push_back({line, Severity::kWarning, std::move(text)});
  }

  void Line(std::size_t n, std::string_view raw) {
    const std::string_view stripped = StripComment(raw);
    CheckControlCharacters(n, stripped);
    if (state_ == State::kCategories && CategoryLine(n, raw, stripped)) return;
    if ((state_ == State::kPins || state_ == State::kDescription) && BlockLine(n, raw, stripped)) {
      return;
    }
    TopLevelLine(n, raw, stripped);
  }

  // Control characters in text the program draws: a bell rings the terminal bell at every
  // repaint, a backspace moves the cursor back, the others show as symbols. Tabs are blanks to
  // the readers. One finding a line, for its first such character.
  void CheckControlCharacters(std::size_t n, std::string_view text) {
    const auto control = std::find_if(text.begin(), text.end(), [](char c) {
      const auto b = static_cast<unsigned char>(c);
      return b < 32 && c != '\t';
    });
    if (control == text.end()) return;
    const auto code = static_cast<unsigned char>(*control);
    const std::string what = "control character (code " + Number(code) + ") in the text: ";
    if (code == 7) {
      Warning(n, what + "the program does not show it but rings the terminal bell whenever the " +
                     "text is drawn");
    } else if (code == 8) {
      Warning(n, what + "the program does not show it but moves back over the character before");
    } else {
      Warning(n, what + "the program shows it as a symbol");
    }
  }

  // A "#" that is not at the start of the line cuts the text there.
  void CheckHash(std::size_t n, std::string_view raw, const std::string& what) {
    const std::string_view trimmed = TrimLeft(raw);
    const std::string_view kept = CutComment(trimmed);
    if (kept.empty() || kept.size() == trimmed.size()) return;
    Error(n, "\"#\" in " + what + ": the program cuts the text there and drops " +
                 Quoted(trimmed.substr(kept.size())));
  }

  // --- the category block -----------------------------------------------------------------

  // False when the line is not the block's: the caller reads it as an ordinary line.
  bool CategoryLine(std::size_t n, std::string_view raw, std::string_view stripped) {
    if (stripped == "END" || stripped == "end") {
      state_ = State::kHeader;
      return true;
    }
    const std::string compact = RemoveBlanks(stripped);
    const bool tagLine = IsTagLine(stripped);
    if (categories_.size() == kMaxCategories) {
      // The program ended the block with the 64th name and reads this as an ordinary line.
      if (tagLine || EqualsIgnoringCase(compact, "END")) {
        state_ = State::kHeader;
        return !tagLine;
      }
      if (!categoriesOverflowReported_) {
        Error(n,
              "more than 64 categories: the program ends the category block after the 64th "
              "name and ignores this line and the ones after it");
        categoriesOverflowReported_ = true;
      }
      return true;
    }
    const std::string next = "category " + Number(categories_.size() + 1);
    if (tagLine) {
      Error(n, "the category block has no END: the program reads this line as " + next);
      state_ = State::kHeader;
      return false;
    }
    if (EqualsIgnoringCase(compact, "END")) {
      Error(n, Quoted(stripped) + " does not end the category block (only \"END\" or \"end\" " +
                   "alone do): the program reads it as " + next);
      state_ = State::kHeader;
      return true;
    }
    categories_.push_back({n, std::string(stripped), 0});
    if (stripped.empty()) {
      Error(n, std::string(TrimLeft(raw).empty() ? "empty line" : "comment line") +
                   " in the category block: the program stores it as an empty " + next);
      return true;
    }
    CheckHash(n, raw, next);
    if (CutLosesText(stripped, kCategoryChars)) {
      Error(n, next + " is " + Number(VisibleLength(stripped)) +
                   " characters long; the program keeps 50: " +
                   Quoted(stripped.substr(0, kCategoryChars)));
    }
    return true;
  }

  // --- the pin-out and description blocks -------------------------------------------------

  void StartBlock(const BlockKind& kind, std::size_t n) {
    if (inRecord_) {
      RecordContent& text = records_.back().text;
      (&kind == &kPinBlock ? text.pinBlockLine : text.descriptionBlockLine) = n;
    }
    block_ = &kind;
    blockLine_ = n;
    blockStored_ = 0;
    blockOverflowReported_ = false;
    state_ = &kind == &kPinBlock ? State::kPins : State::kDescription;
  }

  bool BlockLine(std::size_t n, std::string_view raw, std::string_view stripped) {
    const BlockKind& kind = *block_;
    const std::string compact = RemoveBlanks(stripped);
    if (compact == "END") {
      state_ = kind.after;
      return true;
    }
    const bool tagLine = IsTagLine(stripped);
    if (blockStored_ == kind.maxLines) {
      // The block is full; the program reads nothing more into it.
      if (tagLine) {
        state_ = kind.after;
        return false;
      }
      if (!blockOverflowReported_) {
        Error(n, std::string("the ") + kind.name + " has more than " + Number(kind.maxLines) +
                     " lines: the program reads " + Number(kind.maxLines) +
                     " and skips this line and the rest of the block");
        blockOverflowReported_ = true;
      }
      return true;
    }
    const std::string next = std::string(kind.item) + " " + Number(blockStored_ + 1);
    if (Tag(stripped) == "CPNM") {
      // The program ends every block of a record at the next record's CPNM line.
      Warning(n, std::string("the ") + kind.name +
                     " has no END: the program ends it here, where the next record begins");
      state_ = kind.after;
      return false;
    }
    if (tagLine) {
      Error(n, std::string("the ") + kind.name + " has no END: the program reads this line as " +
                   next);
      state_ = kind.after;
      return false;
    }
    if (EqualsIgnoringCase(compact, "END")) {
      Error(n, Quoted(stripped) + " does not end the " + kind.name +
                   " (only \"END\" does): the program reads it as " + next);
      state_ = kind.after;
      return true;
    }
    ++blockStored_;
    if (inRecord_) {
      RecordContent& text = records_.back().text;
      (&kind == &kPinBlock ? text.pins : text.description)
          .push_back({n, std::string(stripped.substr(0, kind.maxChars))});
    }
    if (stripped.empty() && !TrimLeft(raw).empty()) {
      Warning(n, std::string("comment line in the ") + kind.name +
                     ": the program shows it as an empty " + next);
      return true;
    }
    // The record loader reads every line without its leading blanks, so an indented table
    // shows flush left.
    if (&kind == &kDescriptionBlock && !stripped.empty() && IsBlank(raw.front())) {
      Warning(n, next + " begins with blanks: the program removes them and shows the line " +
                     "flush left");
    }
    CheckHash(n, raw, next);
    if (CutLosesText(stripped, kind.maxChars)) {
      Error(n, next + " is " + Number(VisibleLength(stripped)) + " characters long; the program " +
                   "keeps " + Number(kind.maxChars) + ": " +
                   Quoted(stripped.substr(0, kind.maxChars)));
    }
    if (&kind == &kPinBlock) CheckElectrodes(n, stripped.substr(0, kind.maxChars), next);
    if (inRecord_) {
      CheckRetiredSpellings(options_.language, n, stripped.substr(0, kind.maxChars),
                            report_.findings);
    }
    return true;
  }

  // The base diagram and the socket match read the pin line as the record holds it.
  void CheckElectrodes(std::size_t n, std::string_view pinLine, const std::string& what) {
    if (ubase::ReadPinLine(pinLine).status != ubase::PinStatus::Unknown) return;
    Error(n, what + ": the electrodes of " + Quoted(pinLine) +
                 " cannot be read; the base diagram shows \"?\" and no other type matches it");
  }

  // --- lines outside the blocks -------------------------------------------------------------

  void TopLevelLine(std::size_t n, std::string_view raw, std::string_view stripped) {
    const std::string_view tag = Tag(stripped);
    if (tag == "RECS") return Recs(n, raw, stripped);
    if (tag == "DSCR") return Dscr(n, stripped);
    if (tag == "CTGR") return Ctgr(n);
    if (tag == "CPNM") return Cpnm(n, stripped);
    if (tag == "CPCT") return Cpct(n, stripped);
    const std::string compact = RemoveBlanks(stripped);
    if (state_ == State::kRecordHead) {
      if (tag == "CPDS" || tag == "CPPC") return RecordText(n, raw, stripped, tag == "CPDS");
      if (tag == "CPPN") {
        if (compact != "CPPN") {
          Error(n, "CPPN must stand alone: the program does not begin the pin-out block here");
        }
        return StartBlock(kPinBlock, n);
      }
      if (compact == "CPLD") {
        Error(n,
              "CPLD before CPPN: the program looks for the CPPN line first and reads past "
              "this description");
        return StartBlock(kDescriptionBlock, n);
      }
    }
    if (state_ == State::kBetweenBlocks && tag == "CPLD") {
      if (compact != "CPLD") {
        Error(n, "CPLD must stand alone: the program does not begin the description block here");
      }
      return StartBlock(kDescriptionBlock, n);
    }
    if (stripped.empty()) return;
    if (tag == "CPDS" || tag == "CPPC") {
      Warning(n, std::string(tag) + " after the pin-out block: the program reads " +
                     std::string(tag) + " only between CPNM and CPPN and ignores this line");
    } else {
      Warning(n, "the program ignores this line: " + Quoted(stripped));
    }
  }

  void Recs(std::size_t n, std::string_view raw, std::string_view stripped) {
    if (recsLine_ != 0) {
      Warning(n, "second RECS line: the program takes this count and forgets the one of line " +
                     Number(recsLine_));
    }
    recsLine_ = n;
    const std::string_view value = stripped.substr(4);
    const std::string_view number = TrimLeft(value);
    recsIsNumber_ = AllDigits(number);
    if (recsIsNumber_) {
      recsValue_ = number.size() > 9 ? kMaxTypes * 1000 : std::stoul(std::string(number));
      return;
    }
    if (AllDigits(number.substr(0, VisibleLength(number)))) {
      const bool comment = CutComment(TrimLeft(raw)).size() < TrimLeft(raw).size();
      Error(n, std::string("the RECS number is followed by ") +
                   (comment ? "a blank before the comment" : "blanks") +
                   ": the program reads the record count as 0");
    } else {
      Error(n, "the RECS value " + Quoted(number) +
                   " is not a number: the program reads the record count as 0");
    }
  }

  void Dscr(std::size_t n, std::string_view stripped) {
    catalogDescription_ += stripped.substr(4);
    if (!descriptionReported_ && CutLosesText(catalogDescription_, kCatalogDescriptionChars)) {
      Warning(n, "the catalog description is " + Number(VisibleLength(catalogDescription_)) +
                     " characters long (the blank after DSCR included); the program keeps 32");
      descriptionReported_ = true;
    }
  }

  void Ctgr(std::size_t n) {
    CloseRecord(false);
    if (ctgrLine_ != 0) {
      Error(n,
            "second CTGR line: the program starts the type list and the categories over "
            "here");
    }
    ctgrLine_ = n;
    state_ = State::kCategories;
  }

  void Cpnm(std::size_t n, std::string_view stripped) {
    CloseRecord(false);
    const std::string name = RemoveBlanks(stripped).substr(4);
    if (ctgrLine_ == 0) {
      Error(n,
            "record before the CTGR line: the program's type list begins at the category "
            "block");
    }
    Record record;
    record.line = n;
    record.name = name.substr(0, kTypeNameChars);
    if (name.empty()) {
      Error(n, "CPNM line without a type name");
    } else if (name.size() > kTypeNameChars) {
      Error(n, "type name " + Quoted(name) + " is " + Number(name.size()) +
                   " characters long: the type list keeps " + Quoted(record.name) +
                   ", under which the record cannot be found");
    }
    const std::string_view written = TrimLeft(stripped.substr(4));
    const std::string_view shown = written.substr(0, VisibleLength(written));
    if (shown.find_first_of(" \t") != std::string_view::npos) {
      Warning(n, "type name " + Quoted(shown) +
                     " has blanks inside: the program removes them "
                     "and reads " +
                     Quoted(name));
    }
    // The type search takes only digits, upper-case letters and "-" (typed letters become
    // upper case), so another character makes the name impossible to type.
    const bool typeable = std::all_of(record.name.begin(), record.name.end(), [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    });
    if (!typeable) {
      Warning(n, "type name " + Quoted(record.name) + " cannot be typed in the type search, " +
                     "which takes only A-Z, 0-9 and \"-\": only the category lists lead to it");
    }
    if (records_.size() == kMaxTypes) {
      Error(n,
            "more than 6000 records: the type list holds 6000, so this record and the ones "
            "after it can be neither chosen nor found");
    }
    records_.push_back(std::move(record));
    inRecord_ = true;
    state_ = State::kRecordHead;
  }

  void Cpct(std::size_t n, std::string_view stripped) {
    CategoryNumber number;
    number.line = n;
    number.text = RemoveBlanks(stripped).substr(4);
    if (AllDigits(number.text)) {
      number.value = number.text.size() > 3 ? 999 : std::stoi(number.text);
    }
    number.inRecord = inRecord_;
    if (inRecord_) {
      Record& record = records_.back();
      if (record.cpctLines.empty()) record.category = number.value;
      record.cpctLines.push_back(n);
    }
    categoryNumbers_.push_back(std::move(number));
  }

  void RecordText(std::size_t n, std::string_view raw, std::string_view stripped, bool isFunction) {
    Record& record = records_.back();
    const std::string tag(Tag(stripped));
    const std::string what = isFunction ? "the function text" : "the base type";
    std::string& text = isFunction ? record.function : record.base;
    const bool first = isFunction ? !record.seenFunction : record.baseLine == 0;
    if (!first) {
      Warning(n, "second " + tag + " line: the program appends its text to " + what);
    }
    if (isFunction) {
      if (first) record.functionLine = n;
      record.seenFunction = true;
    } else if (first) {
      record.baseLine = n;
    }
    if (stripped.size() > 4 && !IsBlank(stripped[4])) {
      Warning(n, "the character " + Quoted(stripped.substr(4, 1)) + " after " + tag +
                     " is skipped as the separator");
    }
    const std::string_view added = stripped.size() > 5 ? stripped.substr(5) : std::string_view{};
    if (first && !added.empty() && IsBlank(added.front())) {
      Warning(n, "more than one blank after " + tag + ": " + what + " begins with a blank");
    }
    text += added;
    CheckHash(n, raw, what);
    if (isFunction) CheckRetiredSpellings(options_.language, n, added, report_.findings);
    if (isFunction && !record.functionReported) {
      if (CutLosesText(text, kFunctionChars)) {
        Error(n, "the function text is " + Number(VisibleLength(text)) +
                     " characters long; the program keeps 64: " +
                     Quoted(text.substr(0, kFunctionChars)));
        record.functionReported = true;
      } else if (CutLosesText(text, kFunctionShownChars)) {
        Warning(n, "the function text is " + Number(VisibleLength(text)) +
                       " characters long; the data page shows 57: " +
                       Quoted(text.substr(0, kFunctionShownChars)));
        record.functionReported = true;
      }
    }
    if (!isFunction && !record.baseReported && CutLosesText(text, kBaseChars)) {
      Error(n, "the base type " + Quoted(text) + " is " + Number(VisibleLength(text)) +
                   " characters long; the program keeps 16");
      record.baseReported = true;
    }
  }

  // --- the end of a record and of the file ------------------------------------------------

  // A pin line past the last pin of a known base names a pin that no socket of that base has;
  // only the line right after the last pin may stand there, as the top cap ("top cap: anode",
  // "Kappe: Anode"), which F7, F6 and the web catalog take for the cap. A cap line among the
  // base's pins takes the place of a pin.
  void CheckPinsFitTheBase(const RecordContent& text) {
    const ubase::BaseGeometry* base = ubase::FindBaseGeometry(text.base);
    if (base == nullptr) return;
    const std::size_t capLine = base->pins + 1;
    const std::string where = "record " + Quoted(text.name) + ", base " + Quoted(text.base);
    for (std::size_t pin = 1; pin <= text.pinCount && pin <= base->pins; ++pin) {
      const BlockText& line = text.pins[pin - 1];
      if (!ubase::IsTopCapLine(line.text)) continue;
      Error(line.line, where + ": pin " + Number(pin) +
                           " is written as the top cap, which takes the place of that pin: the "
                           "top cap is pin line " + Number(capLine) +
                           ", after the base's " + Number(base->pins) + " pins");
    }
    if (text.pinCount <= base->pins) return;
    const auto extra = std::find_if(text.pins.begin() + static_cast<std::ptrdiff_t>(base->pins),
                                    text.pins.end(),
                                    [](const BlockText& pin) { return !pin.text.empty(); });
    std::size_t pin = static_cast<std::size_t>(extra - text.pins.begin()) + 1;
    if (pin == capLine && ubase::IsTopCapLine(extra->text)) {
      if (pin == text.pinCount) return;  // the one cap line, and nothing after it
      const auto next = std::find_if(extra + 1, text.pins.end(),
                                     [](const BlockText& p) { return !p.text.empty(); });
      pin = static_cast<std::size_t>(next - text.pins.begin()) + 1;
      Error(next->line, "record " + Quoted(text.name) + " has " + Number(text.pinCount) +
                            " pin lines, but its base " + Quoted(text.base) + " has " +
                            Number(base->pins) + " pins and a top cap: pin line " + Number(pin) +
                            " has no place on the tube");
      return;
    }
    if (ubase::IsTopCapLine(extra->text)) {
      Error(extra->line, where + ": the top cap stands in pin line " + Number(pin) +
                             "; it belongs in line " + Number(capLine) +
                             ", right after the base's " + Number(base->pins) + " pins");
      return;
    }
    Error(extra->line, "record " + Quoted(text.name) + " has " + Number(text.pinCount) +
                           " pins, but its base " + Quoted(text.base) + " has " +
                           Number(base->pins) + ": pin " + Number(pin) +
                           " has no place in the socket (a top cap is written \"top cap: "
                           "anode\" or \"Kappe: Anode\" in line " + Number(capLine) + ")");
  }

  void CloseRecord(bool atEnd) {
    if (!inRecord_) return;
    inRecord_ = false;
    Record& record = records_.back();
    const std::string name = "record " + Quoted(record.name);
    if (state_ == State::kRecordHead) {
      Error(record.line, name +
                             " has no CPPN line: the program finds neither pin-out nor "
                             "description");
    } else if (state_ == State::kBetweenBlocks) {
      Error(record.line, name + " has no CPLD line: the program finds no description");
    } else if (atEnd && state_ == State::kPins && blockStored_ < kPinBlock.maxLines) {
      Error(blockLine_, "the pin-out block has no END, and the record no description");
    } else if (atEnd && state_ == State::kDescription &&
               blockStored_ < kDescriptionBlock.maxLines) {
      Warning(blockLine_, "the description block has no END before the end of the file");
    }
    CheckBase(record);
  }

  void CheckBase(const Record& record) {
    const std::string name = "record " + Quoted(record.name);
    if (record.baseLine == 0) {
      Error(record.line, name + " has no CPPC line: it has no base type");
      return;
    }
    const std::string base = record.base.substr(0, kBaseChars);
    if (VisibleLength(base) == 0) {
      Error(record.baseLine, name + " has an empty base type");
      return;
    }
    if (VisibleLength(base) < base.size() || IsBlank(base.front())) {
      Warning(record.baseLine, "the base type " + Quoted(base) +
                                   " begins or ends with a blank, which is part of its picture "
                                   "name");
    }
    if (const auto control = FirstControlCharacter(BasePictureName(base))) {
      Error(record.baseLine, "the base type " + Quoted(base) + " holds a control character (code " +
                                 Number(*control) +
                                 "): it reaches the picture viewer in the picture's file name");
    }
    if (options_.baseDir.empty()) return;
    const std::string picture = BasePictureName(base);
    auto found = pictures_.find(picture);
    if (found == pictures_.end()) {
      const std::string path = platform::ResolveCase(options_.baseDir + "/" + picture);
      found = pictures_.emplace(picture, platform::RegularFileExists(path)).first;
    }
    if (!found->second) {
      Error(record.baseLine, "no picture of the base " + Quoted(base) + ": the program shows " +
                                 Quoted(picture) + ", which is not in " + options_.baseDir);
    }
  }

  void EndOfFile() {
    if (state_ == State::kCategories && categories_.size() < kMaxCategories) {
      Error(ctgrLine_, "the category block has no END");
    }
    CloseRecord(true);
  }

  void Finish() {
    if (ctgrLine_ == 0) Error(0, "no CTGR line: the file has no category block");
    if (records_.empty()) Error(0, "the file holds no records (CPNM lines)");
    if (recsLine_ == 0) {
      Error(0, "no RECS line: the program has no record count");
    } else if (recsIsNumber_ && recsValue_ != records_.size()) {
      Error(recsLine_, "RECS says " + Number(recsValue_) + ", but the file holds " +
                           Number(records_.size()) + " records");
    }
    CheckPairing();
    CheckCategoryNumbers();
  }

  // The type-list loader pairs the n-th CPCT line with the n-th CPNM line.
  void CheckPairing() {
    for (const Record& record : records_) {
      const std::string name = "record " + Quoted(record.name);
      if (record.cpctLines.empty()) {
        Error(record.line, name + " has no CPCT line");
      } else if (record.cpctLines.size() > 1) {
        std::string lines;
        for (std::size_t line : record.cpctLines)
          lines += (lines.empty() ? "" : ", ") + Number(line);
        Error(record.line, name + " has " + Number(record.cpctLines.size()) +
                               " CPCT lines (lines " + lines + ")");
      }
    }
    for (const CategoryNumber& number : categoryNumbers_) {
      if (!number.inRecord) Error(number.line, "CPCT line outside a record");
    }
    std::size_t shifted = 0;
    std::size_t first = 0;
    for (std::size_t k = 0; k < records_.size(); ++k) {
      const std::vector<std::size_t>& own = records_[k].cpctLines;
      const bool paired =
          k < categoryNumbers_.size() && !own.empty() && categoryNumbers_[k].line == own.front();
      if (paired) continue;
      if (shifted++ == 0) first = k;
    }
    if (shifted > 0) {
      const Record& record = records_[first];
      const std::string gets = first < categoryNumbers_.size()
                                   ? "the category of line " + Number(categoryNumbers_[first].line)
                                   : "no category (the file has only " +
                                         Number(categoryNumbers_.size()) + " CPCT lines)";
      Error(record.line,
            "the pairing of CPNM and CPCT lines shifts here: the type list gives "
            "record " +
                Quoted(record.name) + " " + gets + "; " + Number(shifted) +
                (shifted == 1 ? " record gets" : " records get") + " a wrong category");
    }
    if (records_.size() != categoryNumbers_.size()) {
      Error(0, "the file has " + Number(records_.size()) + " CPNM lines but " +
                   Number(categoryNumbers_.size()) + " CPCT lines");
    }
  }

  void CheckCategoryNumbers() {
    for (const CategoryNumber& number : categoryNumbers_) {
      const std::string noCategory = ": the program puts the record in no category";
      if (number.value < 0) {
        Error(number.line,
              "the category number " + Quoted(number.text) + " is not a number" + noCategory);
      } else if (number.value < 1 || number.value > static_cast<int>(kMaxCategories)) {
        Error(number.line,
              "category number " + number.text + " is out of range (1-64)" + noCategory);
      } else if (static_cast<std::size_t>(number.value) > categories_.size()) {
        Error(number.line, "category number " + number.text +
                               " names no category: the "
                               "category block has " +
                               Number(categories_.size()));
      } else {
        Category& category = categories_[static_cast<std::size_t>(number.value) - 1];
        ++category.uses;
        if (category.name.empty()) {
          Error(number.line, "category number " + number.text + " names an empty category (line " +
                                 Number(category.line) + ")");
        }
      }
    }
    for (std::size_t i = 0; i < categories_.size(); ++i) {
      const Category& category = categories_[i];
      if (category.uses == 0 && !category.name.empty()) {
        Warning(category.line, "category " + Number(i + 1) + " " + Quoted(category.name) +
                                   " has no records: its list is empty");
      }
    }
  }

  const CatalogCheckOptions& options_;
  CatalogReport report_;
  State state_ = State::kHeader;
  const BlockKind* block_ = &kPinBlock;
  std::size_t blockLine_ = 0;
  std::size_t blockStored_ = 0;
  bool blockOverflowReported_ = false;
  std::vector<Record> records_;
  bool inRecord_ = false;
  std::vector<Category> categories_;
  bool categoriesOverflowReported_ = false;
  std::vector<CategoryNumber> categoryNumbers_;
  std::size_t ctgrLine_ = 0;
  std::size_t recsLine_ = 0;
  std::size_t recsValue_ = 0;
  bool recsIsNumber_ = false;
  std::string catalogDescription_;
  bool descriptionReported_ = false;
  std::map<std::string, bool> pictures_;
};

}  // namespace

std::string QuotedText(std::string_view cp437) {
  return Quoted(cp437);
}

std::string BasePictureName(const std::string& baseType) {
  std::string name = baseType.substr(0, 12);
  if (name.size() > 8) name.resize(7);
  return name + ".png";
}

CatalogReport CheckCatalog(const std::vector<std::string>& lines,
                           const CatalogCheckOptions& options) {
  return Checker(options).Run(lines);
}

}  // namespace tools
