// Feeds arbitrary bytes to the catalog walk as the catalog file: first the walk alone, then the
// whole start-up load behind the progress box, with a substitution file present. No input may
// crash, hang or break the list's shape; a load that gives up must end with exit code 3.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "platform/text_file.h"
#include "ucatalog/catalog_file.h"
#include "ucatalog/type_list_loader.h"

namespace {

// Two substitution records: a length byte and 16 characters, twice each.
std::string SubstitutionFile() {
  std::string bytes;
  for (const std::string_view field : {"6SN7", "ECC32", "6V6", "EL90"}) {
    std::string padded(1, static_cast<char>(field.size()));
    padded += field;
    padded.resize(17, ' ');
    bytes += padded;
  }
  return bytes;
}

void WalkAlone(const std::string& path) {
  platform::LineReader reader;
  if (!reader.Open(path)) std::abort();
  const auto list = std::make_unique<ucatalog::TypeList>();
  std::size_t lastTaken = 0;
  ucatalog::ReadTypeList(reader, *list, [&](std::size_t taken, std::uint32_t recordCount) {
    // One call per name taken, counting up, never past the list's capacity.
    if (taken != lastTaken + 1 || taken > ucatalog::kTypeSlots) std::abort();
    lastTaken = taken;
    const int percent = ucatalog::LoadPercentage(taken, recordCount);
    if (recordCount == 0 ? percent != -1 : percent < 0) std::abort();
  });
  // Names are taken into slots 1 to n in order; the slots after them stay free.
  for (std::size_t slot = lastTaken + 1; slot <= ucatalog::kTypeSlots; ++slot) {
    if (!list->TypeNames(slot).Empty()) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::Installation& install = fuzzsupport::Installation::Get();
  static const bool prepared = [&] {
    install.Write("library/subst.dat", SubstitutionFile());
    return true;
  }();
  (void)prepared;

  const std::string path = install.Write("library/zelvo_en.edf", data, size);
  // The version file is the first line read at start-up; give it the input's first bytes.
  install.Write("library/ver_en.txt", data, std::min<std::size_t>(size, 300));
  WalkAlone(path);

  fuzzsupport::CatalogContext context;
  if (ucatalog::LoadTypeList(context.catalog) == ucatalog::LoadOutcome::NoDatabase) return 0;
  if (context.pages.DescriptionPage != 1 || context.pages.PinPage != 1) std::abort();
  if (context.component->TypeName.View() != context.typeList->TypeNames(1).View()) std::abort();
  return 0;
}
