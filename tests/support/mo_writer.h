// Writing MO catalogs by hand, for the cases msgfmt never produces: empty translations, odd
// hash tables and deliberately damaged files. Fixed layout: the 28-byte header, the table of
// source strings, the table of translations, the hash table, then the source strings and the
// translations in entry order, each followed by a NUL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct MoEntry {
  std::string original;
  std::string translation;
};

struct MoOptions {
  bool bigEndian = false;
  // Slots of the hash table (0: none); unset, the smallest prime of at least 4/3 the entry
  // count and 3, as msgfmt picks it. The entries are placed by the MO probe sequence.
  std::optional<std::uint32_t> hashSize;
  // Slot values written as given instead of placing the entries (entry index + 1, 0 = empty).
  std::optional<std::vector<std::uint32_t>> slots;
};

struct MoImage {
  std::string bytes;
  bool bigEndian = false;
  std::uint32_t originalsTable = 0;     // offset of the source-string descriptors
  std::uint32_t translationsTable = 0;  // offset of the translation descriptors
  std::uint32_t hashTable = 0;
  std::uint32_t hashSize = 0;
  std::vector<std::uint32_t> originalOffsets;  // where each source string starts
  std::vector<std::uint32_t> translationOffsets;

  // Overwrites the 32-bit word at offset in the image's byte order.
  void Put(std::size_t offset, std::uint32_t value);
};

MoImage WriteMo(const std::vector<MoEntry>& entries, const MoOptions& options = {});

}  // namespace testsupport
