// The three records the catalog keeps in memory: the list of every type in the catalog file,
// the one tube record the main screen shows, and which page of its description and pin-out is
// shown. All tables have fixed capacities and slots numbered from 1; an empty text marks a
// free slot, and text longer than its field is cut on assignment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/text_file.h"
#include "text/bounded_string.h"
#include "ucommon/slot_table.h"

namespace ucatalog {

constexpr std::size_t kTypeSlots = 6000;
constexpr std::size_t kCategorySlots = 64;
constexpr std::size_t kPinSlots = 48;
constexpr std::size_t kDescriptionSlots = 90;

constexpr std::size_t kTypeNameLength = 16;
constexpr std::size_t kCategoryNameLength = 50;
constexpr std::size_t kCatalogDescriptionLength = 32;
constexpr std::size_t kFunctionTextLength = 64;
constexpr std::size_t kBaseTypeLength = 16;
constexpr std::size_t kPinLineLength = 23;
constexpr std::size_t kDescriptionLineLength = 44;

// Lines shown on one page of the data page.
constexpr int kDescriptionPageLines = 19;
constexpr int kPinPageLines = 17;

using TypeNameString = text::BoundedString<kTypeNameLength>;

// Where the CPNM line of each listed record begins in the catalog file, kept by the walk that
// fills the list, so that a record can be read without scanning the file from its top. It is
// trusted only for the very file the walk read, and only when the walk found every line that a
// search takes for a CPNM line among the listed ones, in order.
struct RecordIndex {
  bool trusted = false;
  platform::FileIdentity file;
  // Slot n: the offset of the CPNM line of the record in slot n of TypeNames.
  ucommon::SlotTable<std::uint64_t, kTypeSlots> Offsets;
};

// Name and category of every record of the catalog file, in file order; filled once at
// start-up and only read afterwards.
struct TypeList {
  // Slot n: the name of the n-th record; the filled slots are 1 to n without gaps.
  ucommon::SlotTable<TypeNameString, kTypeSlots> TypeNames;
  // Slot n: the category number (1-64) of the record in slot n of TypeNames, 0 when not set.
  ucommon::SlotTable<std::uint8_t, kTypeSlots> TypeCategories;
  ucommon::SlotTable<text::BoundedString<kCategoryNameLength>, kCategorySlots> CategoryNames;
  text::BoundedString<kCatalogDescriptionLength> CatalogDescription;
  RecordIndex Index;

  // How many filled slots of TypeNames hold exactly this name.
  int CountOf(std::string_view name) const;
};

// The tube record on the main screen.
struct CurrentComponent {
  TypeNameString TypeName;
  text::BoundedString<kFunctionTextLength> FunctionText;
  text::BoundedString<kBaseTypeLength> BaseType;
  // Slot n describes pin n; empty slots inside the used range keep the numbers after them.
  ucommon::SlotTable<text::BoundedString<kPinLineLength>, kPinSlots> PinLines;
  ucommon::SlotTable<text::BoundedString<kDescriptionLineLength>, kDescriptionSlots>
      DescriptionLines;
  // The record's own category number (its first CPCT line), for comparing records with each
  // other; 0 when it has none. The type list keeps the numbers the screens use.
  std::uint8_t Category = 0;
  // Number of the last non-empty slot, 0 when all are empty.
  std::uint8_t PinLineCount = 0;
  std::uint8_t DescriptionLineCount = 0;
};

// Which pages the data page shows, and how many the current record fills. All four are 0
// until the type list is loaded; the pages are moved by the main loop, the counts set by each
// component load.
struct PageState {
  std::uint8_t DescriptionPage = 0;
  std::uint8_t DescriptionPageCount = 0;
  std::uint8_t PinPage = 0;
  std::uint8_t PinPageCount = 0;
};

}  // namespace ucatalog
