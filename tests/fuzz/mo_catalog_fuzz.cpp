// Feeds arbitrary bytes to the MO catalog reader and translates the message tables from
// whatever it accepts: no input may crash, hang or read outside the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "startup/messages.h"
#include "startup/mo_catalog.h"
#include "startup/translation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<startup::MoCatalog> catalog = startup::MoCatalog::Parse({data, size});
  if (!catalog) return 0;
  startup::MessageTables tables;
  startup::TranslateMessages(tables, *catalog);
  for (const startup::MessageTable* table : tables.Tables()) {
    for (const startup::Message& m : table->messages) {
      if (m.current.empty() || m.current.size() > 255) std::abort();
    }
  }
  // Texts no message has, among them the header entry's empty source string.
  for (const char* text : {"", "Fehler", "Error "}) {
    const startup::MoLookup found = catalog->Find(text);
    if (found.status == startup::MoLookup::Status::kFound &&
        (found.translation.data() < reinterpret_cast<const char*>(data) ||
         found.translation.data() + found.translation.size() >
             reinterpret_cast<const char*>(data) + size)) {
      std::abort();
    }
  }
  return 0;
}
