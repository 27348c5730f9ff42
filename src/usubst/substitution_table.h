// Room usubst: the substitution table, its marks and its dialogs (F5, the menu's entry). It may
// use platform, text, ufind and ucommon.
//
// The substitution data: pairs of a tube type and a type that can replace it, loaded once at
// start-up from a file of fixed 34-byte records into a table of 5000 entries.
#pragma once

#include <cstddef>
#include <string>

#include "text/settings.h"
#include "text/bounded_string.h"
#include "ucommon/slot_table.h"

namespace usubst {

constexpr std::size_t kSubstitutionEntries = 5000;
constexpr std::size_t kDesignationLength = 16;

struct SubstitutionEntry {
  text::BoundedString<kDesignationLength> Designation;
  text::BoundedString<kDesignationLength> Substitute;
};

// Entry i holds the file's i-th record; entries no record filled hold two empty texts, and an
// entry with an empty designation never matches a search.
using SubstitutionTable = ucommon::SlotTable<SubstitutionEntry, kSubstitutionEntries>;

std::string SubstitutionFilePath(const text::Settings& settings);

// Fills entries 1 to n from a file of n whole records and leaves the others as they were.
// Records past the 5000th and a trailing piece shorter than a record are ignored; an empty
// file loads nothing and succeeds. False when the file cannot be opened or a read fails.
bool LoadSubstitutionTable(const text::Settings& settings, SubstitutionTable& table);

}  // namespace usubst
