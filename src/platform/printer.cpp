#include "platform/printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <optional>
#include <string>

#include "platform/environment.h"
#include "platform/files.h"

extern char** environ;

namespace platform {
namespace {

// While a page is written to a pipe or a device whose reader may go away, a write must fail
// with EPIPE instead of ending the program.
class IgnoreBrokenPipe {
 public:
  IgnoreBrokenPipe() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &old_);
  }
  ~IgnoreBrokenPipe() { sigaction(SIGPIPE, &old_, nullptr); }
  IgnoreBrokenPipe(const IgnoreBrokenPipe&) = delete;
  IgnoreBrokenPipe& operator=(const IgnoreBrokenPipe&) = delete;

 private:
  struct sigaction old_ {};
};

bool PrintToPath(const std::string& path, std::string_view text) {
  // Opened without blocking, so a pipe nobody reads is an error instead of a hang; the writes
  // then block as usual.
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (fd < 0) return false;
  const int flags = ::fcntl(fd, F_GETFL);
  bool ok = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
  {
    const IgnoreBrokenPipe guard;
    ok = ok && WriteAll(fd, text);
  }
  return ::close(fd) == 0 && ok;
}

// The spooler's stdin is the page; its chatter goes to /dev/null so it cannot disturb the
// screen; it starts with default signal handling and none of our descriptors.
class SpoolerSpawn {
 public:
  explicit SpoolerSpawn(int pageFd) {
    posix_spawnattr_init(&attr_);
    posix_spawn_file_actions_init(&actions_);
    sigset_t all;
    sigfillset(&all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr_, &all);
    posix_spawnattr_setsigmask(&attr_, &none);
    posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    posix_spawn_file_actions_adddup2(&actions_, pageFd, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions_, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
  }
  ~SpoolerSpawn() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attr_);
  }
  SpoolerSpawn(const SpoolerSpawn&) = delete;
  SpoolerSpawn& operator=(const SpoolerSpawn&) = delete;

  // 0 and the child's id, or the errno of the failed start.
  int Start(const char* program, pid_t& child) {
    char* argv[] = {const_cast<char*>(program), nullptr};
    return posix_spawnp(&child, program, &actions_, &attr_, argv, environ);
  }

 private:
  posix_spawnattr_t attr_;
  posix_spawn_file_actions_t actions_;
};

enum class SpoolResult { kPrinted, kFailed, kNotStarted };

SpoolResult Spool(const char* program, std::string_view text) {
  int page[2];
  if (::pipe2(page, O_CLOEXEC) != 0) return SpoolResult::kFailed;
  pid_t child = -1;
  int error = 0;
  {
    SpoolerSpawn spawn(page[0]);
    error = spawn.Start(program, child);
  }
  ::close(page[0]);
  if (error != 0) {
    ::close(page[1]);
    return SpoolResult::kNotStarted;
  }
  bool ok = false;
  {
    const IgnoreBrokenPipe guard;
    ok = WriteAll(page[1], text);
  }
  ok = ::close(page[1]) == 0 && ok;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return SpoolResult::kFailed;
  }
  const bool spooled = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return ok && spooled ? SpoolResult::kPrinted : SpoolResult::kFailed;
}

}  // namespace

bool SystemPrinter::Print(std::string_view text) {
  const std::optional<std::string> device = EnvironmentValue("ZELVO_PRINTER");
  if (device && !device->empty()) return PrintToPath(*device, text);
  for (const char* spooler : {"lp", "lpr"}) {
    const SpoolResult result = Spool(spooler, text);
    if (result != SpoolResult::kNotStarted) return result == SpoolResult::kPrinted;
  }
  return false;
}

}  // namespace platform
