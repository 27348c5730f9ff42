// A framed, shadowed menu of up to 20 entries with a selection bar and hot keys ("<" marks the
// hot key; an entry "-" is a separator line).
#pragma once

#include <array>
#include <cstdint>

#include "text/bounded_string.h"
#include "ucommon/ui.h"

namespace ucommon {

using MenuEntry = text::BoundedString<50>;
using MenuEntries = std::array<MenuEntry, 20>;  // entry i is MenuEntries[i - 1]

constexpr std::uint8_t kMenuEscape = 255;

// Returns the chosen entry's number (1 to n) or kMenuEscape. The menu stays on the screen.
std::uint8_t PopupMenu(Ui& ui, int x, int y, MenuEntries entries);

}  // namespace ucommon
