#include "site/html_text.h"

#include <cstdint>

#include "platform/cp437.h"
#include "platform/locale_text.h"

namespace site {
namespace {

// The reference of a character HTML reads as markup, or null.
const char* Reference(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\'':
      return "&#39;";
    default:
      return nullptr;
  }
}

}  // namespace

void AppendHtmlText(std::string_view cp437, std::string& out) {
  for (char c : cp437) {
    const auto b = static_cast<std::uint8_t>(c);
    if (b == '\t') {
      out += ' ';
    } else if (platform::IsControlByte(b)) {
      continue;
    } else if (const char* reference = Reference(c)) {
      out += reference;
    } else if (b < 0x80) {
      out += c;
    } else {
      out += platform::Cp437ToUtf8(b);
    }
  }
}

std::string HtmlText(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() + 8);
  AppendHtmlText(cp437, out);
  return out;
}

void AppendHtmlEscaped(std::string_view utf8, std::string& out) {
  for (char c : utf8) {
    if (const char* reference = Reference(c)) {
      out += reference;
    } else {
      out += c;
    }
  }
}

std::string HtmlEscaped(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 8);
  AppendHtmlEscaped(utf8, out);
  return out;
}

std::string Utf8Text(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() + 8);
  for (char c : cp437) {
    const auto b = static_cast<std::uint8_t>(c);
    if (b == '\t') {
      out += ' ';
    } else if (platform::IsControlByte(b)) {
      continue;
    } else if (b < 0x80) {
      out += c;
    } else {
      out += platform::Cp437ToUtf8(b);
    }
  }
  return out;
}

}  // namespace site
