#include "ucatalog/catalog_file.h"

#include <string>

#include "platform/files.h"
#include "text/text_line.h"

namespace ucatalog {
namespace {

using text::CutComment;
using text::StripComment;
using text::TrimLeft;

constexpr std::size_t kTagLength = 4;

std::string_view Tag(std::string_view line) {
  return line.substr(0, kTagLength);
}

// The text after the four tag characters.
std::string_view AfterTag(std::string_view line) {
  return line.size() > kTagLength ? line.substr(kTagLength) : std::string_view{};
}

// The text after the tag and the one separating character that follows it, whatever it is.
std::string_view AfterSeparator(std::string_view line) {
  return line.size() > kTagLength + 1 ? line.substr(kTagLength + 1) : std::string_view{};
}

// A decimal number with leading blanks allowed; anything else, trailing blanks included, or a
// number too large to hold, gives 0.
std::uint32_t ParseRecordCount(std::string_view text) {
  text = TrimLeft(text);
  if (text.empty()) return 0;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > UINT32_MAX) return 0;
  }
  return static_cast<std::uint32_t>(value);
}

// An unsigned decimal number that fits a byte; anything else gives 0.
std::uint8_t ParseCategoryNumber(std::string_view text) {
  if (text.empty()) return 0;
  unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + static_cast<unsigned>(c - '0');
    if (value > UINT8_MAX) return 0;
  }
  return static_cast<std::uint8_t>(value);
}

