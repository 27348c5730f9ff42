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

// Whether the byte can be copied as it is: printable ASCII that HTML does not read as markup.
constexpr bool Plain(std::uint8_t b) {
  return b >= 0x20 && b < 0x7F && b != '&' && b != '<' && b != '>' && b != '"' && b != '\'';
}

// The length of the run of plain bytes at the start of the text.
std::size_t PlainRun(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && Plain(static_cast<std::uint8_t>(text[n]))) ++n;
  return n;
}

}  // namespace

void AppendHtmlText(std::string_view cp437, std::string& out) {
  while (!cp437.empty()) {
    // Most of a catalog's text is plain ASCII: it goes over in runs.
    const std::size_t run = PlainRun(cp437);
    out.append(cp437.data(), run);
    cp437.remove_prefix(run);
    if (cp437.empty()) break;
    const char c = cp437.front();
    cp437.remove_prefix(1);
    const auto b = static_cast<std::uint8_t>(c);
    if (b == '\t') {
      out += ' ';
    } else if (platform::IsControlByte(b)) {
      continue;
    } else if (const char* reference = Reference(c)) {
      out += reference;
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
  std::size_t start = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char* reference = Reference(utf8[i]);
    if (reference == nullptr) continue;
    out.append(utf8.data() + start, i - start);
    out += reference;
    start = i + 1;
  }
  out.append(utf8.data() + start, utf8.size() - start);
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
