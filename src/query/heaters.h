// What `zelvo heaters` prints of a worked-out heater string: one line per tube with the heater
// connection it uses, then the string's verdict, in English or German (decimal commas).
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "ubase/heater_string.h"
#include "ucatalog/catalog_records.h"

namespace query {

struct HeaterTube {
  std::string name;  // UTF-8, as the catalog writes it
  ubase::StringTube tube;
};

// A tube of a heater string as its record gives it: the connections of its heater, with their
// pins, and whether the catalog calls its warm-up time controlled. otherKeys holds the name
// keys of every type the record's text may name.
HeaterTube HeaterTubeOf(const ucatalog::CurrentComponent& record, std::string name,
                        const std::unordered_set<std::string>& otherKeys);

enum class HeaterLanguage { kEnglish, kGerman };

// German for the language code "de" (any letter case), English for every other.
HeaterLanguage HeaterLanguageOf(std::string_view languageCode);

// Writes the lines and returns the exit code: 0 when the string works, 1 when it does not.
int WriteHeaterString(const std::vector<HeaterTube>& tubes, const ubase::StringAnswer& answer,
                      std::optional<long> supplyMillivolts, HeaterLanguage language,
                      std::ostream& out);

}  // namespace query
