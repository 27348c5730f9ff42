#include "ubase/base_geometry.h"

#include <algorithm>

#include "text/text_line.h"

namespace ubase {
namespace {

// n pins on a circle of `positions` equal steps, pin 1 one step past the mark: the empty
// position of B7G and B9A is the mark.
constexpr std::array<double, 9> Stepped(std::size_t pins, int positions) {
  std::array<double, 9> angles{};
  for (std::size_t i = 0; i < pins; ++i) {
    angles[i] = static_cast<double>(i + 1) * 360.0 / positions;
  }
  return angles;
}

// n pins equally spaced, set symmetrically either side of the mark at the bottom.
constexpr std::array<double, 9> AroundMark(std::size_t pins) {
  std::array<double, 9> angles{};
  for (std::size_t i = 0; i < pins; ++i) {
    angles[i] = (static_cast<double>(i) + 0.5) * 360.0 / static_cast<double>(pins);
  }
  return angles;
}

constexpr BaseGeometry kBases[] = {
    {"B7G", 7, Stepped(7, 8), BaseMark::Gap},
    {"B9A", 9, Stepped(9, 10), BaseMark::Gap},
    {"Magnoval", 9, Stepped(9, 10), BaseMark::Gap},
    {"Octal", 8, AroundMark(8), BaseMark::OctalKey},
    {"Loctal", 8, AroundMark(8), BaseMark::LoctalKey},
    {"Rimlock", 8, AroundMark(8), BaseMark::RimPip},
    {"UX4", 4, AroundMark(4), BaseMark::HeaterPins},
    {"UX5", 5, AroundMark(5), BaseMark::HeaterPins},
    {"UX6", 6, AroundMark(6), BaseMark::HeaterPins},
    {"UX7", 7, AroundMark(7), BaseMark::HeaterPins},
};

struct Alias {
  std::string_view alias;
  std::string_view name;
};

constexpr Alias kAliases[] = {
    {"Noval", "B9A"}, {"B8A", "Rimlock"}, {"B8G", "Loctal"}, {"B9D", "Magnoval"}};

}  // namespace

const BaseGeometry* FindBaseGeometry(std::string_view baseType) {
  const std::size_t first = baseType.find_first_not_of(" \t");
  if (first == std::string_view::npos) return nullptr;
  baseType = baseType.substr(first, baseType.find_last_not_of(" \t") - first + 1);
  for (const Alias& a : kAliases) {
    if (text::SameIgnoringAsciiCase(baseType, a.alias)) baseType = a.name;
  }
  for (const BaseGeometry& base : kBases) {
    if (text::SameIgnoringAsciiCase(baseType, base.name)) return &base;
  }
  return nullptr;
}

}  // namespace ubase
