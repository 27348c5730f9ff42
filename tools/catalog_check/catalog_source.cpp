#include "catalog_check/catalog_source.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/text_file.h"
#include "support/cp437_text.h"
#include "support/file_bytes.h"

namespace tools {
namespace {

constexpr char kCtrlZ = 26;

// Where each line begins, by the program's line rules: CR LF, a lone LF or a lone CR ends a
// line. The list ends at a Ctrl-Z or the end of the bytes.
std::vector<std::size_t> LineStarts(const std::string& bytes) {
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 0; i < bytes.size() && bytes[i] != kCtrlZ; ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    if (bytes[i] == '\r' || bytes[i] == '\n') starts.push_back(i + 1);
  }
  return starts;
}

std::size_t LineAt(const std::vector<std::size_t>& starts, std::size_t offset) {
  return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), offset) -
                                  starts.begin());
}

// What the line reader drops without a trace: the end of long lines and all after a Ctrl-Z.
void CheckRawLines(const std::string& bytes, std::vector<Finding>& findings) {
  std::size_t line = 1;
  std::size_t length = 0;
  const auto endLine = [&] {
    if (length > platform::LineReader::kMaxLine) {
      findings.push_back({line, Severity::kError,
                          "the line is " + std::to_string(length) +
                              " characters long; the program reads only the first 255"});
    }
    length = 0;
    ++line;
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == kCtrlZ) {
      if (bytes.find_first_not_of(std::string("\r\n\x1a", 3), i) != std::string::npos) {
        findings.push_back({line, Severity::kError,
                            "a Ctrl-Z character ends the file here; the program reads nothing "
                            "after it"});
      }
      break;
    }
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    if (c == '\r' || c == '\n') {
      endLine();
    } else {
      ++length;
    }
  }
  if (length > 0) endLine();
}

// A file that is removed as soon as the reader holds it open.
class TemporaryCopy {
 public:
  explicit TemporaryCopy(const std::string& bytes) {
    const char* dir = std::getenv("TMPDIR");
    path_ = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/zelvo-check-XXXXXX";
    const int fd = ::mkstemp(path_.data());
    if (fd < 0) {
      path_.clear();
      return;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    written_ = done == bytes.size();
    ::close(fd);
  }
  ~TemporaryCopy() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TemporaryCopy(const TemporaryCopy&) = delete;
  TemporaryCopy& operator=(const TemporaryCopy&) = delete;

  bool Ok() const { return !path_.empty() && written_; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  bool written_ = false;
};

bool ReadLines(const std::string& path, std::vector<std::string>& lines, std::string& error) {
  platform::LineReader reader;
  if (!reader.Open(path)) {
    error = "the line reader cannot open it";
    return false;
  }
  while (!reader.AtEnd()) lines.emplace_back(reader.ReadLine());
  if (reader.Failed()) {
    error = "reading failed";
    return false;
  }
  return true;
}

}  // namespace

bool ReadCatalogSource(const std::string& path, bool utf8, CatalogSource& source,
                       std::string& error) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes, error)) return false;
  if (!utf8) {
    CheckRawLines(bytes, source.findings);
    return ReadLines(path, source.lines, error);
  }
  std::vector<ConversionProblem> problems;
  const std::string converted = Utf8ToCp437(bytes, problems);
  const std::vector<std::size_t> starts = LineStarts(bytes);
  for (const ConversionProblem& problem : problems) {
    source.findings.push_back({LineAt(starts, problem.offset), Severity::kError, problem.text});
  }
  CheckRawLines(converted, source.findings);
  const TemporaryCopy copy(converted);
  if (!copy.Ok()) {
    error = std::string("cannot write a temporary file: ") + std::strerror(errno);
    return false;
  }
  return ReadLines(copy.Path(), source.lines, error);
}

}  // namespace tools
