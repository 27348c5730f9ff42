#include "platform/character_set.h"

#include <langinfo.h>

#include <clocale>
#include <string_view>

namespace platform {
namespace {

bool IsSet(const char* value) {
  return value != nullptr && *value != '\0';
}

std::string_view Codeset() {
  return nl_langinfo(CODESET);
}

// The C and POSIX locales say nothing about the terminal; they are what a process gets when
// nobody chose a locale.
bool IsPlainAscii() {
  return Codeset() == "ANSI_X3.4-1968";
}

bool IsUtf8() {
  return Codeset() == "UTF-8";
}

}  // namespace

bool SelectCharacterSet(const char* lcAll, const char* lcCtype) {
  const char* chosen = IsSet(lcAll) ? lcAll : (IsSet(lcCtype) ? lcCtype : nullptr);
  if (chosen != nullptr && std::setlocale(LC_CTYPE, chosen) != nullptr && !IsPlainAscii()) {
    return IsUtf8();
  }
  if (std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr) return IsUtf8();
  std::setlocale(LC_CTYPE, "C");
  return false;
}

}  // namespace platform
