// Compares the line reader with a plain line splitter on every input: the same lines, each cut
// to 255 characters, with CR LF, a lone LF and a lone CR as line ends and Ctrl-Z as the end of
// the file. Each input is read twice: as it is, and placed behind a filler (short lines or one
// long line) so that one of its bytes, chosen by its first three bytes, is the last byte of
// the reader's first block, and followed by more lines. Any byte of the input can so fall on
// the seam between two reads of the buffer: its line ends, long lines and Ctrl-Z characters.
// Each reading is done twice, line by line and passing over the lines not wanted.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/text_file.h"

namespace {

constexpr std::size_t kMaxLine = 255;
constexpr std::size_t kBlock = platform::LineReader::kBlockSize;  // what one read takes

std::vector<std::string_view> SplitLines(std::string_view text) {
  text = text.substr(0, text.find('\x1a'));
  std::vector<std::string_view> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(at, kMaxLine));
      break;
    }
    lines.push_back(text.substr(at, std::min(end - at, kMaxLine)));
    at = end + 1;
    if (text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
  }
  return lines;
}

void ExpectTheSameLines(const std::string& bytes) {
  const std::string path = fuzzsupport::Installation::Get().Write("library/lines.txt", bytes);
  const std::vector<std::string_view> expected = SplitLines(bytes);
  platform::LineReader reader;
  if (!reader.Open(path)) std::abort();
  std::size_t read = 0;
  bool atEnd = reader.AtEnd();
  while (!atEnd) {
    const std::string_view line = reader.ReadLine();
    // Asking for the end may refill the buffer; the line must stay as it was.
    atEnd = reader.AtEnd();
    if (read >= expected.size() || line != expected[read]) std::abort();
    ++read;
  }
  if (read != expected.size() || reader.Failed() || !reader.ReadLine().empty()) std::abort();

  // Passing over the lines that cannot begin with C, R or D after their blanks leaves the
  // others, at their offsets. A line handed out unlooked at is checked, as callers do.
  const auto wanted = [](std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    return first != std::string_view::npos &&
           std::string_view("CRD").find(line[first]) != std::string_view::npos;
  };
  std::vector<std::string_view> expectedWanted;
  for (const std::string_view line : expected) {
    if (wanted(line)) expectedWanted.push_back(line);
  }
  if (!reader.Open(path)) std::abort();
  std::size_t taken = 0;
  for (;;) {
    reader.SkipLinesNotBeginningWith("CRD");
    if (reader.AtEnd()) break;
    const std::string_view line = reader.ReadLine();
    reader.AtEnd();
    if (!wanted(line)) continue;
    if (taken >= expectedWanted.size() || line != expectedWanted[taken] ||
        reader.LineOffset() !=
            static_cast<std::size_t>(expectedWanted[taken].data() - bytes.data())) {
      std::abort();
    }
    ++taken;
  }
  if (taken != expectedWanted.size() || reader.Failed()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  ExpectTheSameLines(input);
  if (size == 0) return 0;

  // The first byte's high bit chooses the filler; the rest of the first three bytes, which
  // input byte ends the first block (a later one falls on a later seam the same way).
  const unsigned first = data[0];
  std::size_t choice = first & 0x7f;
  if (size > 1) choice |= std::size_t{data[1]} << 7;
  if (size > 2) choice |= std::size_t{data[2]} << 15;
  const std::size_t before = choice % std::min(size, kBlock) + 1;
  std::string bytes;
  if (first & 0x80) {
    bytes.assign(kBlock - before, 'f');
  } else {
    while (bytes.size() < kBlock - before) bytes += "filler\r\n";
    bytes.resize(kBlock - before);
  }
  bytes += input;
  // Full reads after the input's last block overwrite the whole buffer, so a line still
  // pointing into it would show other bytes.
  const std::size_t end = (bytes.size() / kBlock + 2) * kBlock;
  bytes.reserve(end + 8);
  while (bytes.size() < end) bytes += "trailer\n";
  ExpectTheSameLines(bytes);
  return 0;
}
