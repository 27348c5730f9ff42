// Room ufind: the name matcher and the near names, on plain views of names and substitution
// pairs. It may use platform and text.
//
// The name matcher: how a tube marking that a user typed, or read off a tube, a data book or a
// circuit diagram, is found among the catalog's type names and the substitution pairs. It works
// on plain names and pairs, without the catalog's tables, so F3, every command of `zelvo` and
// the search data of a web catalog give the same answer.
//
// Two markings name the same type when their keys are equal (NameKey): letter case, blanks and
// hyphens do not count, and a leading zero before a letter is the letter O (0A2 is OA2).
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ufind {

// One pair of the substitution table: a type and a type that can replace it.
struct SubstitutionPair {
  std::string_view designation;
  std::string_view substitute;

  bool operator==(const SubstitutionPair&) const = default;
};

// The form under which markings are compared: ASCII letters in upper case, blanks, tabs and
// hyphens left out, and a zero that begins the key and stands before a letter made the letter
// O, as the regulators OA2 ... OG3 are often written with a zero. Other bytes stay as they are.
// "VT-231" and "vt231" give VT231, "EL 84" gives EL84, "0a2" gives OA2.
std::string NameKey(std::string_view name);

// The same into the caller's buffer, so a pass over many names allocates once; the view
// points into the buffer.
std::string_view NameKey(std::string_view name, std::string& buffer);

inline bool SameType(std::string_view a, std::string_view b) { return NameKey(a) == NameKey(b); }

// The names written together in one marking of a tube with two names: "ECC83/12AX7",
// "EL84,6BQ5" and "EL84 6BQ5" give two. A marking with "/" or "," is split there (so
// "EL 84/6BQ5" gives "EL 84" and "6BQ5"), any other at its blanks; empty pieces are dropped and
// the pieces are trimmed. A marking that is one name gives one piece.
std::vector<std::string_view> Markings(std::string_view text);

// The names of `names` that are the typed type (equal keys), each spelling once, in list order.
// When one of them equals the typed text apart from letter case, only that one: what the user
// wrote exactly wins over other spellings. Empty names never match; empty text matches nothing.
std::vector<std::string_view> SameTypeNames(std::span<const std::string_view> names,
                                            std::string_view typed);

// The pairs whose designation is the typed type, in table order.
std::vector<SubstitutionPair> PairsOfDesignation(std::span<const SubstitutionPair> pairs,
                                                 std::string_view typed);

// The pairs in which the typed type stands on either side, in table order.
std::vector<SubstitutionPair> PairsNaming(std::span<const SubstitutionPair> pairs,
                                          std::string_view typed);

// The names near a typed name that is not one of them, for the user to pick from: each once,
// at most `limit` of them, in this order:
//  1. names that begin with the typed text (ECC8: ECC81 ... ECC88);
//  2. the same type with or without an envelope or version suffix (6V6: 6V6G, 6V6GT, 6V6GTA;
//     5U4GB: 5U4, 5U4G; 12AX7A: 12AX7);
//  3. the names that the pairs give as substitutes of the typed name, in table order
//     (6BQ5: EL84);
//  4. names that contain the typed text.
// Names are compared by their keys (NameKey), so letter case, blanks and hyphens do not count
// (KT-8 begins KT88). Inside groups 1, 2 and 4 shorter names come first, then in character
// order. The typed name itself, as typed or in upper case (what the exact search looks for),
// is never a candidate. Empty text has none.
std::vector<std::string> NearNames(std::span<const std::string_view> names,
                                   std::span<const SubstitutionPair> pairs,
                                   std::string_view typed, std::size_t limit);

// The whole search for one typed name, in this order:
//  1. the names that are the typed type (SameTypeNames): exactly one is kRecord, several are
//     kSeveral with those names;
//  2. else the pairs whose designation is the typed type: kTable with those pairs;
//  3. else the near names: kSeveral with them;
//  4. else kNothing.
struct NameSearch {
  enum class Result { kRecord, kSeveral, kTable, kNothing };
  Result result = Result::kNothing;
  std::string name;                     // kRecord: the name as the list writes it
  std::vector<std::string> candidates;  // kSeveral
  std::vector<SubstitutionPair> pairs;  // kTable
};

NameSearch SearchName(std::span<const std::string_view> names,
                      std::span<const SubstitutionPair> pairs, std::string_view typed,
                      std::size_t nearLimit);

}  // namespace ufind
