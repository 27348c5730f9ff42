// The top cap of a tube, where its record says there is one: the description line
// "Top cap: grid 1." (German "Anschlusskappe oben: Gitter 1.") names the electrode brought out
// at the top of the bulb, which the pin lines do not list. The base diagram of the web catalog
// draws it beside the pins.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ubase/electrode_model.h"

namespace ubase {

struct TopCap {
  std::string text;     // the words after the colon, up to the full stop (code page 437)
  PinReading electrode;  // read as a pin line; Unknown when the words say no plain electrode
};

// The top cap named by one description line; nothing for any other line.
std::optional<TopCap> TopCapOfLine(std::string_view line);

// The first top cap a record's description lines name.
std::optional<TopCap> TopCapOf(std::span<const std::string> descriptionLines);

}  // namespace ubase