// The first four characters of a line as one number, for comparing a tag in one step; 0 for
// a line shorter than a tag, which no tag's number is.
constexpr std::uint32_t TagWord(std::string_view line) {
  if (line.size() < kTagLength) return 0;
  return static_cast<std::uint32_t>(static_cast<unsigned char>(line[0])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(line[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(line[2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(line[3])) << 24;
}

constexpr std::uint32_t kCpnm = TagWord("CPNM");
constexpr std::uint32_t kCpct = TagWord("CPCT");
constexpr std::uint32_t kRecs = TagWord("RECS");
constexpr std::uint32_t kDscr = TagWord("DSCR");
constexpr std::uint32_t kCtgr = TagWord("CTGR");
constexpr std::uint32_t kCpds = TagWord("CPDS");

// The tags the type list is built from. A line whose first four characters after its leading
// blanks are none of these cannot carry one once its comment is cut off either.
bool IsTypeListTag(std::uint32_t tag) {
  return tag == kCpnm || tag == kCpct || tag == kRecs || tag == kDscr || tag == kCtgr;
}

// Whether the line, once its comment and its blanks are removed, begins with the tag. Decided
// without building that form, since nearly every line a search passes is not a CPNM line. A
// "#" never matches a tag character, so a comment ends the match as it would end the form.
bool FormBeginsWith(std::string_view line, std::string_view tag) {
  std::size_t matched = 0;
  for (char c : line) {
    if (matched == tag.size()) return true;
    if (text::IsBlank(c)) continue;
    if (c != tag[matched]) return false;
    ++matched;
  }
  return matched == tag.size();
}

// Whether the line, once its comment and its blanks are removed, is the tag and nothing more;
// decided without building that form.
bool FormIs(std::string_view line, std::string_view tag) {
  std::size_t matched = 0;
  for (char c : line) {
    if (text::IsBlank(c)) continue;
    if (c == '#') break;
    if (matched == tag.size() || c != tag[matched]) return false;
    ++matched;
  }
  return matched == tag.size();
}

// The category names, one per line, until "END" or "end" or the 64th name. False when one of
// them is a line that a record search takes for a CPNM line.
bool ReadCategoryBlock(platform::LineReader& reader, TypeList& list) {
  bool plain = true;
  std::size_t stored = 0;
  while (stored < kCategorySlots && !reader.AtEnd()) {
    const std::string_view raw = reader.ReadLine();
    const std::string_view line = StripComment(raw);
    if (line == "END" || line == "end") break;
    if (FormBeginsWith(raw, "CPNM")) plain = false;
    list.CategoryNames(++stored) = line;
  }
  return plain;
}

}  // namespace

std::string CatalogFilePath(const text::Settings& settings) {
  return settings.DataPath("../library/zelvo_" + settings.languageCode.Str() + ".edf");
}

void FallBackToEnglishCatalog(text::Settings& settings) {
  if (settings.languageFromConfiguration) return;
  if (platform::RegularFileExists(platform::ResolveCase(CatalogFilePath(settings)))) return;
  settings.languageCode = "en";
}

std::string CatalogVersionFilePath(const text::Settings& settings) {
  return settings.DataPath("../library/ver_" + settings.languageCode.Str() + ".txt");
}

bool ReadCatalogVersion(const std::string& path, text::BoundedString<9>& version) {
  platform::LineReader reader;
  if (!reader.Open(path)) return false;
  version = TrimLeft(reader.ReadLine());
  return true;
}

std::uint32_t ReadTypeList(platform::LineReader& reader, TypeList& list,
                           const TypeNameTaken& onTypeNameTaken, FunctionTexts* functionTexts) {
  // Record and CPCT slots start at 1 from the top of the file, and again at the CTGR line.
  std::size_t recordSlot = 1;
  std::size_t categorySlot = 1;
  std::size_t taken = 0;
  std::uint32_t recordCount = 0;
  std::string form;
  form.reserve(platform::LineReader::kMaxLine);

  // The index can be trusted when every line a record search takes for a CPNM line is one of
  // the listed records, in order: none stands before a CTGR line, in the category block, or
  // is written in a way that this walk does not take for a CPNM line (such as "C PNM").
  RecordIndex& index = list.Index;
  index.trusted = reader.Identity(index.file);
  bool cpnmLineSeen = false;
  // The function text of the record whose head the walk is in, until its CPPN line.
  text::BoundedString<kFunctionTextLength>* functionText = nullptr;

  for (;;) {
    // Most lines carry none of the tags wanted here. Only a line that begins with the first
    // letter of one can, so the others are passed over before they are even cut out of the
    // file. A tagged line is then taken as StripComment gives it.
    reader.SkipLinesNotBeginningWith("CRD");
    if (reader.AtEnd()) break;
    const std::string_view trimmed = TrimLeft(reader.ReadLine());
    if (trimmed.size() < kTagLength) continue;
    const char first = trimmed.front();
    if (first != 'C' && first != 'R' && first != 'D') continue;
    if (!IsTypeListTag(TagWord(trimmed))) {
      if (first != 'C') continue;
      if (FormBeginsWith(trimmed, "CPNM")) {
        index.trusted = false;
        functionText = nullptr;
      } else if (functionText) {
        // A record's head as the record reader reads it: its CPDS lines add to its function
        // text, and its CPPN line ends it. Both begin with a C once blanks are skipped.
        const std::string_view line = CutComment(trimmed);
        if (FormIs(line, "CPPN")) {
          functionText = nullptr;
        } else if (TagWord(line) == kCpds) {
          *functionText += AfterSeparator(line);
        }
      }
      continue;
    }
    const std::string_view line = CutComment(trimmed);
    const std::uint32_t tag = TagWord(line);
    if (tag == kRecs) {
      recordCount = ParseRecordCount(AfterTag(line));
    } else if (tag == kDscr) {
      list.CatalogDescription += AfterTag(line);
    } else if (tag == kCtgr) {
      recordSlot = 1;
      categorySlot = 1;
      if (cpnmLineSeen) index.trusted = false;
      if (!ReadCategoryBlock(reader, list)) index.trusted = false;
    } else if (tag == kCpnm) {
      cpnmLineSeen = true;
      functionText = nullptr;
      if (recordSlot > kTypeSlots) continue;
      if (functionTexts) functionText = &(*functionTexts)(recordSlot);
      index.Offsets(recordSlot) = reader.LineOffset();
      text::RemoveBlanksInto(line, form);
      list.TypeNames(recordSlot++) = AfterTag(form);
      ++taken;
      if (onTypeNameTaken) onTypeNameTaken(taken, recordCount);
    } else if (tag == kCpct) {
      if (categorySlot > kTypeSlots) continue;
      text::RemoveBlanksInto(line, form);
      list.TypeCategories(categorySlot++) = ParseCategoryNumber(AfterTag(form));
    }
  }
  if (reader.Failed()) index.trusted = false;
  return recordCount;
}

RecordReader::RecordReader(platform::LineReader& reader, std::string_view name)
    : reader_(reader), wanted_("CPNM") {
  wanted_ += name;
  form_.reserve(platform::LineReader::kMaxLine);
  held_.reserve(platform::LineReader::kMaxLine);
}

std::string_view RecordReader::Form(std::string_view line) {
  text::RemoveBlanksInto(StripComment(line), form_);
  return form_;
}

bool RecordReader::FindNext(const std::function<void()>& onCpnmLine) {
  if (holding_) {
    holding_ = false;
    if (onCpnmLine) onCpnmLine();
    if (Form(held_) == wanted_) return true;
  }
  for (;;) {
    // Only a line whose first character after its blanks is a C can be a CPNM line.
    reader_.SkipLinesNotBeginningWith("C");
    if (reader_.AtEnd()) return false;
    const std::string_view line = reader_.ReadLine();
    if (!FormBeginsWith(line, "CPNM")) continue;
    if (onCpnmLine) onCpnmLine();
    if (Form(line) == wanted_) return true;
  }
}

bool RecordReader::FindAny(std::string& name) {
  for (;;) {
    std::string_view line;
    if (holding_) {
      holding_ = false;
      line = held_;
    } else {
      reader_.SkipLinesNotBeginningWith("C");
      if (reader_.AtEnd()) return false;
      line = reader_.ReadLine();
      if (!FormBeginsWith(line, "CPNM")) continue;
    }
    const std::string_view form = Form(line);
    if (form.size() < 4) continue;
    name.assign(form.substr(4));
    return true;
  }
}

bool RecordReader::NextRecordLine(std::string_view& line) {
  if (holding_ || reader_.AtEnd()) return false;
  line = reader_.ReadLine();
  if (!FormBeginsWith(line, "CPNM")) return true;
  held_.assign(line);
  holding_ = true;
  return false;
}

void RecordReader::SkipTo(std::string_view tag) {
  std::string_view line;
  while (NextRecordLine(line)) {
    if (FormIs(line, tag)) return;
  }
}

// One line per slot from slot 1, until a line that reads END once its blanks are removed, or
// until the last slot is filled.
template <typename Lines>
void RecordReader::ReadBlock(Lines& lines) {
  std::size_t stored = 0;
  std::string_view raw;
  while (stored < Lines::kSlots && NextRecordLine(raw)) {
    const std::string_view line = TrimLeft(StripComment(raw));
    if (FormIs(line, "END")) return;
    lines(++stored) = line;
  }
}

void RecordReader::ReadRecord(CurrentComponent& record) {
  ReadHead(record);
  ReadBlocks(record);
}

void RecordReader::ReadHead(CurrentComponent& record) {
  // Up to the CPPN line: function text and base type; a repeated line adds to the first.
  // Every scan stops at the end of the file and at the next record's CPNM line, so a part
  // the record does not hold stays empty.
  std::string_view raw;
  while (NextRecordLine(raw)) {
    const std::string_view line = TrimLeft(StripComment(raw));
    if (FormIs(line, "CPPN")) break;
    const std::string_view tag = Tag(line);
    if (tag == "CPDS") {
      record.FunctionText += AfterSeparator(line);
    } else if (tag == "CPPC") {
      record.BaseType += AfterSeparator(line);
    } else if (tag == "CPCT" && record.Category == 0) {
      record.Category = ParseCategoryNumber(Form(line).substr(4));
    }
  }
}

void RecordReader::ReadBlocks(CurrentComponent& record) {
  ReadBlock(record.PinLines);
  SkipTo("CPLD");
  ReadBlock(record.DescriptionLines);
}

bool RecordSearch::Open(const std::string& path, const TypeList& list, std::string_view name) {
  skipped_ = 0;
  direct_ = moved_ = false;
  if (!reader_.Open(path)) return false;
  direct_ = StartAtFirstRecord(list, name);
  // A search that cannot start at the record starts afresh at the top.
  if (!direct_ && moved_ && !reader_.Open(path)) return false;
  records_ = std::make_unique<RecordReader>(reader_, name);
  return true;
}

bool RecordSearch::StartAtFirstRecord(const TypeList& list, std::string_view name) {
  const RecordIndex& index = list.Index;
  platform::FileIdentity file;
  if (name.empty() || !index.trusted || !reader_.Identity(file) || !(file == index.file)) {
    return false;
  }
  std::size_t slot = 1;
  while (slot <= kTypeSlots && !(list.TypeNames(slot) == name)) ++slot;
  if (slot > kTypeSlots) return false;
  // The line there must be the name's CPNM line; anything else means that the file is not
  // what the walk read.
  const std::uint64_t offset = index.Offsets(slot);
  moved_ = true;
  if (!reader_.Seek(offset) || reader_.AtEnd()) return false;
  std::string form;
  text::RemoveBlanksInto(StripComment(reader_.ReadLine()), form);
  if (form != "CPNM" + std::string(name) || !reader_.Seek(offset)) return false;
  skipped_ = slot - 1;
  return true;
}

bool RecordSearch::Next(CurrentComponent& record, const std::function<void()>& onCpnmLine) {
  if (!records_) return false;
  const bool found = records_->FindNext(onCpnmLine);
  if (found) records_->ReadRecord(record);
  return found && !reader_.Failed();
}

}  // namespace ucatalog
