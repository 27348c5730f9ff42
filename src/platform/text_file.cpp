#include "platform/text_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"

namespace platform {

LineReader::~LineReader() { Close(); }

bool LineReader::Open(const std::string& path) {
  Close();
  fd_ = OpenRegularFile(path);
  pos_ = len_ = 0;
  eof_ = failed_ = false;
  return fd_ >= 0;
}

void LineReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void LineReader::Refill() {
  pos_ = len_ = 0;
  if (fd_ < 0) {
    eof_ = true;
    return;
  }
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
    if (n > 0) {
      len_ = static_cast<std::size_t>(n);
      return;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed_ = true;
    eof_ = true;
    return;
  }
}

int LineReader::Peek() {
  if (eof_) return -1;
  if (pos_ == len_) {
    Refill();
    if (eof_) return -1;
  }
  const auto c = static_cast<unsigned char>(buffer_[pos_]);
  if (c == 26) {  // Ctrl-Z: the DOS end-of-file mark
    eof_ = true;
    return -1;
  }
  return c;
}

bool LineReader::AtEnd() { return Peek() < 0; }

std::string_view LineReader::ReadLine() {
  std::size_t n = 0;
  for (int c = Peek(); c >= 0; c = Peek()) {
    ++pos_;
    if (c == '\n') break;
    if (c == '\r') {
      if (Peek() == '\n') ++pos_;
      break;
    }
    if (n < kMaxLine) line_[n++] = static_cast<char>(c);
  }
  return {line_.data(), n};
}

}  // namespace platform
