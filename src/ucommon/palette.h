// The twelve colour roles every widget draws with, and the sixteen colour names a palette file
// may give them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace ucommon {

enum class ColourRole : int {
  DesktopText = 1,
  DesktopBack,
  DialogText,
  DialogBack,
  ErrorText,
  ErrorBack,
  MenuText,
  MenuHotkey,
  MenuBack,
  SelectText,
  SelectHotkey,
  SelectBack,
};

constexpr int kRoleCount = 12;

// Colour names, index = DOS colour number.
constexpr std::array<std::string_view, 16> kColourNames = {
    "black",    "blue",         "green",    "cyan",      "red",        "magenta",
    "brown",    "lightgray",    "darkgray", "lightblue", "lightgreen", "lightcyan",
    "lightred", "lightmagenta", "yellow",   "white"};

// Colour numbers 0-15 by role; every role is black until a palette file sets it.
struct Palette {
  std::array<std::uint8_t, kRoleCount> colours{};

  int operator[](ColourRole role) const { return colours[static_cast<std::size_t>(role) - 1]; }
  void Set(ColourRole role, int colour) {
    colours[static_cast<std::size_t>(role) - 1] = static_cast<std::uint8_t>(colour);
  }
};

}  // namespace ucommon
