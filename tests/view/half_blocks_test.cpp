// The terminal picture renderer: PNG files read with libpng (and refused when they are not
// pictures), fitted to the window, and written as half blocks with only colour sequences.
#include "view/half_blocks.h"

#include <png.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

const std::string kRenderer = std::string(ZELVO_STAGE_DIR) + "/bin/zelvo-view-term";

// Writes an RGBA picture with libpng's own writer.
void WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgba) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr))
      << image.message;
}

TEST(ReadPng, ReadsThePixelsWithTransparencyOverWhite) {
  testsupport::TempDir dir;
  const std::string file = dir / "two.png";
  // Red, and a fully transparent pixel.
  WritePng(file, 2, 1, {255, 0, 0, 255, 0, 0, 255, 0});
  view::Picture picture;
  std::string error;
  ASSERT_TRUE(view::ReadPng(file, picture, error)) << error;
  EXPECT_EQ(picture.width, 2);
  EXPECT_EQ(picture.height, 1);
  EXPECT_EQ(picture.rgb, (std::vector<std::uint8_t>{255, 0, 0, 255, 255, 255}));
}

TEST(ReadPng, RefusesWhatIsNoPicture) {
  testsupport::TempDir dir;
  testsupport::TempDir sub;
  WritePng(dir / "good.png", 4, 4, std::vector<std::uint8_t>(64, 200));
  std::string bytes = dir.Read("good.png");
  const std::string truncated = dir.Write("truncated.png", bytes.substr(0, bytes.size() / 2));
  const std::string text = dir.Write("text.png", "not a picture\n");
  const std::string empty = dir.Write("empty.png", "");
  const std::string fifo = dir / "fifo.png";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path :
       {truncated, text, empty, fifo, sub.Path().string(), dir / "missing.png"}) {
    view::Picture picture;
    std::string error;
    EXPECT_FALSE(view::ReadPng(path, picture, error)) << path;
    EXPECT_FALSE(error.empty()) << path;
  }
}

TEST(FitToCells, KeepsTheProportionsInsideTheWindow) {
  const struct {
    int width, height, columns, rows;
    view::Size fits;
  } kCases[] = {
      {400, 440, 80, 21, {38, 42}},   // the shipped base pictures in an 80x25 window
      {400, 440, 20, 100, {20, 22}},  // a narrow window: the width limits
      {10, 10, 80, 24, {48, 48}},     // a small picture grows
      {1000, 1, 80, 24, {80, 1}},     // never below one pixel
  };
  for (const auto& c : kCases) {
    const view::Size s = view::FitToCells(c.width, c.height, c.columns, c.rows);
    EXPECT_EQ(s.width, c.fits.width) << c.width << "x" << c.height;
    EXPECT_EQ(s.height, c.fits.height) << c.width << "x" << c.height;
  }
}

TEST(Scaled, AveragesTheAreaEachPixelCovers) {
  view::Picture p{2, 2, {0, 0, 0, 255, 255, 255, 255, 255, 255, 100, 100, 100}};
  const view::Picture one = view::Scaled(p, {1, 1});
  EXPECT_EQ(one.rgb, (std::vector<std::uint8_t>{153, 153, 153}));
  const view::Picture same = view::Scaled(p, {2, 2});
  EXPECT_EQ(same.rgb, p.rgb);
}

TEST(PaletteColour, PicksTheNearestOfTheCubeAndTheGreys) {
  EXPECT_EQ(view::PaletteColour(0, 0, 0), 16);
  EXPECT_EQ(view::PaletteColour(255, 255, 255), 231);
  EXPECT_EQ(view::PaletteColour(255, 0, 0), 196);
  EXPECT_EQ(view::PaletteColour(0, 0, 255), 21);
  EXPECT_EQ(view::PaletteColour(128, 128, 128), 244);
  EXPECT_EQ(view::PaletteColour(95, 135, 175), 67);
}

