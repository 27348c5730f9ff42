#include "text/text_line.h"

namespace text {

void RemoveBlanksInto(std::string_view text, std::string& out) {
  // Written in place into room for the whole text, without a check of the size per character.
  out.resize(text.size());
  std::size_t kept = 0;
  for (char c : text) {
    out[kept] = c;
    kept += IsBlank(c) ? 0 : 1;
  }
  out.resize(kept);
}

std::string RemoveBlanks(std::string_view text) {
  std::string out;
  RemoveBlanksInto(text, out);
  return out;
}

std::string_view CutComment(std::string_view text) {
  const std::size_t hash = text.find('#');
  return hash == std::string_view::npos ? text : text.substr(0, hash);
}

std::string_view TrimLeft(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return text.substr(i);
}

std::string_view StripComment(std::string_view text) {
  const std::string_view trimmed = TrimLeft(text);
  if (!trimmed.empty() && trimmed.front() == '#') return {};
  return CutComment(trimmed);
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

}  // namespace text
