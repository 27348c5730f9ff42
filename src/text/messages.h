// The texts the catalog, help and substitution modules show. Each message has a key such as
// "ucatalog.message07", a fixed English default and a current text, which a translation
// catalog may replace; modules read the current text when they draw.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace text {

struct Message {
  std::string_view key;
  std::string_view defaultText;
  std::string current;
  std::uint32_t hash;  // MoHash of the default text, the key of the catalog lookup
};

// One module's messages, in table order.
struct MessageTable {
  std::string_view name;  // "UCATALOG", "UHELP", "USUBST"
  std::vector<Message> messages;
};

class MessageTables {
 public:
  MessageTables();

  // Current texts by message number, e.g. Catalog(7) is ucatalog.message07.
  const std::string& Catalog(int number) const { return Find(catalog_, number); }
  const std::string& Help(int number) const { return Find(help_, number); }
  const std::string& Subst(int number) const { return Find(subst_, number); }

  // The three tables in order (ucatalog, uhelp, usubst), for translation and listing.
  std::vector<MessageTable*> Tables() { return {&catalog_, &help_, &subst_}; }
  std::vector<const MessageTable*> Tables() const { return {&catalog_, &help_, &subst_}; }

 private:
  static const std::string& Find(const MessageTable& table, int number);

  MessageTable catalog_;
  MessageTable help_;
  MessageTable subst_;
};

}  // namespace text
