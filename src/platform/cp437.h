// Code page 437, the character set of the DOS text screen, mapped to Unicode.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The Unicode character that shows code page 437 byte b on the screen (0x00-0x1F and 0x7F are
// the screen glyphs: smileys, card suits, arrows, the house).
char32_t Cp437ToUnicode(std::uint8_t b);

// The same character encoded as UTF-8.
std::string Cp437ToUtf8(std::uint8_t b);

// A readable ASCII stand-in for terminals that cannot show Unicode: letters and digits as they
// are, box drawing as + - |, shades and blocks as # and the like, accented letters without accent.
char Cp437ToAscii(std::uint8_t b);

// The symbols of the terminal's line-drawing set that stand in for code page 437 characters on a
// terminal without Unicode: double lines become single ones, shades the checker board.
enum class LineGlyph : std::uint8_t {
  kNone,
  kHorizontal,
  kVertical,
  kTopLeft,
  kTopRight,
  kBottomLeft,
  kBottomRight,
  kTeeRight,  // a vertical line with a branch to the right
  kTeeLeft,
  kTeeDown,
  kTeeUp,
  kCross,
  kShade,
  kBlock,
  kDegree,
  kPlusMinus,
  kBullet,
  kArrowUp,
  kArrowDown,
  kArrowLeft,
  kArrowRight,
  kDiamond,
  kLessEqual,
  kGreaterEqual,
  kPi,
  kPound,
};

LineGlyph Cp437LineGlyph(std::uint8_t b);

}  // namespace platform
