#include "usubst/substitution_table.h"

#include <unistd.h>
#include <array>
#include <cerrno>
#include <string_view>

#include "platform/files.h"

namespace usubst {
namespace {

// A record is two strings of the same layout: a length byte, then 16 characters.
constexpr std::size_t kFieldSize = 1 + kDesignationLength;
constexpr std::size_t kRecordSize = 2 * kFieldSize;
// Whole records are read a block at a time.
constexpr std::size_t kRecordsPerRead = 256;

std::string_view FieldText(const char* field) {
  std::size_t length = static_cast<unsigned char>(field[0]);
  if (length > kDesignationLength) length = kDesignationLength;
  return {field + 1, length};
}

// Reads until the buffer is full or the file ends; -1 on a read error.
ssize_t ReadFully(int fd, char* buffer, std::size_t size) {
  std::size_t filled = 0;
  while (filled < size) {
    const ssize_t n = ::read(fd, buffer + filled, size - filled);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    filled += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(filled);
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string SubstitutionFilePath(const text::Settings& settings) {
  return settings.DataPath("../library/subst.dat");
}

bool LoadSubstitutionTable(const text::Settings& settings, SubstitutionTable& table) {
  const FileDescriptor file(platform::OpenRegularFile(SubstitutionFilePath(settings)));
  if (file.Get() < 0) return false;

  std::array<char, kRecordSize * kRecordsPerRead> buffer{};
  std::size_t entry = 1;
  while (entry <= kSubstitutionEntries) {
    const ssize_t got = ReadFully(file.Get(), buffer.data(), buffer.size());
    if (got < 0) return false;
    const std::size_t records = static_cast<std::size_t>(got) / kRecordSize;
    for (std::size_t i = 0; i < records && entry <= kSubstitutionEntries; ++i, ++entry) {
      const char* record = buffer.data() + i * kRecordSize;
      table(entry).Designation = FieldText(record);
      table(entry).Substitute = FieldText(record + kFieldSize);
    }
    if (static_cast<std::size_t>(got) < buffer.size()) break;  // the end of the file
  }
  return true;
}

}  // namespace usubst
