#include "ufind/near_names.h"

#include <algorithm>
#include <unordered_set>

#include "text/text_line.h"

namespace ufind {
namespace {

// What may follow the last digit of an American or military type name and still be the same
// type: glass (G) and tubular glass (GT) envelopes, revisions (A, B, C), ruggedised (W) and
// reliable (Y, X) versions, and their combinations.
constexpr std::string_view kSuffixes[] = {
    "A",    "B",  "C",  "G", "GA", "GB", "GC", "GT",  "GTA",  "GTB",  "GTX", "GTY", "GTW",
    "GT/G", "GX", "GY", "W", "WA", "WB", "WC", "WGT", "WGTA", "WGTB", "X",   "Y"};

bool IsSuffix(std::string_view tail) {
  for (std::string_view s : kSuffixes) {
    if (text::SameIgnoringAsciiCase(tail, s)) return true;
  }
  return false;
}

bool CloserFirst(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

// Collects the candidates group by group; a name already taken is not taken again.
class Candidates {
 public:
  // The typed name, as typed and in upper case, is what an exact search looks for: it is never
  // near itself.
  Candidates(std::string_view typed, std::string_view upper, std::size_t limit)
      : typed_(typed), upper_(upper), limit_(limit) {
    taken_.reserve(256);
  }

  bool Full() const { return names_.size() >= limit_; }

  void Add(std::string_view name) {
    if (Full() || name.empty() || name == typed_ || name == upper_) return;
    if (!taken_.insert(name).second) return;
    names_.emplace_back(name);
  }

  // A group whose order is closer-first.
  void AddSorted(std::vector<std::string_view>& group) {
    std::sort(group.begin(), group.end(), CloserFirst);
    for (std::string_view name : group) Add(name);
    group.clear();
  }

  std::vector<std::string> Take() { return std::move(names_); }

 private:
  std::string_view typed_;
  std::string_view upper_;
  std::size_t limit_;
  std::unordered_set<std::string_view> taken_;
  std::vector<std::string> names_;
};

}  // namespace

std::span<const std::string_view> TypeSuffixes() {
  return kSuffixes;
}

std::string_view TypeStem(std::string_view name) {
  const std::size_t lastDigit = name.find_last_of("0123456789");
  if (lastDigit == std::string_view::npos || lastDigit + 1 == name.size()) return name;
  return IsSuffix(name.substr(lastDigit + 1)) ? name.substr(0, lastDigit + 1) : name;
}

std::vector<std::string> NearNames(std::span<const std::string_view> names,
                                   std::span<const SubstitutionPair> pairs,
                                   std::string_view typed, std::size_t limit) {
  if (typed.empty() || limit == 0) return {};
  std::string upper(typed);
  for (char& c : upper) c = text::UpperAscii(c);
  const std::string typedKey = NameKey(typed);
  if (typedKey.empty()) return {};
  const std::string_view stem = TypeStem(typedKey);
  std::string nameKey;

  // One pass over the names sorts every name into its group.
  std::vector<std::string_view> prefixed, variants, containing;
  for (const std::string_view name : names) {
    if (name.empty()) continue;
    const std::string_view key = NameKey(name, nameKey);
    const std::size_t at = key.find(typedKey);
    if (at == 0) {
      prefixed.push_back(name);
    } else if (at != std::string_view::npos) {
      containing.push_back(name);
    }
    if (!stem.empty() && TypeStem(key) == stem) variants.push_back(name);
  }

  Candidates candidates(typed, upper, limit);
  candidates.AddSorted(prefixed);
  candidates.AddSorted(variants);
  for (const SubstitutionPair& pair : PairsOfDesignation(pairs, typed)) {
    if (candidates.Full()) break;
    // Only a type the list holds can be loaded; the list's own spelling is the one shown.
    const std::vector<std::string_view> same = SameTypeNames(names, pair.substitute);
    if (!same.empty()) candidates.Add(same.front());
  }
  candidates.AddSorted(containing);
  return candidates.Take();
}

}  // namespace ufind
