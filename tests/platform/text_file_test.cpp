#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <vector>

#include "platform/files.h"
#include "platform/signal_guard.h"
#include "support/temp_dir.h"

namespace {

// Each line is taken only after asking for the end, which may read the next block: the line
// must stay as it was until the next ReadLine.
std::vector<std::string> ReadAll(const std::string& path) {
  platform::LineReader reader;
  EXPECT_TRUE(reader.Open(path));
  std::vector<std::string> lines;
  bool atEnd = reader.AtEnd();
  while (!atEnd) {
    const std::string_view line = reader.ReadLine();
    atEnd = reader.AtEnd();
    lines.emplace_back(line);
  }
  return lines;
}

using Lines = std::vector<std::string>;

// The lines beginning with C, read by skipping the others; at a seam a line may be handed out
// unlooked at, so each line is checked as the reader's callers do.
Lines LinesBeginningWithC(const std::string& path) {
  platform::LineReader reader;
  EXPECT_TRUE(reader.Open(path));
  Lines got;
  for (;;) {
    reader.SkipLinesNotBeginningWith("C");
    if (reader.AtEnd()) break;
    const std::string_view line = reader.ReadLine();
    reader.AtEnd();  // which may read the next block: the line must stay as it was
    if (line.starts_with("C")) got.emplace_back(line);
  }
  return got;
}

TEST(LineReader, EveryDosLineEndEndsALine) {
  testsupport::TempDir dir;
  struct Case {
    std::string bytes;
    Lines lines;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\x1a"
       "b\nc\n",
       {"a"}},
      {"", {}},
      {"\x1a", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadAll(dir.Write("f.txt", c.bytes)), c.lines) << c.bytes;
}

TEST(LineReader, LinesAreCutTo255AndTheRestOfTheLineIsSkipped) {
  testsupport::TempDir dir;
  const std::string longLine = std::string(255, 'a') + std::string(70000, 'b');
  const Lines lines = ReadAll(dir.Write("f.txt", longLine + "\r\nnext\r\n"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(255, 'a'));
  EXPECT_EQ(lines[1], "next");
}

// A long line that lies whole inside one read is cut as well, whatever ends it.
TEST(LineReader, ALongLineInsideTheBufferIsCutTo255) {
  testsupport::TempDir dir;
  const std::string cut(255, 'a');
  const std::string longLine = cut + "bcdef";
  for (const char* end : {"\n", "\r", "\r\n", "\x1a"}) {
    const Lines lines = ReadAll(dir.Write("f.txt", "first\n" + longLine + end + "next\n"));
    const Lines expected = end[0] == '\x1a' ? Lines{"first", cut} : Lines{"first", cut, "next"};
    EXPECT_EQ(lines, expected) << static_cast<int>(end[0]);
  }
  EXPECT_EQ(ReadAll(dir.Write("f.txt", longLine)), Lines{cut});  // no line end at all
}

// The carriage return is the last byte of the first block read, the line feed the first of
// the second. The second read is a full one, so it overwrites the whole buffer: a line still
// pointing into the buffer would show the new bytes.
TEST(LineReader, ALineEndSplitAcrossTheBufferIsOneLineEnd) {
  testsupport::TempDir dir;
  std::string bytes;
  constexpr std::size_t kHalf = platform::LineReader::kBlockSize / 2;
  for (std::size_t i = 0; i < kHalf - 4; ++i) bytes += "x\n";
  bytes += "abcdefy\r";  // the carriage return is the last byte of the first block read
  ASSERT_EQ(bytes.size(), platform::LineReader::kBlockSize);
  bytes += "\n" + std::string(platform::LineReader::kBlockSize, 'z') + "\nlast";
  const Lines lines = ReadAll(dir.Write("f.txt", bytes));
  ASSERT_EQ(lines.size(), kHalf - 1);
  EXPECT_EQ(lines[kHalf - 5], "x");
  EXPECT_EQ(lines[kHalf - 4], "abcdefy");
  EXPECT_EQ(lines[kHalf - 3], std::string(255, 'z'));
  EXPECT_EQ(lines[kHalf - 2], "last");
}

// The reader reads the file in blocks; these lines stand across the seam. A full block of
// other lines follows, so the read after the seam overwrites the whole buffer: a line left
// pointing into it would show those bytes.
TEST(LineReader, LinesAcrossTheBufferSeamAreReadWhole) {
  testsupport::TempDir dir;
  constexpr std::size_t kPiece = platform::LineReader::kBlockSize;
  struct Case {
    const char* what;
    std::string tail;  // written from 10 bytes before the seam on
    Lines lines;       // the lines read from there
  };
  const Case cases[] = {
      {"LF line", "0123456789abcdef\nnext\n", {"0123456789abcdef", "next"}},
      {"CR line", "0123456789abcdef\rnext\r", {"0123456789abcdef", "next"}},
      {"CR LF line", "0123456789abcdef\r\nnext\n", {"0123456789abcdef", "next"}},
      {"Ctrl-Z after the seam", "0123456789ab\032cd\nnext\n", {"0123456789ab"}},
      {"CR before, Ctrl-Z after", "012345678\r\x1anext\n", {"012345678"}},
      {"long line", std::string(300, 'q') + "\nnext\n", {std::string(255, 'q'), "next"}},
      {"LF the block's last byte", "012345678\nnext\n", {"012345678", "next"}},
      {"CR the block's last byte, LF the next's first",
       "012345678\r\nnext\n",
       {"012345678", "next"}},
      {"CR alone the block's last byte", "012345678\rnext\n", {"012345678", "next"}},
      {"CR the block's last byte, a CR next", "012345678\r\rnext\n", {"012345678", "", "next"}},
      {"empty line ends the block", "01234567\n\nnext\n", {"01234567", "", "next"}},
  };
  for (const Case& c : cases) {
    // Full lines of 8 characters up to 10 bytes before the seam, then one short line.
    std::string bytes;
    while (bytes.size() + 9 <= kPiece - 10) bytes += "1234567\n";
    const std::size_t filler = kPiece - 10 - bytes.size();
    bytes += std::string(filler - 1, 'f') + "\n";
    const auto before = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    bytes += c.tail;
    std::size_t trailers = 0;
    for (; bytes.size() < 2 * kPiece + 100; ++trailers) bytes += "trailer\n";
    const Lines lines = ReadAll(dir.Write("f.txt", bytes));
    ASSERT_GE(lines.size(), before + c.lines.size()) << c.what;
    const auto from = lines.begin() + static_cast<std::ptrdiff_t>(before);
    EXPECT_EQ(Lines(from, from + static_cast<std::ptrdiff_t>(c.lines.size())), c.lines) << c.what;
    // Then the trailer, unless a Ctrl-Z ended the file.
    if (c.tail.find('\x1a') != std::string::npos) trailers = 0;
    EXPECT_EQ(lines.size(), before + c.lines.size() + trailers) << c.what;
    if (trailers > 0) {
      EXPECT_EQ(lines.back(), "trailer") << c.what;
    }
  }
}

TEST(LineReader, ALineStaysReadableAfterAskingForTheEnd) {
  testsupport::TempDir dir;
  // The first line fills the first block exactly, so asking for the end reads the next one.
  const std::string first = std::string(platform::LineReader::kBlockSize - 1, 'a');
  platform::LineReader reader;
  ASSERT_TRUE(reader.Open(dir.Write("f.txt", first + "\n" + std::string(100, 'b') + "\n")));
  const std::string_view line = reader.ReadLine();
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_EQ(line, std::string(255, 'a'));
  EXPECT_EQ(reader.ReadLine(), std::string(100, 'b'));
}

// Each line's offset is where it begins in the file, and reading on from a seek to it gives
// the same lines as reading from the top, wherever the block seams fall.
TEST(LineReader, OffsetsOfLinesAndSeekingBackToThem) {
  testsupport::TempDir dir;
  std::string bytes;
  std::vector<std::uint64_t> starts;
  const char* ends[] = {"\r\n", "\n", "\r", "\r\n\r\n"};
  for (std::size_t i = 0; bytes.size() < platform::LineReader::kBlockSize + 1000; ++i) {
    starts.push_back(bytes.size());
    bytes += std::string(i % 300, static_cast<char>('a' + i % 26)) + ends[i % 4];
    if (i % 4 == 3) starts.push_back(bytes.size() - 2);  // the empty line
  }
  const std::string path = dir.Write("f.txt", bytes);
  const Lines all = ReadAll(path);
  ASSERT_EQ(all.size(), starts.size());
  platform::LineReader reader;
  ASSERT_TRUE(reader.Open(path));
  for (std::size_t i = 0; i < starts.size(); ++i) {
    reader.ReadLine();
    ASSERT_EQ(reader.LineOffset(), starts[i]) << "line " << i;
  }
  for (std::size_t i = 0; i < starts.size(); i += 97) {
    ASSERT_TRUE(reader.Seek(starts[i]));
    for (std::size_t j = i; j < std::min(starts.size(), i + 400); ++j) {
      ASSERT_FALSE(reader.AtEnd()) << i;
      ASSERT_EQ(reader.ReadLine(), all[j]) << "from line " << i << ", line " << j;
      ASSERT_EQ(reader.LineOffset(), starts[j]);
    }
  }
  platform::FileIdentity before, after;
  ASSERT_TRUE(reader.Identity(before));
  EXPECT_EQ(before.size, bytes.size());
  dir.Write("f.txt", bytes + "x");
  ASSERT_TRUE(reader.Identity(after));
  EXPECT_NE(before, after);
}

// Skipping the lines that cannot begin with a wanted letter leaves exactly the others, at
// their offsets, across the block seams and with every kind of line end.
TEST(LineReader, SkippingLinesLeavesThoseThatBeginWithTheWantedLetters) {
  testsupport::TempDir dir;
  const std::string words[] = {"CPNM A", "  CPCT 1", "pin", "\tRECS 3", "", "Dx", "# C", "   "};
  const char* ends[] = {"\r\n", "\n", "\r"};
  std::string bytes;
  for (std::size_t i = 0; bytes.size() < platform::LineReader::kBlockSize * 2 + 500; ++i) {
    bytes += words[i % 8] + std::string(i % 7 == 0 ? 250 : 0, 'x') + ends[i % 3];
  }
  bytes +=
      "CPNM end\x1a"
      "CPNM after";
  const std::string path = dir.Write("f.txt", bytes);
  // Few characters are looked for in one pass with the line ends; many, one byte at a time.
  for (const std::string_view letters : {"CRD", "CRDXYZWV"}) {
    const auto wanted = [letters](std::string_view line) {
      const std::size_t first = line.find_first_not_of(" \t");
      return first != std::string_view::npos && letters.find(line[first]) != std::string_view::npos;
    };
    Lines expected;
    std::vector<std::uint64_t> offsets;
    platform::LineReader all;
    ASSERT_TRUE(all.Open(path));
    while (!all.AtEnd()) {
      const std::string_view line = all.ReadLine();
      if (!wanted(line)) continue;
      expected.emplace_back(line);
      offsets.push_back(all.LineOffset());
    }
    Lines got;
    std::vector<std::uint64_t> gotOffsets;
    platform::LineReader reader;
    ASSERT_TRUE(reader.Open(path));
    for (;;) {
      reader.SkipLinesNotBeginningWith(letters);
      if (reader.AtEnd()) break;
      const std::string_view line = reader.ReadLine();
      // At a seam a line may be handed out unlooked at; the reader's caller checks each line.
      if (!wanted(line)) continue;
      got.emplace_back(line);
      gotOffsets.push_back(reader.LineOffset());
    }
    EXPECT_EQ(got, expected) << letters;
    EXPECT_EQ(gotOffsets, offsets) << letters;
    EXPECT_EQ(got.back(), "CPNM end") << letters;
  }
}

// The lines passed over end just before, at and just after the seam, in every way a line can.
TEST(LineReader, SkippingLinesAcrossTheSeam) {
  testsupport::TempDir dir;
  constexpr std::size_t kSeam = platform::LineReader::kBlockSize;
  for (const std::string ending : {"\r\n", "\r", "\n"}) {
    for (std::size_t shift = 0; shift < 4; ++shift) {
      std::string bytes;
      while (bytes.size() + 8 < kSeam - shift) bytes += "pin " + ending;
      bytes += std::string(kSeam - shift - bytes.size(), 'p');
      bytes += ending + "CPNM A" + ending + "pin" + ending + "CPNM B";
      EXPECT_EQ(LinesBeginningWithC(dir.Write("f.txt", bytes)), (Lines{"CPNM A", "CPNM B"}))
          << shift << " " << ending.size();
    }
  }
}

// A wanted line read just before the end of a full block, and a line passed over that begins
// on the block's very last byte: the next wanted lines lie in the next block.
TEST(LineReader, SkippingALineThatBeginsOnTheLastByteOfABlock) {
  testsupport::TempDir dir;
  constexpr std::size_t kSeam = platform::LineReader::kBlockSize;
  for (const std::string ending : {"\r\n", "\r", "\n"}) {
    const std::string wantedLine = "CPNM A" + ending;
    std::string bytes;
    while (bytes.size() + 3 + ending.size() + wantedLine.size() < kSeam - 1) {
      bytes += "pin" + ending;
    }
    bytes += std::string(kSeam - 1 - bytes.size() - wantedLine.size() - ending.size(), 'q');
    bytes += ending + wantedLine + "p";
    ASSERT_EQ(bytes.size(), kSeam);
    bytes += ending + "CPNM B" + ending + "pin" + ending + "CPNM C";
    EXPECT_EQ(LinesBeginningWithC(dir.Write("f.txt", bytes)), (Lines{"CPNM A", "CPNM B", "CPNM C"}))
        << ending.size();
  }
}

// A wanted line, handed out in place, whose line end begins on the block's last byte; a full
// block of lines passed over follows, so a line left pointing into the buffer would show them.
TEST(LineReader, SkippingToAWantedLineThatEndsOnTheLastByteOfABlock) {
  testsupport::TempDir dir;
  constexpr std::size_t kSeam = platform::LineReader::kBlockSize;
  for (const std::string ending : {"\r\n", "\r", "\n"}) {
    const std::string wantedLine = "CPNM A";
    std::string bytes;
    while (bytes.size() + 2 * (4 + ending.size()) + wantedLine.size() < kSeam - 1) {
      bytes += "pin" + ending;
    }
    bytes += std::string(kSeam - 1 - bytes.size() - wantedLine.size() - ending.size(), 'q');
    bytes += ending + wantedLine;
    ASSERT_EQ(bytes.size(), kSeam - 1);
    bytes += ending;
    while (bytes.size() < 2 * kSeam + 100) bytes += "pin" + ending;
    bytes += "CPNM B" + ending;
    EXPECT_EQ(LinesBeginningWithC(dir.Write("f.txt", bytes)), (Lines{"CPNM A", "CPNM B"}))
        << ending.size() << " " << static_cast<int>(ending[0]);
  }
}

TEST(LineReader, ReadingAtTheEndGivesAnEmptyLine) {
  testsupport::TempDir dir;
  platform::LineReader reader;
  ASSERT_TRUE(reader.Open(dir.Write("f.txt", "")));
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(reader.ReadLine(), "");
}

// /proc/self/mem opens as a regular file, but reading its first bytes fails with EIO.
TEST(LineReader, AReadErrorAfterOpeningEndsTheFileAndIsReported) {
  testsupport::TempDir dir;
  ASSERT_EQ(::symlink("/proc/self/mem", (dir / "mem.txt").c_str()), 0);
  platform::LineReader reader;
  ASSERT_TRUE(reader.Open(dir / "mem.txt"));
  EXPECT_FALSE(reader.Failed());
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_TRUE(reader.Failed());
  EXPECT_EQ(reader.ReadLine(), "");

  ASSERT_TRUE(reader.Open(dir.Write("f.txt", "line\n")));  // a fresh file starts unfailed
  EXPECT_FALSE(reader.Failed());
  EXPECT_EQ(reader.ReadLine(), "line");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.Failed());
}

// A walk through a huge file must not outlast an ending signal: the reader stops at the next
// block, and a line further on is never handed out.
TEST(LineReader, AnEndingSignalEndsTheFileAtTheNextBlock) {
  testsupport::TempDir dir;
  const std::string blocks(3 * platform::LineReader::kBlockSize, 'x');
  const std::string path = dir.Write("f.txt", "first\n" + blocks + "\nlast\n");
  const platform::SignalGuard guard;
  platform::LineReader reader;
  ASSERT_TRUE(reader.Open(path));
  EXPECT_EQ(reader.ReadLine(), "first");
  ASSERT_EQ(::raise(SIGTERM), 0);
  std::vector<std::string> rest;
  while (!reader.AtEnd()) rest.emplace_back(reader.ReadLine());
  EXPECT_EQ(std::count(rest.begin(), rest.end(), "last"), 0);
  EXPECT_LE(rest.size(), 1u);
  EXPECT_FALSE(reader.Failed());
}

TEST(LineReader, OnlyRegularFilesOpen) {
  testsupport::TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  platform::LineReader reader;
  EXPECT_FALSE(reader.Open(dir / "fifo"));  // and does not block
  EXPECT_FALSE(reader.Open(dir.Path().string()));
  EXPECT_FALSE(reader.Open(dir / "missing"));
  EXPECT_FALSE(reader.Open("/dev/null"));
}

TEST(Files, DataFilesAreFoundWithoutRegardToLetterCase) {
  testsupport::TempDir dir;
  dir.Write("Library/Base/B9A.PNG", "x");
  dir.Write("bin/zelvocat", "");
  EXPECT_EQ(platform::ResolveCase(dir / "library/base/b9a.png"), dir / "Library/Base/B9A.PNG");
  EXPECT_EQ(platform::ResolveCase(dir / "bin/../LIBRARY/base/b9a.png"),
            dir / "bin/../Library/Base/B9A.PNG");
  EXPECT_EQ(platform::ResolveCase(dir / "library/base/none.png"), dir / "Library/Base/none.png");
  platform::LineReader reader;
  EXPECT_TRUE(reader.Open(dir / "LIBRARY/BASE/b9a.png"));
}

}  // namespace
