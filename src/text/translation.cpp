#include "text/translation.h"

namespace text {
namespace {

// Like every text of the program, a message holds at most 255 characters.
constexpr std::size_t kMaxTextLength = 255;

}  // namespace

void TranslateMessages(MessageTables& tables, const std::string& path) {
  const std::optional<std::vector<unsigned char>> bytes = ReadMoFile(path);
  if (!bytes) return;
  const std::optional<MoCatalog> catalog = MoCatalog::Parse(*bytes);
  if (!catalog) return;
  TranslateMessages(tables, *catalog);
}

void TranslateMessages(MessageTables& tables, const MoCatalog& catalog) {
  for (MessageTable* table : tables.Tables()) {
    for (Message& message : table->messages) {
      const MoLookup found = catalog.Find(message.defaultText, message.hash);
      if (found.status == MoLookup::Status::kDamaged) return;
      if (found.status == MoLookup::Status::kFound && !found.translation.empty()) {
        message.current = found.translation.substr(0, kMaxTextLength);
      }
    }
  }
}

}  // namespace text
