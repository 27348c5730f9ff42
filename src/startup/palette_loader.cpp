#include "startup/palette_loader.h"

#include <array>

#include "platform/text_file.h"
#include "text/text_line.h"
#include "text/bounded_string.h"

namespace startup {

bool LoadPalette(const std::string& path, ucommon::Palette& palette) {
  std::array<text::BoundedString<12>, ucommon::kRoleCount> names{};
  platform::LineReader reader;
  const bool opened = reader.Open(path);
  if (opened) {
    std::size_t n = 0;
    std::string line;
    while (n < names.size() && !reader.AtEnd()) {
      text::RemoveBlanksInto(reader.ReadLine(), line);
      if (!line.empty() && line.front() != '#') names[n++] = line;
    }
  }
  for (std::size_t role = 0; role < names.size(); ++role) {
    for (std::size_t colour = 0; colour < ucommon::kColourNames.size(); ++colour) {
      if (names[role] == ucommon::kColourNames[colour]) {
        palette.Set(static_cast<ucommon::ColourRole>(role + 1), static_cast<int>(colour));
      }
    }
  }
  return opened;
}

bool LoadPaletteFromFirst(const std::vector<std::string>& dirs, const std::string& name,
                          ucommon::Palette& palette) {
  for (const std::string& dir : dirs) {
    if (!dir.empty() && LoadPalette(dir + name, palette)) return true;
  }
  return false;
}

}  // namespace startup
