#include "support/mo_writer.h"

#include <stdexcept>

#include "text/mo_catalog.h"

namespace testsupport {
namespace {

bool IsPrime(std::uint32_t n) {
  if (n < 2) return false;
  for (std::uint32_t d = 2; d * d <= n; ++d) {
    if (n % d == 0) return false;
  }
  return true;
}

std::uint32_t DefaultHashSize(std::size_t count) {
  std::uint32_t size = static_cast<std::uint32_t>(count * 4 / 3);
  if (size < 3) size = 3;
  while (!IsPrime(size)) ++size;
  return size;
}

std::vector<std::uint32_t> PlaceEntries(const std::vector<MoEntry>& entries, std::uint32_t size) {
  std::vector<std::uint32_t> slots(size, 0);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::uint32_t hash = text::MoHash(entries[i].original);
    const std::uint32_t step = 1 + hash % (size - 2);
    std::uint32_t index = hash % size;
    std::uint32_t probes = 0;
    while (slots[index] != 0) {
      if (++probes == size) throw std::logic_error("hash table too small for the entries");
      index = (index + step) % size;
    }
    slots[index] = static_cast<std::uint32_t>(i + 1);
  }
  return slots;
}

}  // namespace

void MoImage::Put(std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    const int shift = bigEndian ? 24 - 8 * i : 8 * i;
    bytes.at(offset + static_cast<std::size_t>(i)) = static_cast<char>((value >> shift) & 0xff);
  }
}

MoImage WriteMo(const std::vector<MoEntry>& entries, const MoOptions& options) {
  std::vector<std::uint32_t> slots;
  if (options.slots) {
    slots = *options.slots;
  } else {
    const std::uint32_t size = options.hashSize.value_or(DefaultHashSize(entries.size()));
    if (size >= 3) slots = PlaceEntries(entries, size);
  }

  MoImage image;
  image.bigEndian = options.bigEndian;
  const auto count = static_cast<std::uint32_t>(entries.size());
  image.originalsTable = 28;
  image.translationsTable = image.originalsTable + 8 * count;
  image.hashTable = image.translationsTable + 8 * count;
  image.hashSize = options.slots
                       ? static_cast<std::uint32_t>(slots.size())
                       : options.hashSize.value_or(static_cast<std::uint32_t>(slots.size()));
  const std::uint32_t stringsStart = image.hashTable + 4 * static_cast<std::uint32_t>(slots.size());

  std::string strings;
  for (const MoEntry& e : entries) {
    image.originalOffsets.push_back(stringsStart + static_cast<std::uint32_t>(strings.size()));
    strings += e.original;
    strings += '\0';
  }
  for (const MoEntry& e : entries) {
    image.translationOffsets.push_back(stringsStart + static_cast<std::uint32_t>(strings.size()));
    strings += e.translation;
    strings += '\0';
  }

  image.bytes.assign(stringsStart, '\0');
  image.bytes += strings;
  image.Put(0, 0x950412de);
  image.Put(4, 0);
  image.Put(8, count);
  image.Put(12, image.originalsTable);
  image.Put(16, image.translationsTable);
  image.Put(20, image.hashSize);
  image.Put(24, image.hashTable);
  for (std::uint32_t i = 0; i < count; ++i) {
    image.Put(image.originalsTable + 8 * i, static_cast<std::uint32_t>(entries[i].original.size()));
    image.Put(image.originalsTable + 8 * i + 4, image.originalOffsets[i]);
    image.Put(image.translationsTable + 8 * i,
              static_cast<std::uint32_t>(entries[i].translation.size()));
    image.Put(image.translationsTable + 8 * i + 4, image.translationOffsets[i]);
  }
  for (std::size_t i = 0; i < slots.size(); ++i) {
    image.Put(image.hashTable + 4 * i, slots[i]);
  }
  return image;
}

}  // namespace testsupport
