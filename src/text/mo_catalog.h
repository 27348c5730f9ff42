// Reading GNU gettext MO catalogs, the files that carry the program's translations. A catalog
// comes from outside the program, so the reader trusts nothing in it: every table and string is
// checked against the file's size before it is read, and a damaged catalog only ends the lookup.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// The string hash of the MO format (hashpjw over the bytes, 32 bits).
constexpr std::uint32_t MoHash(std::string_view text) {
  std::uint32_t hash = 0;
  for (const char c : text) {
    hash = (hash << 4) + static_cast<unsigned char>(c);
    const std::uint32_t high = hash & 0xf0000000u;
    if (high != 0) {
      hash ^= high >> 24;
      hash ^= high;
    }
  }
  return hash;
}

// Catalog files larger than this are not read at all; real ones are a few kilobytes.
inline constexpr std::size_t kMaxMoFileSize = 16u << 20;

// The whole file at path, read with the regular-file rule (never a FIFO, device or directory).
// Nothing when the file is missing, unreadable or larger than kMaxMoFileSize.
std::optional<std::vector<unsigned char>> ReadMoFile(const std::string& path);

struct MoLookup {
  enum class Status {
    kMissing,  // the catalog has no entry for the text
    kFound,    // translation holds the entry's translation (possibly empty)
    kDamaged,  // the lookup met a string outside the file; nothing more can be trusted
  };
  Status status = Status::kMissing;
  std::string_view translation;
};

// A catalog over bytes that the caller keeps alive; the reader never copies or changes them.
class MoCatalog {
 public:
  // Nothing when the bytes are not a catalog that can be searched: no magic number in either
  // byte order, a header, string table or hash table that does not fit, or a hash table of
  // fewer than 3 slots (its probe step would divide by zero or wrap).
  static std::optional<MoCatalog> Parse(std::span<const unsigned char> bytes);

  // Looks text up through the hash table; hash is MoHash(text).
  MoLookup Find(std::string_view text, std::uint32_t hash) const;
  MoLookup Find(std::string_view text) const { return Find(text, MoHash(text)); }

 private:
  explicit MoCatalog(std::span<const unsigned char> bytes) : bytes_(bytes) {}

  std::uint32_t Word(std::uint64_t offset) const;
  // The string that the descriptor (length, offset) at descriptorOffset names, if it lies
  // inside the file with its terminating NUL.
  std::optional<std::string_view> String(std::uint64_t descriptorOffset) const;

  std::span<const unsigned char> bytes_;
  bool bigEndian_ = false;
  std::uint32_t count_ = 0;
  std::uint32_t originals_ = 0;
  std::uint32_t translations_ = 0;
  std::uint32_t hashSize_ = 0;
  std::uint32_t hashTable_ = 0;
};

}  // namespace text