TEST(HalfBlocks, WritesTwoPixelRowsPerLine) {
  // One column, three rows: red over green, then blue over nothing.
  const view::Picture p{1, 3, {255, 0, 0, 0, 255, 0, 0, 0, 255}};
  EXPECT_EQ(view::HalfBlocks(p, view::ColourDepth::Direct),
            "\x1b[38;2;255;0;0m\x1b[48;2;0;255;0m\xe2\x96\x80\x1b[0m\n"
            "\x1b[38;2;0;0;255m\x1b[49m\xe2\x96\x80\x1b[0m\n");
  EXPECT_EQ(view::HalfBlocks(p, view::ColourDepth::Palette256),
            "\x1b[38;5;196m\x1b[48;5;46m\xe2\x96\x80\x1b[0m\n"
            "\x1b[38;5;21m\x1b[49m\xe2\x96\x80\x1b[0m\n");
  // A colour that stays the same along a line is set once.
  const view::Picture grey{3, 2, std::vector<std::uint8_t>(18, 128)};
  EXPECT_EQ(view::HalfBlocks(grey, view::ColourDepth::Palette256),
            "\x1b[38;5;244m\x1b[48;5;244m\xe2\x96\x80\xe2\x96\x80\xe2\x96\x80\x1b[0m\n");
}

TEST(HalfBlocks, WithoutUtf8EachCellIsABlankInTheAverageOfItsTwoPixels) {
  // Red over green gives a blank on their mean; blue in an odd last row stands alone.
  const view::Picture p{1, 3, {255, 0, 0, 0, 255, 0, 0, 0, 255}};
  EXPECT_EQ(view::HalfBlocks(p, view::ColourDepth::Direct, view::CellGlyph::Blank),
            "\x1b[48;2;128;128;0m \x1b[0m\n"
            "\x1b[48;2;0;0;255m \x1b[0m\n");
  const view::Picture grey{3, 2, std::vector<std::uint8_t>(18, 128)};
  EXPECT_EQ(view::HalfBlocks(grey, view::ColourDepth::Palette256, view::CellGlyph::Blank),
            "\x1b[48;5;244m   \x1b[0m\n");
}

// The renderer follows the character set as the program chooses it: in a locale without
// UTF-8 not one byte of its picture lies outside ASCII, so no 8-bit terminal shows garbage.
TEST(ZelvoViewTerm, DrawsOnlyAsciiWhereTheLocaleIsNotUtf8) {
  testsupport::TempDir dir;
  WritePng(dir / "p.png", 2, 2, std::vector<std::uint8_t>(16, 255));
  for (const char* locale : {"C", "POSIX"}) {
    const platform::ScopedEnvironment lcAll("LC_ALL", locale);
    const testsupport::ProgramResult shown =
        testsupport::RunProgram(kRenderer, {"--size", "10x5", "--colours", "24bit", dir / "p.png"});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_FALSE(shown.out.empty());
    EXPECT_TRUE(std::all_of(shown.out.begin(), shown.out.end(), [](char c) {
      return static_cast<unsigned char>(c) < 0x80;
    })) << locale;
  }
  const platform::ScopedEnvironment lcAll("LC_ALL", "C.UTF-8");
  const testsupport::ProgramResult utf8 =
      testsupport::RunProgram(kRenderer, {"--size", "10x5", "--colours", "24bit", dir / "p.png"});
  EXPECT_NE(utf8.out.find("\xe2\x96\x80"), std::string::npos);
}

