/*
 * Converts text between code page 437, the locale's character set and UTF-8, and compares it
 * without regard to case. All folding rests on FoldCase: one table holds the folded character of
 * each byte, and a second, derived from it, gives bytes that fold alike one common byte. A search
 * text is folded once and then compared with catalog text either as characters or as byte keys,
 * and both sides have to be in the same form. The tables are built on first use and shared by all
 * later calls.
 */
#include "query/text.h"

#include <array>
#include <cwchar>

#include "platform/cp437.h"
#include "platform/locale_text.h"

namespace query {
namespace {

// Handles no letters beyond ASCII and Latin-1, so a Greek capital and its small letter stay
// different.
char32_t FoldCase(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c - U'A' + U'a';
  // The Latin-1 capitals À to Þ (without ×) have their small letter 32 places on.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}

}  // namespace

std::string ToUtf8(std::string_view cp437) {
  return platform::Cp437ToCharacterSet(cp437, "UTF-8");
}

std::vector<std::string> ToUtf8(const std::vector<std::string_view>& cp437) {
  // Each text is closed by a line feed, the last one too, so the loop below finds every end: A,
  // empty, B is joined as three lines and comes back as three texts. A line feed inside a text
  // would shift all those after it.
  std::string joined;
  for (std::string_view text : cp437) {
    joined += text;
    joined += '\n';
  }
  const std::string utf8 = ToUtf8(joined);
  std::vector<std::string> texts;
  texts.reserve(cp437.size());
  std::size_t start = 0;
  for (std::size_t end = utf8.find('\n'); end != std::string::npos; end = utf8.find('\n', start)) {
    texts.push_back(utf8.substr(start, end - start));
    start = end + 1;
  }
  return texts;
}

std::string TabField(std::string_view cp437) {
  std::string field = ToUtf8(cp437);
  for (char& c : field) {
    // Replacing single bytes is possible after the conversion because no byte of a multi-byte
    // UTF-8 character equals a tab.
    if (c == '\t') c = ' ';
  }
  return field;
}

std::optional<std::u32string> DecodeArgument(std::string_view argument) {
  std::u32string text;
  std::mbstate_t state{};
  const char* next = argument.data();
  std::size_t left = argument.size();
  while (left > 0) {
    wchar_t wide = 0;
    // Decodes by the process's current locale, which must be set beforehand. The two error values
    // stand for an invalid sequence and for one cut off at the end; both refuse the whole
    // argument.
    const std::size_t used = std::mbrtowc(&wide, next, left, &state);
    if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2)) {
      return std::nullopt;
    }
    if (used == 0) break;  // an embedded NUL ends the argument, as it does in C
    text += static_cast<char32_t>(wide);
    next += used;
    left -= used;
  }
  return text;
}

std::optional<std::string> ToCp437(std::u32string_view text) {
  std::string cp437;
  cp437.reserve(text.size());
  for (char32_t c : text) {
    if (c >= 0x20 && c < 0x7F) {
      cp437 += static_cast<char>(c);
      continue;
    }
    bool found = false;
    // Control characters and 0x7F come here as well, but only the upper half is searched, so a
    // tab, for one, makes the result nothing.
    for (int byte = 0x80; byte <= 0xFF && !found; ++byte) {
      if (platform::Cp437ToUnicode(static_cast<std::uint8_t>(byte)) == c) {
        cp437 += static_cast<char>(byte);
        found = true;
      }
    }
    if (!found) return std::nullopt;
  }
  return cp437;
}

std::u32string Folded(std::u32string_view text) {
  std::u32string folded(text);
  for (char32_t& c : folded) c = FoldCase(c);
  return folded;
}

namespace {

// The folded character of each code page 437 byte.
const std::array<char32_t, 256>& FoldedCp437Characters() {
  static const std::array<char32_t, 256> characters = [] {
    std::array<char32_t, 256> table{};
    // The counter is an int because a byte-sized one would wrap to 0 and never reach 256.
    for (int b = 0; b < 256; ++b) {
      table[static_cast<std::size_t>(b)] = FoldCase(platform::Cp437ToUnicode(static_cast<std::uint8_t>(b)));
    }
    return table;
  }();
  return characters;
}

}  // namespace

std::u32string FoldedCp437(std::string_view cp437) {
  std::u32string folded;
  FoldCp437Into(cp437, folded);
  return folded;
}

namespace {

// For each byte, the first byte whose folded character is the same: bytes that fold alike
// become one.
const std::array<char, 256>& FoldedCp437Bytes() {
  static const std::array<char, 256> bytes = [] {
    const std::array<char32_t, 256>& characters = FoldedCp437Characters();
    std::array<char, 256> table{};
    for (std::size_t b = 0; b < 256; ++b) {
      // The search ends at b at the latest, as each byte matches itself. For a small a it stops
      // earlier, at the capital A, so keys hold ASCII letters as capitals: ecc83 gives ECC83.
      std::size_t first = 0;
      while (characters[first] != characters[b]) ++first;
      table[b] = static_cast<char>(first);
    }
    return table;
  }();
  return bytes;
}

}  // namespace

// The text must already be folded: the table holds no ASCII capitals, so an unfolded E finds no
// byte and the result is nothing.
std::optional<std::string> FoldedCp437Key(std::u32string_view folded) {
  const std::array<char32_t, 256>& characters = FoldedCp437Characters();
  std::string key;
  key.reserve(folded.size());
  for (const char32_t c : folded) {
    std::size_t b = 0;
    while (b < 256 && characters[b] != c) ++b;
    if (b == 256) return std::nullopt;
    key += FoldedCp437Bytes()[b];
  }
  return key;
}

void FoldedCp437KeyInto(std::string_view cp437, std::string& key) {
  const std::array<char, 256>& bytes = FoldedCp437Bytes();
  key.resize(cp437.size());
  // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
  for (std::size_t i = 0; i < cp437.size(); ++i) key[i] = bytes[static_cast<std::uint8_t>(cp437[i])];
}

void FoldCp437Into(std::string_view cp437, std::u32string& folded) {
  const std::array<char32_t, 256>& characters = FoldedCp437Characters();
  // Resizing lets a buffer used again for many texts keep its storage; what it held before is
  // overwritten.
  folded.resize(cp437.size());
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    folded[i] = characters[static_cast<std::uint8_t>(cp437[i])];
  }
}

bool EqualsFolded(std::string_view cp437, std::u32string_view folded) {
  // One byte stands for one character, so different lengths settle the answer before any lookup.
  if (cp437.size() != folded.size()) return false;
  const std::array<char32_t, 256>& characters = FoldedCp437Characters();
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    if (characters[static_cast<std::uint8_t>(cp437[i])] != folded[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace query
