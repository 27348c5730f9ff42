#include "ufind/name_match.h"

#include <algorithm>

#include "text/text_line.h"

namespace ufind {
namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// What separates the names of a marking with two names, before blanks are looked at.
constexpr std::string_view kNameSeparators = "/,";

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

void SplitAt(std::string_view text, std::string_view separators,
             std::vector<std::string_view>& pieces) {
  while (!text.empty()) {
    const std::size_t end = text.find_first_of(separators);
    const std::string_view piece = Trimmed(text.substr(0, end));
    if (!piece.empty()) pieces.push_back(piece);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

std::string_view NameKey(std::string_view name, std::string& buffer) {
  buffer.clear();
  for (char c : name) {
    if (c == ' ' || c == '\t' || c == '-') continue;
    buffer += text::UpperAscii(c);
  }
  if (buffer.size() >= 2 && buffer[0] == '0' && IsLetter(buffer[1])) buffer[0] = 'O';
  return buffer;
}

std::string NameKey(std::string_view name) {
  std::string key;
  NameKey(name, key);
  return key;
}

std::vector<std::string_view> Markings(std::string_view text) {
  std::vector<std::string_view> pieces;
  SplitAt(text, text.find_first_of(kNameSeparators) != std::string_view::npos ? kNameSeparators
                                                                              : " \t",
          pieces);
  return pieces;
}

std::vector<std::string_view> SameTypeNames(std::span<const std::string_view> names,
                                            std::string_view typed) {
  const std::string typedKey = NameKey(typed);
  std::vector<std::string_view> same;
  if (typedKey.empty()) return same;
  std::string buffer;
  for (std::string_view name : names) {
    if (name.empty() || NameKey(name, buffer) != typedKey) continue;
    if (text::SameIgnoringAsciiCase(name, typed)) return {name};
    if (std::find(same.begin(), same.end(), name) == same.end()) same.push_back(name);
  }
  return same;
}

namespace {

template <typename Wanted>
std::vector<SubstitutionPair> PairsWhere(std::span<const SubstitutionPair> pairs,
                                         std::string_view typed, Wanted wanted) {
  const std::string typedKey = NameKey(typed);
  std::vector<SubstitutionPair> found;
  if (typedKey.empty()) return found;
  std::string buffer;
  for (const SubstitutionPair& pair : pairs) {
    if (pair.designation.empty()) continue;
    if (wanted(pair, [&](std::string_view name) { return NameKey(name, buffer) == typedKey; })) {
      found.push_back(pair);
    }
  }
  return found;
}

}  // namespace

std::vector<SubstitutionPair> PairsOfDesignation(std::span<const SubstitutionPair> pairs,
                                                 std::string_view typed) {
  return PairsWhere(pairs, typed, [](const SubstitutionPair& pair, auto is) {
    return is(pair.designation);
  });
}

std::vector<SubstitutionPair> PairsNaming(std::span<const SubstitutionPair> pairs,
                                          std::string_view typed) {
  return PairsWhere(pairs, typed, [](const SubstitutionPair& pair, auto is) {
    return is(pair.designation) || is(pair.substitute);
  });
}

NameSearch SearchName(std::span<const std::string_view> names,
                      std::span<const SubstitutionPair> pairs, std::string_view typed,
                      std::size_t nearLimit) {
  NameSearch search;
  const std::vector<std::string_view> same = SameTypeNames(names, typed);
  if (same.size() == 1) {
    search.result = NameSearch::Result::kRecord;
    search.name = same.front();
    return search;
  }
  if (!same.empty()) {
    search.result = NameSearch::Result::kSeveral;
    search.candidates.assign(same.begin(), same.end());
    if (search.candidates.size() > nearLimit) search.candidates.resize(nearLimit);
    return search;
  }
  search.pairs = PairsOfDesignation(pairs, typed);
  if (!search.pairs.empty()) {
    search.result = NameSearch::Result::kTable;
    return search;
  }
  search.candidates = NearNames(names, pairs, typed, nearLimit);
  if (!search.candidates.empty()) search.result = NameSearch::Result::kSeveral;
  return search;
}

}  // namespace ufind
