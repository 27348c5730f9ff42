// What `zelvo heaters` prints of a worked-out heater string: one line per tube with the heater
// connection it uses, then the string's verdict, in English or German (decimal commas).
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ubase/heater_string.h"

namespace query {

struct HeaterTube {
  std::string name;  // UTF-8, as the catalog writes it
  ubase::StringTube tube;
};

enum class HeaterLanguage { kEnglish, kGerman };

// German for the language code "de" (any letter case), English for every other.
HeaterLanguage HeaterLanguageOf(std::string_view languageCode);

// Writes the lines and returns the exit code: 0 when the string works, 1 when it does not.
int WriteHeaterString(const std::vector<HeaterTube>& tubes, const ubase::StringAnswer& answer,
                      std::optional<long> supplyMillivolts, HeaterLanguage language,
                      std::ostream& out);

}  // namespace query
