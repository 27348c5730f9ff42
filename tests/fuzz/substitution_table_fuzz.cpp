// Feeds arbitrary bytes to the substitution loader as subst.dat. Every input loads; the table
// must hold exactly the file's whole records, each field cut at 16 characters, whatever block
// of the file a record lies in, and the entries no record reaches must stay empty.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "fuzz_support.h"
#include "usubst/substitution_table.h"

namespace {

constexpr std::size_t kFieldSize = 17;
constexpr std::size_t kRecordSize = 2 * kFieldSize;

std::string_view Field(std::string_view record) {
  const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(record[0]), 16);
  return record.substr(1, length);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::Installation& install = fuzzsupport::Installation::Get();
  install.Write("library/subst.dat", data, size);
  const auto table = std::make_unique<usubst::SubstitutionTable>();
  if (!usubst::LoadSubstitutionTable(install.Settings(), *table)) std::abort();

  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const std::size_t records = std::min(size / kRecordSize, usubst::kSubstitutionEntries);
  for (std::size_t entry = 1; entry <= usubst::kSubstitutionEntries; ++entry) {
    const usubst::SubstitutionEntry& loaded = (*table)(entry);
    if (entry > records) {
      if (!loaded.Designation.Empty() || !loaded.Substitute.Empty()) std::abort();
      continue;
    }
    const std::string_view record = file.substr((entry - 1) * kRecordSize, kRecordSize);
    if (loaded.Designation.View() != Field(record) ||
        loaded.Substitute.View() != Field(record.substr(kFieldSize))) {
      std::abort();
    }
  }
  return 0;
}
