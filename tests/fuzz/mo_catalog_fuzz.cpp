// Feeds arbitrary bytes to the MO catalog reader and translates the message tables from
// whatever it accepts: no input may crash, hang or read outside the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "text/messages.h"
#include "text/mo_catalog.h"
#include "text/translation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<text::MoCatalog> catalog = text::MoCatalog::Parse({data, size});
  if (!catalog) return 0;
  text::MessageTables tables;
  text::TranslateMessages(tables, *catalog);
  for (const text::MessageTable* table : tables.Tables()) {
    for (const text::Message& m : table->messages) {
      if (m.current.empty() || m.current.size() > 255) std::abort();
    }
  }
  // Texts no message has, among them the header entry's empty source string.
  for (const char* text : {"", "Fehler", "Error "}) {
    const text::MoLookup found = catalog->Find(text);
    if (found.status == text::MoLookup::Status::kFound &&
        (found.translation.data() < reinterpret_cast<const char*>(data) ||
         found.translation.data() + found.translation.size() >
             reinterpret_cast<const char*>(data) + size)) {
      std::abort();
    }
  }
  return 0;
}
