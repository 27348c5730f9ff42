#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/files.h"
#include "platform/signal_guard.h"

namespace platform {
namespace {

constexpr char kCtrlZ = 26;  // the DOS end-of-file mark

}  // namespace

LineReader::~LineReader() {
  Close();
}

bool LineReader::Open(const std::string& path) {
  Close();
  fd_ = OpenRegularFile(path);
  pos_ = len_ = 0;
  base_ = lineOffset_ = 0;
  eof_ = failed_ = false;
  stopAt_ = UINT64_MAX;
  return fd_ >= 0;
}

void LineReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool LineReader::Seek(std::uint64_t offset) {
  if (fd_ < 0) return false;
  if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) return false;
  base_ = lineOffset_ = offset;
  pos_ = len_ = 0;
  eof_ = failed_ = false;
  return true;
}

bool LineReader::Identity(FileIdentity& identity) const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return false;
  identity.device = static_cast<std::uint64_t>(st.st_dev);
  identity.inode = static_cast<std::uint64_t>(st.st_ino);
  identity.size = static_cast<std::uint64_t>(st.st_size);
  identity.modifiedSeconds = static_cast<std::int64_t>(st.st_mtim.tv_sec);
  identity.modifiedNanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
  return true;
}

void LineReader::Refill() {
  base_ += len_;
  pos_ = len_ = 0;
  // Once the program has to end, no more of the file is read: a walk through a huge file
  // stops within one block, and its caller acts on the signal. One look per block costs
  // nothing beside the read.
  if (fd_ < 0 || base_ >= stopAt_ || SignalGuard::Termination() != 0) {
    eof_ = true;
    return;
  }
  if (!buffer_) {
    buffer_ = std::make_unique_for_overwrite<char[]>(kBlockSize);
    stops_ = std::make_unique_for_overwrite<std::uint64_t[]>(kBlockSize / kWordBits);
  }
  for (;;) {
    const ssize_t n =
        ::read(fd_, buffer_.get(), static_cast<std::size_t>(std::min<std::uint64_t>(
                                       kBlockSize, stopAt_ - base_)));
    if (n > 0) {
      len_ = static_cast<std::size_t>(n);
      MarkStops();
      return;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed_ = true;
    eof_ = true;
    return;
  }
}

// One pass over the block, sixteen bytes at a time where the processor offers it: its stops,
// and, once the reader has been asked to pass over lines, the bytes that can begin a wanted
// line (made line starts by FinishLineStarts).
void LineReader::MarkStops() {
  const char* bytes = buffer_.get();
  const std::size_t words = (len_ + kWordBits - 1) / kWordBits;
  stopWords_ = words;
  std::string firsts;
  if (!startsFor_.empty()) firsts = " \t" + startsFor_;
  std::size_t word = 0;
#if defined(__SSE2__)
  // The comparisons unrolled for the number of wanted characters.
  const auto markWith = [&]<std::size_t kCount>() {
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i ctrlZ = _mm_set1_epi8(kCtrlZ);
    __m128i wanted[kCount + 1];
    for (std::size_t k = 0; k < kCount; ++k) wanted[k] = _mm_set1_epi8(firsts[k]);
    for (; (word + 1) * kWordBits <= len_; ++word) {
      std::uint64_t bits = 0;
      std::uint64_t hits = 0;
      for (std::size_t part = 0; part < kWordBits / 16; ++part) {
        const __m128i v =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + word * kWordBits + part * 16));
        const __m128i stop = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)), _mm_cmpeq_epi8(v, ctrlZ));
        bits |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(stop)))
                << (part * 16);
        if constexpr (kCount > 0) {
          __m128i hit = _mm_cmpeq_epi8(v, wanted[0]);
          for (std::size_t k = 1; k < kCount; ++k) {
            hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, wanted[k]));
          }
          hits |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(hit)))
                  << (part * 16);
        }
      }
      stops_[word] = bits;
      if constexpr (kCount > 0) starts_[word] = hits;
    }
  };
  switch (firsts.size()) {
    case 3:
      markWith.template operator()<3>();
      break;
    case 4:
      markWith.template operator()<4>();
      break;
    case 5:
      markWith.template operator()<5>();
      break;
    case 6:
      markWith.template operator()<6>();
      break;
    default:
      // More wanted characters than are unrolled: the line starts are marked apart.
      firsts.clear();
      markWith.template operator()<0>();
      break;
  }
#endif
  for (; word < words; ++word) {
    std::uint64_t bits = 0;
    std::uint64_t hits = 0;
    const std::size_t end = std::min(len_, (word + 1) * kWordBits);
    for (std::size_t i = word * kWordBits; i < end; ++i) {
      const char c = bytes[i];
      if (c == '\n' || c == '\r' || c == kCtrlZ) bits |= std::uint64_t{1} << (i % kWordBits);
      if (firsts.find(c) != std::string::npos) hits |= std::uint64_t{1} << (i % kWordBits);
    }
    stops_[word] = bits;
    if (!firsts.empty()) starts_[word] = hits;
  }
  startsMarked_ = !firsts.empty();
  if (startsMarked_) FinishLineStarts();
}

void LineReader::MarkLineStarts(std::string_view characters) {
  if (startsMarked_ && startsFor_ == characters) return;
  if (!starts_) starts_ = std::make_unique_for_overwrite<std::uint64_t[]>(kBlockSize / kWordBits);
  startsFor_ = characters;
  MarkStops();
  if (startsMarked_) return;
  // More characters than the pass unrolls: one byte at a time.
  const std::string firsts = " \t" + startsFor_;
  const char* bytes = buffer_.get();
  for (std::size_t word = 0; word < stopWords_; ++word) {
    std::uint64_t bits = 0;
    for (std::size_t i = word * kWordBits; i < std::min(len_, (word + 1) * kWordBits); ++i) {
      if (firsts.find(bytes[i]) != std::string::npos) bits |= std::uint64_t{1} << (i % kWordBits);
    }
    starts_[word] = bits;
  }
  FinishLineStarts();
  startsMarked_ = true;
}

