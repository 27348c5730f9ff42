#include "text/mo_catalog.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/files.h"

namespace text {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;
constexpr std::uint64_t kHeaderSize = 28;
constexpr std::uint64_t kDescriptorSize = 8;  // length and offset of one string
constexpr std::uint64_t kSlotSize = 4;

// Closes the descriptor on every way out of ReadMoFile.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

bool Fits(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
  return offset <= size && length <= size - offset;
}

}  // namespace

std::optional<std::vector<unsigned char>> ReadMoFile(const std::string& path) {
  const FileDescriptor file(platform::OpenRegularFile(path));
  if (file.Get() < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(file.Get(), &st) != 0 || st.st_size < 0 ||
      static_cast<std::uint64_t>(st.st_size) > kMaxMoFileSize) {
    return std::nullopt;
  }
  // The size can change while the file is read; the cap holds whatever it grows to.
  std::vector<unsigned char> bytes(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t used = 0;
  while (true) {
    if (used == bytes.size()) {
      if (bytes.size() > kMaxMoFileSize) return std::nullopt;
      bytes.resize(std::min(bytes.size() * 2, kMaxMoFileSize + 1));
    }
    const ssize_t n = ::read(file.Get(), bytes.data() + used, bytes.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  bytes.resize(used);
  return bytes;
}

std::optional<MoCatalog> MoCatalog::Parse(std::span<const unsigned char> bytes) {
  if (bytes.size() < kHeaderSize) return std::nullopt;
  MoCatalog catalog(bytes);
  const std::uint32_t magic = catalog.Word(0);
  if (magic == kSwappedMagic) {
    catalog.bigEndian_ = true;
  } else if (magic != kMagic) {
    return std::nullopt;
  }
  catalog.count_ = catalog.Word(8);
  catalog.originals_ = catalog.Word(12);
  catalog.translations_ = catalog.Word(16);
  catalog.hashSize_ = catalog.Word(20);
  catalog.hashTable_ = catalog.Word(24);

  const std::uint64_t size = bytes.size();
  const std::uint64_t tableLength = kDescriptorSize * catalog.count_;
  if (!Fits(catalog.originals_, tableLength, size) ||
      !Fits(catalog.translations_, tableLength, size)) {
    return std::nullopt;
  }
  // The probe step is 1 + hash % (size - 2): size 2 divides by zero and size 1 wraps, so a
  // table needs at least 3 slots to be searched. Without a hash table nothing is looked up.
  if (catalog.hashSize_ < 3) return std::nullopt;
  if (!Fits(catalog.hashTable_, kSlotSize * catalog.hashSize_, size)) return std::nullopt;
  return catalog;
}

MoLookup MoCatalog::Find(std::string_view text, std::uint32_t hash) const {
  const std::uint32_t size = hashSize_;
  const std::uint32_t step = 1 + hash % (size - 2);
  std::uint32_t index = hash % size;
  // A table whose size is not prime can cycle without ever meeting an empty slot; visiting
  // as many slots as the table holds is enough for any catalog msgfmt writes.
  for (std::uint32_t probe = 0; probe < size; ++probe) {
    const std::uint32_t slot = Word(hashTable_ + kSlotSize * index);
    if (slot == 0 || slot > count_) return {};
    const std::uint64_t entry = slot - 1;
    const std::optional<std::string_view> original = String(originals_ + kDescriptorSize * entry);
    if (!original) return {MoLookup::Status::kDamaged, {}};
    if (*original == text) {
      const std::optional<std::string_view> translation =
          String(translations_ + kDescriptorSize * entry);
      if (!translation) return {MoLookup::Status::kDamaged, {}};
      // Readers of MO files take a translation as a C string; a NUL inside ends it.
      return {MoLookup::Status::kFound, translation->substr(0, translation->find('\0'))};
    }
    index = index >= size - step ? index - (size - step) : index + step;
  }
  return {};
}

std::uint32_t MoCatalog::Word(std::uint64_t offset) const {
  const unsigned char* p = bytes_.data() + offset;
  if (bigEndian_) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 |
           std::uint32_t{p[3]};
  }
  return std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 |
         std::uint32_t{p[0]};
}

std::optional<std::string_view> MoCatalog::String(std::uint64_t descriptorOffset) const {
  const std::uint64_t length = Word(descriptorOffset);
  const std::uint64_t offset = Word(descriptorOffset + 4);
  if (!Fits(offset, length + 1, bytes_.size()) || bytes_[offset + length] != 0) {
    return std::nullopt;
  }
  return std::string_view(reinterpret_cast<const char*>(bytes_.data() + offset),
                          static_cast<std::size_t>(length));
}

}  // namespace text
