// Whether a record's tube has a controlled heater warm-up time: a heater made to reach its
// working temperature in a set time, so that the tubes of a series string warm up together.
//
// The catalog says so in words, in the function line ("controlled heater warm-up",
// "definierte Anheizzeit") or in the description ("Heater 6.3 V 0.6 A ..., with a controlled
// warm-up time", "12AX7 with a controlled heater warm-up time ..."). A sentence counts only
// when it names no other type of the catalog, since records of plain types point to their
// controlled versions ("6SN7GTA and 6SN7GTB have a heater with controlled warm-up time"); the
// plain type a controlled one is named after (12AX7 in the record of 12AX7A) is no other type.
// A sentence that denies it ("no controlled heater warm-up", "ohne definierte Anheizzeit")
// does not count either.
#pragma once

#include <functional>
#include <string_view>

#include "ucatalog/catalog_records.h"

namespace ubase {

// Whether the code page 437 word names a type (of the catalog or the substitution table) other
// than the record's own and the plain type its name begins with. Words of digits alone are never
// asked about: they are quantities and pin numbers.
using NamesOtherType = std::function<bool(std::string_view word)>;

// Whether the text (a function line, or description lines joined by blanks) says so in a
// sentence that names no other type. Sentences end at ".", ";" or ":" before a blank or the end.
bool SaysControlledWarmUp(std::string_view text, const NamesOtherType& namesOtherType);

// The record's function line, then its description.
bool HasControlledWarmUp(const ucatalog::CurrentComponent& record,
                         const NamesOtherType& namesOtherType);

}  // namespace ubase
