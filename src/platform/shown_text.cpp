#include "platform/shown_text.h"

namespace platform {
namespace {

// The length of the valid UTF-8 sequence at the start of the text, 0 where there is none:
// no overlong forms, no surrogates, nothing above U+10FFFF. The character it encodes goes to
// code.
std::size_t SequenceLength(std::string_view text, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3Fu);
  }
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  if (overlong || surrogate || code > 0x10FFFF) return 0;
  return length;
}

}  // namespace

std::string ShownText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    const auto b = static_cast<unsigned char>(text.front());
    std::size_t take = 1;
    if (b >= 0x80) {
      char32_t code = 0;
      take = SequenceLength(text, code);
      if (take == 0 || code < 0xA0) {
        // A byte that is not UTF-8, or a C1 control written in UTF-8: one "?" each.
        shown += '?';
        text.remove_prefix(take == 0 ? 1 : take);
        continue;
      }
    } else if (b < 0x20 || b == 0x7F) {
      shown += '?';
      text.remove_prefix(1);
      continue;
    }
    shown.append(text.substr(0, take));
    text.remove_prefix(take);
  }
  return shown;
}

}  // namespace platform