// The program itself: a picture in 24-bit colour when COLORTERM says so; for a file it cannot
// read, a message in which no byte of the path can reach the terminal as a control.
TEST(ZelvoViewTerm, DrawsAPictureAndNamesABadFileSafely) {
  const platform::ScopedEnvironment lcAll("LC_ALL", "C.UTF-8");
  testsupport::TempDir dir;
  WritePng(dir / "p.png", 2, 2, std::vector<std::uint8_t>(16, 255));
  testsupport::ProgramResult shown =
      testsupport::RunProgram(kRenderer, {"--size", "10x5", "--colours", "24bit", dir / "p.png"});
  EXPECT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_EQ(shown.out.substr(0, 20), "\x1b[38;2;255;255;255m\x1b");

  const std::string hostile = dir.Write("\x1b[2J\x1b]0;x\x07.png", "junk");
  testsupport::ProgramResult refused = testsupport::RunProgram(kRenderer, {hostile});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err.find('\x1b'), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("?[2J?]0;x?.png"), std::string::npos) << refused.err;

  EXPECT_EQ(testsupport::RunProgram(kRenderer, {}).exitCode, 2);
  EXPECT_EQ(testsupport::RunProgram(kRenderer, {"--size", "0x5", dir / "p.png"}).exitCode, 2);
}

// Without --colours the depth follows COLORTERM: 24-bit colour only for the two values that
// promise it.
TEST(ZelvoViewTerm, TakesTwentyFourBitColourOnlyWhenColortermSaysSo) {
  const platform::ScopedEnvironment lcAll("LC_ALL", "C.UTF-8");
  testsupport::TempDir dir;
  WritePng(dir / "p.png", 2, 2, std::vector<std::uint8_t>(16, 255));
  const struct {
    std::optional<std::string> colorterm;
    const char* start;
  } cases[] = {
      {"truecolor", "\x1b[38;2;255;255;255m"}, {"24bit", "\x1b[38;2;255;255;255m"},
      {std::nullopt, "\x1b[38;5;231m"},       {"", "\x1b[38;5;231m"},
      {"256", "\x1b[38;5;231m"},              {"yes", "\x1b[38;5;231m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colorterm.value_or("(unset)"));
    const platform::ScopedEnvironment colorterm("COLORTERM", c.colorterm);
    const testsupport::ProgramResult shown =
        testsupport::RunProgram(kRenderer, {"--size", "10x5", dir / "p.png"});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(shown.out.substr(0, std::string(c.start).size()), c.start);
  }
}

// A window (or --size) larger than any real one is drawn at most 1000 x 500 cells.
TEST(ZelvoViewTerm, TheDrawingIsBoundedWhateverTheSize) {
  const platform::ScopedEnvironment lcAll("LC_ALL", "C.UTF-8");
  testsupport::TempDir dir;
  WritePng(dir / "p.png", 2, 2, std::vector<std::uint8_t>(16, 255));
  const testsupport::ProgramResult shown =
      testsupport::RunProgram(kRenderer, {"--size", "2000x1000", "--colours", "256", dir / "p.png"});
  EXPECT_EQ(shown.exitCode, 0) << shown.err;
  std::size_t lines = 0, widest = 0, start = 0;
  while (start < shown.out.size()) {
    const std::size_t end = shown.out.find('\n', start);
    const std::string line = shown.out.substr(start, end - start);
    std::size_t cells = 0;
    for (std::size_t at = line.find("\xe2\x96\x80"); at != std::string::npos;
         at = line.find("\xe2\x96\x80", at + 1)) {
      ++cells;
    }
    widest = std::max(widest, cells);
    ++lines;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  EXPECT_EQ(lines, 500u);
  EXPECT_EQ(widest, 1000u);
}

// A small file can hold a picture of many pixels; one far larger than a base picture needs is
// refused before it is decoded.
TEST(ReadPng, RefusesAPictureFarLargerThanABaseNeeds) {
  testsupport::TempDir dir;
  WritePng(dir / "huge.png", 2049, 2048, std::vector<std::uint8_t>(2049u * 2048u * 4u, 255));
  EXPECT_LT(std::filesystem::file_size(dir / "huge.png"), 200u * 1024u);
  view::Picture picture;
  std::string error;
  EXPECT_FALSE(view::ReadPng(dir / "huge.png", picture, error));
  EXPECT_EQ(error, "the picture is too large");
  EXPECT_TRUE(picture.rgb.empty());
}

}  // namespace
