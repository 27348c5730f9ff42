// Room view: zelvo-view-term, the picture helper's half-block renderer, a program of its own.
// It may use platform only.
//
// zelvo-view's own way to show a picture when no viewer is installed: the PNG, read with
// libpng, scaled to the terminal window and written as Unicode upper half blocks, each cell
// carrying two pixels (foreground above, background below) in 256 or 24-bit colour; without
// UTF-8, as blanks in the average colour of the two.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace view {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height pixels, three bytes each, row by row
};

// Reads a PNG file of any colour type, transparency laid over white. False, with a reason,
// when the file is not a regular file, not a PNG, damaged, or larger than kMaxPixels.
bool ReadPng(const std::string& path, Picture& picture, std::string& error);

// A base picture needs far fewer: 2048 x 2048 pixels are more than twice what the largest
// drawing shows, and reading them takes 12 MB.
inline constexpr long kMaxPixels = 2048L * 2048;

struct Size {
  int width;
  int height;
};

// The size in pixels of the picture fitted into a window of columns x rows cells, its
// proportions kept: a cell is one pixel wide and two high. At least one pixel each way.
Size FitToCells(int width, int height, int columns, int rows);

// The picture scaled to the size, each new pixel the average of the area it covers.
Picture Scaled(const Picture& picture, Size size);

enum class ColourDepth { Palette256, Direct };

// The nearest of the xterm palette's 6x6x6 colour cube and 24 greys (colours 16 to 255).
int PaletteColour(std::uint8_t r, std::uint8_t g, std::uint8_t b);

// What each cell is drawn with: the upper half block, where the terminal shows UTF-8, or a
// blank in the average colour of its two pixels, where it shows only ASCII (half the height
// of detail, but no bytes the terminal would show as garbage).
enum class CellGlyph { HalfBlock, Blank };

// The picture as text: one line per two pixel rows, each ended by a colour reset and a line
// feed. Only the escape sequences for the colours and the cell glyph are written.
std::string HalfBlocks(const Picture& picture, ColourDepth depth,
                       CellGlyph glyph = CellGlyph::HalfBlock);

}  // namespace view
