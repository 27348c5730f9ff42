// Feeds arbitrary bytes to the palette reader as the palette file. Every input is read, and
// every role must come out with one of the sixteen colours.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "startup/palette_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::Installation& install = fuzzsupport::Installation::Get();
  const std::string path = install.Write("palette/fuzz.pal", data, size);
  ucommon::Palette palette = fuzzsupport::FuzzPalette();
  if (!startup::LoadPalette(path, palette)) std::abort();
  for (int role = 1; role <= ucommon::kRoleCount; ++role) {
    const int colour = palette[static_cast<ucommon::ColourRole>(role)];
    if (colour < 0 || colour >= static_cast<int>(ucommon::kColourNames.size())) std::abort();
  }
  return 0;
}