// A line begins right after a stop (the byte before the block is not known here), and the
// block's first Ctrl-Z and last stop are noted.
void LineReader::FinishLineStarts() {
  std::uint64_t carry = 0;
  for (std::size_t word = 0; word < stopWords_; ++word) {
    starts_[word] &= (stops_[word] << 1) | carry;
    carry = stops_[word] >> (kWordBits - 1);
  }
  const char* bytes = buffer_.get();
  const void* ctrlZ = std::memchr(bytes, kCtrlZ, len_);
  firstCtrlZ_ = ctrlZ ? static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - bytes) : len_;
  lastStop_ = len_;
  for (std::size_t word = stopWords_; word > 0; --word) {
    if (stops_[word - 1] != 0) {
      lastStop_ = (word - 1) * kWordBits + kWordBits - 1 -
                  static_cast<std::size_t>(std::countl_zero(stops_[word - 1]));
      break;
    }
  }
}

// The first position at or after `from` whose bit is set in the block's bit map, else len_.
std::size_t LineReader::NextMark(const std::uint64_t* marks, std::size_t from) const {
  if (from >= len_) return len_;
  std::size_t word = from / kWordBits;
  std::uint64_t bits = marks[word] & (~std::uint64_t{0} << (from % kWordBits));
  while (bits == 0) {
    if (++word >= stopWords_) return len_;
    bits = marks[word];
  }
  return std::min(len_, word * kWordBits + static_cast<std::size_t>(std::countr_zero(bits)));
}

// The first line end or Ctrl-Z at or after pos_ in the buffer, else len_.
std::size_t LineReader::FindLineStop() const {
  return NextMark(stops_.get(), pos_);
}

int LineReader::Peek() {
  if (eof_) return -1;
  if (pos_ == len_) {
    Refill();
    if (eof_) return -1;
  }
  const char c = buffer_[pos_];
  if (c == kCtrlZ) {
    eof_ = true;
    return -1;
  }
  return static_cast<unsigned char>(c);
}

bool LineReader::AtEnd() {
  return Peek() < 0;
}

void LineReader::SkipLinesNotBeginningWith(std::string_view characters) {
  const auto wanted = [characters](char c) {
    for (const char w : characters) {
      if (c == w) return true;
    }
    return false;
  };
  while (!AtEnd()) {
    // pos_ is where a line begins. Lines beginning with a blank or a wanted character are
    // looked at one by one; the lines between them are passed over at once.
    MarkLineStarts(characters);
    const char* const bytes = buffer_.get();
    const std::size_t length = len_;
    std::size_t at = pos_;
    for (;;) {
      std::size_t first = at;
      while (first < length && (bytes[first] == ' ' || bytes[first] == '\t')) ++first;
      if (first == length || wanted(bytes[first])) {
        pos_ = at;
        return;
      }
      // The next line that may be wanted.
      const std::size_t next = NextMark(starts_.get(), at + 1);
      if (firstCtrlZ_ < next) {
        // The file ends at the Ctrl-Z before it.
        pos_ = firstCtrlZ_;
        eof_ = true;
        return;
      }
      if (next < length) {
        at = next;
        continue;
      }
      // None in this block: on to the start of its last line, which may go on in the next.
      if (lastStop_ == length || lastStop_ < at) {
        pos_ = at;
        return;
      }
      pos_ = lastStop_ + 1;
      if (pos_ < length) return;
      // The block ends with a line end; a CR may have its LF in the next block.
      if (bytes[lastStop_] == '\r' && Peek() == '\n') ++pos_;
      break;
    }
  }
}

void LineReader::Keep(const char* text, std::size_t length, std::size_t& kept) {
  const std::size_t take = std::min(length, kMaxLine - kept);
  std::copy_n(text, take, line_.data() + kept);
  kept += take;
}

// A line that lies whole in the buffer is handed out in place; one that crosses a refill is
// gathered in line_. So is a line that ends the buffer, because the next AtEnd() refills it.
std::string_view LineReader::ReadLine() {
  std::size_t kept = 0;
  bool gathered = false;
  lineOffset_ = base_ + pos_;
  while (!eof_) {
    if (pos_ == len_) {
      Refill();
      if (eof_) break;
    }
    const char* begin = buffer_.get() + pos_;
    const std::size_t stopAt = FindLineStop();
    const std::size_t length = stopAt - pos_;
    pos_ = stopAt;
    if (stopAt == len_) {
      Keep(begin, length, kept);
      gathered = true;
      continue;
    }
    std::string_view line;
    if (gathered) {
      Keep(begin, length, kept);
      line = {line_.data(), kept};
    } else {
      line = {begin, std::min(length, kMaxLine)};
    }
    const char stopChar = buffer_[stopAt];
    if (stopChar == kCtrlZ) {
      eof_ = true;
      return line;
    }
    ++pos_;
    // Moves a line handed out in place into line_ before the buffer is refilled.
    const auto gather = [&] {
      if (line.data() == line_.data()) return;
      kept = 0;
      Keep(line.data(), line.size(), kept);
      line = {line_.data(), kept};
    };
    if (stopChar == '\r') {
      if (pos_ == len_) gather();
      if (Peek() == '\n') ++pos_;
    }
    if (pos_ == len_) gather();
    return line;
  }
  return {line_.data(), kept};
}

}  // namespace platform
