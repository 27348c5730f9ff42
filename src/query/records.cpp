#include "query/records.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/text_file.h"
#include "query/text.h"
#include "ucatalog/catalog_file.h"

namespace query {
namespace {

using ucatalog::CurrentComponent;
using ucatalog::TypeList;

template <typename Lines>
std::uint8_t LastFilledSlot(const Lines& lines) {
  for (std::size_t slot = Lines::kSlots; slot >= 1; --slot) {
    if (!lines(slot).Empty()) return static_cast<std::uint8_t>(slot);
  }
  return 0;
}

// A record read before, emptied for the next one: only its filled parts are cleared (the slots
// after its last filled pin and description line are empty already), which costs far less
// than a new record of some thousand bytes for each record of the catalog.
void Empty(CurrentComponent& record) {
  record.TypeName.Clear();
  record.FunctionText.Clear();
  record.BaseType.Clear();
  for (std::size_t pin = 1; pin <= record.PinLineCount; ++pin) record.PinLines(pin).Clear();
  for (std::size_t line = 1; line <= record.DescriptionLineCount; ++line) {
    record.DescriptionLines(line).Clear();
  }
  record.Category = 0;
  record.PinLineCount = 0;
  record.DescriptionLineCount = 0;
}

// The program finds the k-th record of a name by scanning for that name's CPNM lines, and a
// record ends at the next CPNM line, so its scan sees every CPNM line of the file in order:
// the entry of the type list that is the k-th of its name gets the record of the k-th CPNM
// line that carries exactly that name. One walk over the CPNM lines finds them all.
//
// When the list's record index can be trusted for the file the walk reads, the CPNM lines that
// scan sees are the listed ones, in the order of the list, so the n-th of them is the record
// of slot n, unless a listed name was cut to the list's 16 characters: a cut name is not the
// name on its line. Without a name of that length the walk takes slot n for the n-th CPNM
// line, and the records come in the order of the list.
class RecordWalk {
 public:
  // The slots in ascending order.
  RecordWalk(const TypeList& list, const std::vector<std::size_t>& slots)
      : list_(list), slots_(slots), canFollowList_(RecordsFollowTheList(list)) {}

  std::optional<std::string> Run(const std::string& path, const RecordVisitor& visit,
                                 RecordParts parts, bool* inListOrder) {
    platform::LineReader reader;
    const std::string cannotRead =
        "cannot read the catalog " + std::filesystem::path(path).lexically_normal().string();
    if (!reader.Open(path)) return cannotRead;
    platform::FileIdentity file;
    const bool followList = canFollowList_ && reader.Identity(file) && file == list_.Index.file;
    if (inListOrder) *inListOrder = followList;
    ucatalog::RecordReader records(reader, "");
    std::string name;
    const auto read = [&](std::size_t slot) {
      Empty(record_);
      record_.TypeName = name;
      if (parts == RecordParts::kHead) {
        records.ReadHead(record_);
      } else {
        records.ReadRecord(record_);
      }
      record_.PinLineCount = LastFilledSlot(record_.PinLines);
      record_.DescriptionLineCount = LastFilledSlot(record_.DescriptionLines);
      visit(slot, record_);
    };
    if (followList) {
      auto next = slots_.begin();
      for (std::size_t slot = 1; next != slots_.end() && records.FindAny(name); ++slot) {
        if (*next != slot) continue;  // a record no wanted entry leads to
        ++next;
        read(slot);
      }
    } else {
      std::unordered_map<std::string, std::size_t> wanted = WantedSlots();
      std::unordered_map<std::string, int> seen;
      while (!wanted.empty() && records.FindAny(name)) {
        const int k = ++seen[name];
        const auto found = wanted.find(Key(name, k));
        if (found == wanted.end()) continue;  // a record no entry of the list leads to
        const std::size_t slot = found->second;
        wanted.erase(found);
        read(slot);
      }
    }
    if (reader.Failed()) return cannotRead;
    return std::nullopt;
  }

 private:
  static std::string Key(const std::string& name, int k) { return std::to_string(k) + " " + name; }

