// Feeds arbitrary bytes to the near-name search that F3 and `zelvo show` use for a name the
// catalog lacks. The first line is the typed text; each later line "CPNM name" puts a name in
// the type list, as a catalog file does, and each line "designation=substitute" adds a pair to
// the substitution table. The answer is checked against what the search promises, written out
// here on its own terms: each name once, only names of the type list, never the typed name,
// the names that begin with the typed text before all others, every name that contains it,
// nothing unrelated, and a shorter limit giving the front of the longer answer. Names compare
// without letter case, blanks and hyphens, and a leading zero before a letter is an O.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ucatalog/catalog_names.h"
#include "ucatalog/catalog_records.h"
#include "ufind/near_names.h"
#include "usubst/substitution_table.h"

namespace {

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// Names are compared without letter case, blanks, tabs and hyphens, and with a leading zero
// before a letter read as the letter O.
std::string Key(std::string_view text) {
  std::string key;
  for (char c : Upper(text)) {
    if (c != ' ' && c != '\t' && c != '-') key += c;
  }
  if (key.size() >= 2 && key[0] == '0' && key[1] >= 'A' && key[1] <= 'Z') key[0] = 'O';
  return key;
}

// The same type: the keys have the same stem (KT-88 and KT88, 6V6 and 6V6GT).
bool SameType(std::string_view name, std::string_view typed) {
  const std::string typedStem(ufind::TypeStem(Key(typed)));
  return !typedStem.empty() && std::string(ufind::TypeStem(Key(name))) == typedStem;
}

bool Contains(std::string_view name, std::string_view typed) {
  return !Key(typed).empty() && Key(name).find(Key(typed)) != std::string::npos;
}

bool BeginsWith(std::string_view name, std::string_view typed) {
  return !Key(typed).empty() && Key(name).starts_with(Key(typed));
}

struct Library {
  std::unique_ptr<ucatalog::TypeList> typeList = std::make_unique<ucatalog::TypeList>();
  std::unique_ptr<usubst::SubstitutionTable> substitutions =
      std::make_unique<usubst::SubstitutionTable>();
  std::vector<std::string> names;  // as the type list holds them (cut to its length)
};

// Splits the input into the typed text and the library; a CR before a line end is dropped.
std::string ReadInput(std::string_view bytes, Library& library) {
  std::string typed;
  std::size_t slots = 0;
  std::size_t entries = 0;
  bool first = true;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (first) {
      typed = line;
      first = false;
    } else if (line.starts_with("CPNM ")) {
      if (slots == ucatalog::kTypeSlots) continue;
      library.typeList->TypeNames(++slots) = line.substr(5);
      library.names.push_back(library.typeList->TypeNames(slots).Str());
    } else if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
      if (entries == usubst::kSubstitutionEntries) continue;
      usubst::SubstitutionEntry& entry = (*library.substitutions)(++entries);
      entry.Designation = line.substr(0, equals);
      entry.Substitute = line.substr(equals + 1);
    }
  }
  return typed;
}

bool IsSubstituteOf(const Library& library, std::string_view name, std::string_view typed) {
  for (const usubst::SubstitutionEntry& entry : *library.substitutions) {
    if (!entry.Designation.Empty() && Key(entry.Designation.View()) == Key(typed) &&
        Key(entry.Substitute.View()) == Key(name)) {
      return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Library library;
  const std::string typed =
      ReadInput(std::string_view(reinterpret_cast<const char*>(data), size), library);
  const std::string upperTyped = Upper(typed);
  const std::vector<std::string> near =
      ucatalog::NearNames(*library.typeList, *library.substitutions, typed);

  if (typed.empty() && !near.empty()) std::abort();
  const std::set<std::string> listed(library.names.begin(), library.names.end());
  std::set<std::string> seen;
  bool pastThePrefixed = false;
  for (const std::string& name : near) {
    if (!seen.insert(name).second) std::abort();            // each name once
    if (!listed.contains(name)) std::abort();               // only names of the list
    if (name == typed || name == upperTyped) std::abort();  // never the typed name
    const bool prefixed = BeginsWith(name, typed);
    if (prefixed && pastThePrefixed) std::abort();  // the prefixed ones first
    if (!prefixed) pastThePrefixed = true;
    const bool related = prefixed || Contains(name, typed) || SameType(name, typed) ||
                         IsSubstituteOf(library, name, typed);
    if (!related) std::abort();
  }
  // Without a limit in the way, every name holding the typed text is offered.
  if (!typed.empty()) {
    for (const std::string& name : library.names) {
      if (name.empty() || name == typed || name == upperTyped) continue;
      if (Contains(name, typed) && !seen.contains(name)) std::abort();
    }
  }
  // A smaller list is the front of the full one.
  const std::size_t limit = near.size() / 2;
  const std::vector<std::string> shorter =
      ucatalog::NearNames(*library.typeList, *library.substitutions, typed, limit);
  if (shorter.size() != limit || !std::equal(shorter.begin(), shorter.end(), near.begin())) {
    std::abort();
  }
  return 0;
}
