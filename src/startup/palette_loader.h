// The palette file: up to twelve colour names, one per line, in colour-role order.
#pragma once

#include <string>

#include "ucommon/palette.h"

namespace startup {

// Reads the names and gives each role the colour its name matches. False when the file cannot
// be opened (the roles then keep their colours).
bool LoadPalette(const std::string& path, ucommon::Palette& palette);

}  // namespace startup
