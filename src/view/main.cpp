// zelvo-view-term [--size COLUMNSxROWS] [--colours 256|24bit] PICTURE.png
// Shows a PNG in the terminal with Unicode half blocks (blanks in colour where the locale's
// character set is not UTF-8); zelvo-view runs it when no picture viewer is installed. Without
// --size it fits the picture to the terminal window; without --colours it uses 24-bit colour
// when COLORTERM says the terminal has it, else 256 colours.
// The drawing is at most kMaxColumns x kMaxRows cells, whatever the window or --size says.
// Exit codes: 0 shown, 1 the picture cannot be read or there is not enough memory, 2 usage
// error.
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#include "platform/character_set.h"
#include "platform/shown_text.h"
#include "view/half_blocks.h"

namespace {

constexpr int kUsage = 2;
constexpr int kFailed = 1;
// A bound on the output (some 20 MB of text at most), far beyond any real window: a huge
// window or --size must not make the drawing take gigabytes.
constexpr int kMaxColumns = 1000;
constexpr int kMaxRows = 500;

int Usage() {
  std::fputs("usage: zelvo-view-term [--size COLUMNSxROWS] [--colours 256|24bit] PICTURE\n",
             stderr);
  return kUsage;
}

bool ParseSize(std::string_view text, int& columns, int& rows) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  const auto number = [](std::string_view digits, int& value) {
    if (digits.empty() || digits.size() > 5) return false;
    value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    return value > 0;
  };
  return number(text.substr(0, x), columns) && number(text.substr(x + 1), rows);
}

void WindowSize(int& columns, int& rows) {
  winsize ws{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    columns = ws.ws_col;
    rows = ws.ws_row;
  }
}

view::ColourDepth DepthFromEnvironment() {
  const char* colorterm = std::getenv("COLORTERM");
  const std::string_view value = colorterm ? colorterm : "";
  return value == "truecolor" || value == "24bit" ? view::ColourDepth::Direct
                                                  : view::ColourDepth::Palette256;
}

int Run(int argc, char** argv) {
  int columns = 80, rows = 24;
  WindowSize(columns, rows);
  view::ColourDepth depth = DepthFromEnvironment();
  std::string path;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--size" && i + 1 < argc) {
      if (!ParseSize(argv[++i], columns, rows)) return Usage();
    } else if (arg == "--colours" && i + 1 < argc) {
      const std::string_view value = argv[++i];
      if (value == "256") {
        depth = view::ColourDepth::Palette256;
      } else if (value == "24bit") {
        depth = view::ColourDepth::Direct;
      } else {
        return Usage();
      }
    } else if (arg == "--" && i + 1 == argc - 1) {
      path = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && path.empty() && i == argc - 1) {
      path = arg;
    } else {
      return Usage();
    }
  }
  if (path.empty()) return Usage();
  columns = std::min(columns, kMaxColumns);
  rows = std::min(rows, kMaxRows);

  view::Picture picture;
  std::string error;
  if (!view::ReadPng(path, picture, error)) {
    std::fprintf(stderr, "zelvo-view-term: %s: %s\n", platform::ShownText(path).c_str(),
                 platform::ShownText(error).c_str());
    return kFailed;
  }
  const view::Picture scaled =
      view::Scaled(picture, view::FitToCells(picture.width, picture.height, columns, rows));
  // The character set as the program chooses it: half blocks only where the terminal shows UTF-8.
  const bool utf8 = platform::SelectCharacterSet(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"));
  const std::string text =
      view::HalfBlocks(scaled, depth, utf8 ? view::CellGlyph::HalfBlock : view::CellGlyph::Blank);
  std::fwrite(text.data(), 1, text.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : kFailed;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("zelvo-view-term: not enough memory to draw the picture\n", stderr);
    return kFailed;
  }
}
