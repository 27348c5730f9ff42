// The configuration file: lines KEY=value with the keys PV= (picture viewer), FP= (palette
// file), LN= (language), PG= (form feed after printing) and ES= (warning beeps).
#pragma once

#include <string>

#include "startup/settings.h"

namespace startup {

// Sets the defaults, then applies the file's lines in order. False when the file cannot be
// opened; then none of its lines has been applied.
bool LoadConfiguration(const std::string& path, Settings& settings);

}  // namespace startup
