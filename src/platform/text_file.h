// Reading the program's text files line by line, the DOS way: CR LF, a lone LF or a lone CR
// ends a line, a Ctrl-Z character ends the file, and only the first 255 characters of a line
// count (the rest of the line is skipped). Only regular files are opened, so a directory, a
// FIFO or a device is "cannot be opened" and never blocks. Lines are handed out as views into
// the reader's own buffer: reading allocates nothing per line. Files are read, not mapped, so
// that a large one does not add itself to the resident memory. After an ending signal
// (SignalGuard::Termination) the file ends at the next block.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// What tells one version of a file from another: where it lies, its size and when it was last
// changed (to the nanosecond where the file system keeps it).
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;
  bool operator==(const FileIdentity&) const = default;
};

class LineReader {
 public:
  static constexpr std::size_t kMaxLine = 255;
  // The file is read in blocks of this size. A block's line ends are found all at once, into
  // a bit map with one bit per byte, so that each line costs a look at a few words. Larger
  // blocks save few reads but cost a page fault for every further page of the buffer, and
  // stay in the processor's cache less well.
  static constexpr std::size_t kBlockSize = 128 * 1024;

  LineReader() = default;
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  ~LineReader();

  // Opens the file, found without regard to letter case. False when it cannot be opened.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  // True when nothing more can be read: the end of the file, a Ctrl-Z, a read error, or an
  // ending signal.
  bool AtEnd();
  // The next line without its line end, cut to 255 characters. At the end: an empty line.
  // The view stays valid until the next ReadLine (AtEnd does not spoil it).
  std::string_view ReadLine();
  // Passes over the lines that cannot begin with one of the characters once their leading
  // blanks are skipped, without handing them out: the next ReadLine gives the first line that
  // may (or nothing more is left). For readers that want only lines with certain tags.
  void SkipLinesNotBeginningWith(std::string_view characters);
  // True when a read failed after the file was opened.
  bool Failed() const { return failed_; }

  // Where in the file the line last handed out by ReadLine begins.
  std::uint64_t LineOffset() const { return lineOffset_; }
  // Goes on reading from this offset, which should be where a line begins. False when the
  // file is not open or cannot be positioned there.
  bool Seek(std::uint64_t offset);
  // Reads nothing at or beyond this offset of the file: the file ends there (for files whose
  // use is bounded, so that a huge one is not read to its end). Until the next Open.
  void StopAt(std::uint64_t offset) { stopAt_ = offset; }
  // The identity of the open file; false when it is not open or cannot be looked at.
  bool Identity(FileIdentity& identity) const;

 private:
  static constexpr std::size_t kWordBits = 64;

  int Peek();
  void Refill();
  void MarkStops();
  // Marks, for the block, where a line begins with a blank or with one of the characters.
  void MarkLineStarts(std::string_view characters);
  void FinishLineStarts();
  // The first position at or after `from` marked in `marks` (stops_ or starts_), else len_.
  std::size_t NextMark(const std::uint64_t* marks, std::size_t from) const;
  std::size_t FindLineStop() const;
  // Appends what still fits of the text to the line gathered in line_.
  void Keep(const char* text, std::size_t length, std::size_t& kept);

  int fd_ = -1;
  // The file offset of buffer_[0], and of the start of the last line handed out.
  std::uint64_t base_ = 0;
  std::uint64_t lineOffset_ = 0;
  std::unique_ptr<char[]> buffer_;
  // Bit i is set where buffer_[i] is a CR, an LF or a Ctrl-Z.
  std::unique_ptr<std::uint64_t[]> stops_;
  std::size_t stopWords_ = 0;
  // Bit i is set where a line begins at buffer_[i] (i > 0) with a blank or one of the
  // characters in startsFor_; kept for the block until the next refill.
  std::unique_ptr<std::uint64_t[]> starts_;
  std::string startsFor_;
  bool startsMarked_ = false;
  std::size_t firstCtrlZ_ = 0;
  std::size_t lastStop_ = 0;
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  bool eof_ = false;
  bool failed_ = false;
  std::uint64_t stopAt_ = UINT64_MAX;
  std::array<char, kMaxLine> line_{};
};

}  // namespace platform
