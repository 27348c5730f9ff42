#include "site/page_names.h"

#include <array>
#include <cstdio>

namespace site {
namespace {

bool Kept(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

void AppendEncoded(char c, std::string& out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto b = static_cast<unsigned char>(c);
  out += '_';
  out += kHex[b >> 4];
  out += kHex[b & 0x0F];
}

// The names some file systems keep for devices, whatever follows the dot.
bool IsDeviceName(std::string_view stem) {
  static constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
  for (std::string_view device : kDevices) {
    if (stem == device) return true;
  }
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
         stem[3] >= '0' && stem[3] <= '9';
}

}  // namespace

std::string TypePageName(std::string_view cp437Name) {
  std::string stem;
  stem.reserve(cp437Name.size() + 8);
  for (char c : cp437Name) {
    // A leading hyphen is encoded too, so that no tool reads a page name as an option.
    if (Kept(c) && !(stem.empty() && c == '-')) {
      stem += c;
    } else {
      AppendEncoded(c, stem);
    }
  }
  // A device name gets its last letter encoded: still one name, no longer the device.
  if (IsDeviceName(stem)) {
    const char last = stem.back();
    stem.pop_back();
    AppendEncoded(last, stem);
  }
  return stem + ".html";
}

std::string CategoryPageName(int category) {
  char name[32];
  std::snprintf(name, sizeof name, "category-%02d.html", category);
  return name;
}

}  // namespace site
