// What the web catalog shows of one language's library, gathered by the companion program
// from the catalog's readers, the substitution table, the socket rule and the name matcher.
// Texts are code page 437 bytes as the library holds them; the pages convert them.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ubase/heater_string.h"

namespace site {

// One record of the catalog file.
struct SiteRecord {
  std::string name;
  int category = 0;  // 1-64, 0 when the record names none the catalog has
  std::string function;
  std::string base;
  std::vector<std::string> pins;         // pin n at n - 1, up to the last filled one
  std::vector<std::string> description;  // up to the last filled line
};

// A type that can replace the page's type, as the substitution table gives it.
struct SiteSubstitute {
  // Direct: same base, pins and heater; near: something differs, the note says what; unmarked:
  // the table says neither.
  enum class Kind { kUnmarked, kDirect, kNear };

  std::string name;
  Kind kind = Kind::kUnmarked;
  std::string note;  // the table's note on the pair; "" when it has none
};

// A type that fits the socket of the page's type, as F6 ranks it.
struct SiteFit {
  enum class Kind { kSame, kOtherHeater, kDiffers };  // the three answers of `zelvo fits`

  std::string name;
  Kind kind = Kind::kSame;
  std::string heater;              // its heater (ASCII)
  std::vector<std::string> notes;  // what to check before fitting it, in UTF-8
};

// One page: every record of a name, in file order, and the advice for it.
struct SiteType {
  std::string name;
  std::string key;   // the name matcher's key of the name
  std::string stem;  // the key of the name without its envelope or version suffix
  std::vector<SiteRecord> records;
  std::vector<SiteSubstitute> substitutes;  // direct ones first, near ones last
  ubase::StringTube heater;  // the first record's heater, as a heater string takes it
};

// What fits the socket of a type's first record (by the type's index), asked for while its page
// is written, so that the answers for a large catalog are never all held at once; nothing when
// the record's pin-out cannot be read.
using FitsSource = std::function<std::optional<std::vector<SiteFit>>(std::size_t type)>;

// A marking the search finds types under besides their names: a designation of the
// substitution table (VT-231, CV4004, 0A2), under its key, and the types of the catalog the
// table gives for it, in table order.
struct SiteAlias {
  std::string key;
  std::vector<std::string> names;
};

// One language's library.
struct SiteCatalog {
  std::string language;                 // two letters: the folder and the pages' lang
  std::string description;              // the catalog's own line (DSCR)
  std::vector<std::string> categories;  // category n at n - 1, "" for a free slot
  std::vector<SiteType> types;          // in the order of their first records
  std::vector<SiteAlias> aliases;
  // The suffixes the matcher takes off a name for its stem (GT, GTA, A, W, ...).
  std::vector<std::string> stemSuffixes;
  FitsSource fits;  // none: the pages have no section on what fits the socket
  // The data page's labels in this language (translated messages, code page 437).
  std::string typeLabel, functionLabel, baseLabel, pinsLabel, descriptionLabel;
  std::string seenFromBelow, fitsLabel;
};

}  // namespace site
