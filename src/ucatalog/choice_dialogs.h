// The two ways to bring another tube onto the main screen: by typing its name (TypeDialog) or
// by browsing the category pages and a category's type list (ChoiceDialog).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ucatalog/catalog.h"
#include "ucatalog/catalog_records.h"
#include "ucommon/slot_table.h"

namespace ucatalog {

using TypeNameList = ucommon::SlotTable<TypeNameString, kTypeSlots>;

// Results of PickFromList that are not names.
inline constexpr std::string_view kCancelled = "?";
inline constexpr std::string_view kEmptyList = "@";

// Where the lists of type names stand: their frame's top left corner, over the pin-out.
inline constexpr int kListColumn = 40;
inline constexpr int kListRow = 11;

// Asks for a type name and loads it. A name the catalog does not hold brings up the near names
// (under "Similar types") to pick one from; only a name without any near name gives the
// "No such component!" box.
void TypeDialog(Catalog& catalog);
void ChoiceDialog(Catalog& catalog);

// The names of the types of category c in type-list order, from slot 1 on without gaps; a run
// of equal names standing next to each other in the type list gives one entry.
void CategoryTypes(const TypeList& typeList, std::uint8_t category, TypeNameList& names);

// A scrolling list of ten rows in a frame at (x, y), with the title (if any) on its top line.
// Returns the chosen name, kCancelled on Escape, kEmptyList when slot 1 of the list is empty.
std::string PickFromList(Catalog& catalog, int x, int y, const TypeNameList& list,
                         std::string_view title = {});

// A list whose entries carry a note after the name ("XL84  12.6 V"): up to 19 characters, the
// width of the bar after its leading blank.
using EntryList = ucommon::SlotTable<text::BoundedString<19>, kTypeSlots>;

// The same list for such entries; Home and End also go to the first and the last entry. The
// chosen entry is returned whole.
std::string PickFromList(Catalog& catalog, int x, int y, const EntryList& list,
                         std::string_view title);

}  // namespace ucatalog
