// The records of the catalog as the full-screen program shows them: found through the type
// list and read by the catalog's own record reader.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "query/library.h"
#include "ucatalog/catalog_records.h"

namespace query {

// Called with the slot of the type list and the record read for it.
using RecordVisitor = std::function<void(std::size_t slot, const ucatalog::CurrentComponent&)>;

// Whether the n-th CPNM line of the catalog the list was read from is the record of slot n:
// when the list's record index can be trusted and no listed name was cut to the list's 16
// characters (a cut name is not the name on its line).
bool RecordsFollowTheList(const ucatalog::TypeList& list);

// The slots of the type list whose name equals the name without regard to letter case.
std::vector<std::size_t> SlotsNamed(const ucatalog::TypeList& list, std::u32string_view name);

// Reads the record of each of the slots (given in ascending order), as the program loads it
// when that entry is chosen, and hands them over in file order; a slot whose record the
// program cannot load either is passed over. An error line when the catalog cannot be read.
std::optional<std::string> ReadRecords(const Library& library,
                                       const std::vector<std::size_t>& slots,
                                       const RecordVisitor& visit);

// The same for a few slots, each read as LoadComponent reads it: the search for a name starts
// where the start-up walk found its first record, when that can be trusted, instead of at the
// top of the file.
std::optional<std::string> LoadRecords(const Library& library,
                                       const std::vector<std::size_t>& slots,
                                       const RecordVisitor& visit);

// How much of each record is read: all of it, or only its head (name, function text and base
// type), which leaves the pin-out and the description empty and costs far less.
enum class RecordParts { kWhole, kHead };

// The same as ReadRecords for every slot of the type list. inListOrder, when given, is set
// before the first record comes: true when the records come in the order of the list (as
// they do in any catalog whose record index can be trusted), false when they may come in
// another.
std::optional<std::string> ReadAllRecords(const Library& library, const RecordVisitor& visit,
                                          RecordParts parts = RecordParts::kWhole,
                                          bool* inListOrder = nullptr);

}  // namespace query
