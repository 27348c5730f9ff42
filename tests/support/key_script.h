// Building scripts of keys for the virtual console: characters, scan codes, typed text and
// pieces strung together.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/console.h"

namespace testsupport {

inline platform::Key Scan(std::uint8_t code) {
  return platform::Key::Scan(code);
}
inline platform::Key Ch(char c) {
  return platform::Key::Char(static_cast<std::uint8_t>(c));
}

inline std::vector<platform::Key> Keys(std::initializer_list<std::vector<platform::Key>> pieces) {
  std::vector<platform::Key> keys;
  for (const auto& piece : pieces) keys.insert(keys.end(), piece.begin(), piece.end());
  return keys;
}

inline std::vector<platform::Key> Typed(const std::string& text) {
  std::vector<platform::Key> keys;
  for (char c : text) keys.push_back(Ch(c));
  return keys;
}

}  // namespace testsupport
