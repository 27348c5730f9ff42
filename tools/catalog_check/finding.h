// One thing the catalog checker found.
#pragma once

#include <cstddef>
#include <string>

namespace tools {

enum class Severity { kError, kWarning };

struct Finding {
  std::size_t line = 0;  // 0: the file as a whole
  Severity severity = Severity::kError;
  std::string text;  // UTF-8
};

}  // namespace tools
