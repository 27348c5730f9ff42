#include "platform/stderr_capture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/signal_guard.h"

namespace platform {
namespace {

int OpenUnnamedFile() {
  const char* dir = std::getenv("TMPDIR");
  if (dir == nullptr || *dir == '\0') dir = "/tmp";
  int fd = open(dir, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  std::string name = std::string(dir) + "/zelvo-stderr-XXXXXX";
  fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0) unlink(name.c_str());
  return fd;
}

void CopyAll(int from, int to) {
  char buffer[4096];
  off_t offset = 0;
  for (;;) {
    const ssize_t n = pread(from, buffer, sizeof buffer, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    offset += n;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = write(to, buffer + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return;
      done += w;
    }
  }
}

}  // namespace

StderrCapture::StderrCapture() : real_(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3)) {}

StderrCapture::~StderrCapture() {
  End();
  if (temp_ >= 0) close(temp_);
  if (real_ >= 0) close(real_);
}

void StderrCapture::Begin() {
  if (active_ || real_ < 0) return;
  if (temp_ < 0) temp_ = OpenUnnamedFile();
  if (temp_ < 0) return;
  std::fflush(stderr);
  if (dup2(temp_, STDERR_FILENO) < 0) return;
  NoteStderrCapture(real_, temp_);
  active_ = true;
}

void StderrCapture::End() {
  if (!active_) return;
  std::fflush(stderr);
  NoteStderrCapture(-1, -1);
  dup2(real_, STDERR_FILENO);
  active_ = false;
  CopyAll(temp_, STDERR_FILENO);
  if (ftruncate(temp_, 0) == 0) lseek(temp_, 0, SEEK_SET);
}

}  // namespace platform