  // "k name" of each slot wanted: its name and which of that name's entries it is.
  std::unordered_map<std::string, std::size_t> WantedSlots() const {
    std::unordered_map<std::string, std::size_t> wanted;
    std::unordered_map<std::string, int> occurrences;
    auto next = slots_.begin();
    for (std::size_t slot = 1; slot <= ucatalog::kTypeSlots && next != slots_.end(); ++slot) {
      if (list_.TypeNames(slot).Empty()) continue;
      std::string name = list_.TypeNames(slot).Str();
      const int k = ++occurrences[name];
      if (*next != slot) continue;
      wanted[Key(name, k)] = slot;
      ++next;
    }
    return wanted;
  }

  const TypeList& list_;
  const std::vector<std::size_t>& slots_;
  bool canFollowList_ = false;
  CurrentComponent record_;
};

}  // namespace

bool RecordsFollowTheList(const TypeList& list) {
  if (!list.Index.trusted) return false;
  for (std::size_t slot = 1; slot <= ucatalog::kTypeSlots; ++slot) {
    if (list.TypeNames(slot).Size() == ucatalog::kTypeNameLength) return false;
  }
  return true;
}

std::vector<std::size_t> SlotsNamed(const TypeList& list, std::u32string_view name) {
  const std::u32string wanted = Folded(name);
  std::vector<std::size_t> slots;
  for (std::size_t slot = 1; slot <= ucatalog::kTypeSlots; ++slot) {
    const auto& listed = list.TypeNames(slot);
    if (!listed.Empty() && EqualsFolded(listed, wanted)) slots.push_back(slot);
  }
  return slots;
}

namespace {

std::optional<std::string> ReadRecordParts(const Library& library,
                                           const std::vector<std::size_t>& slots,
                                           const RecordVisitor& visit, RecordParts parts,
                                           bool* inListOrder = nullptr) {
  auto walk = std::make_unique<RecordWalk>(*library.typeList, slots);
  return walk->Run(ucatalog::CatalogFilePath(library.settings), visit, parts, inListOrder);
}

}  // namespace

std::optional<std::string> ReadRecords(const Library& library,
                                       const std::vector<std::size_t>& slots,
                                       const RecordVisitor& visit) {
  return ReadRecordParts(library, slots, visit, RecordParts::kWhole);
}

std::optional<std::string> LoadRecords(const Library& library,
                                       const std::vector<std::size_t>& slots,
                                       const RecordVisitor& visit) {
  const TypeList& list = *library.typeList;
  // For each name: the slot of its k-th entry (k from 1), for the entries wanted. Only the
  // entries up to the last wanted slot are counted, and only those of the wanted names.
  std::map<std::string, std::map<int, std::size_t>, std::less<>> wanted;
  for (std::size_t slot : slots) wanted[list.TypeNames(slot).Str()];
  std::map<std::string, int> occurrences;
  const std::size_t lastSlot = slots.empty() ? 0 : slots.back();
  auto next = slots.begin();
  for (std::size_t slot = 1; slot <= lastSlot; ++slot) {
    const std::string_view name = list.TypeNames(slot);
    if (name.empty()) continue;
    const auto entries = wanted.find(name);
    if (entries == wanted.end()) continue;
    const int k = ++occurrences[entries->first];
    if (*next != slot) continue;
    entries->second[k] = slot;
    ++next;
  }
  const std::string path = ucatalog::CatalogFilePath(library.settings);
  const std::string cannotRead =
      "cannot read the catalog " + std::filesystem::path(path).lexically_normal().string();
  CurrentComponent record;
  for (const auto& [name, entries] : wanted) {
    ucatalog::RecordSearch search;
    if (!search.Open(path, list, name)) return cannotRead;
    const int last = entries.rbegin()->first;
    for (int k = 1; k <= last; ++k) {
      record = CurrentComponent{};
      record.TypeName = name;
      if (!search.Next(record, {})) break;
      const auto entry = entries.find(k);
      if (entry == entries.end()) continue;
      record.PinLineCount = LastFilledSlot(record.PinLines);
      record.DescriptionLineCount = LastFilledSlot(record.DescriptionLines);
      visit(entry->second, record);
    }
    if (search.Failed()) return cannotRead;
  }
  return std::nullopt;
}

std::optional<std::string> ReadAllRecords(const Library& library, const RecordVisitor& visit,
                                          RecordParts parts, bool* inListOrder) {
  std::vector<std::size_t> slots;
  for (std::size_t slot = 1; slot <= ucatalog::kTypeSlots; ++slot) {
    if (!library.typeList->TypeNames(slot).Empty()) slots.push_back(slot);
  }
  return ReadRecordParts(library, slots, visit, parts, inListOrder);
}

}  // namespace query
