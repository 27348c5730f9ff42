#include "support/cp437_text.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

namespace tools {
namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(::iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
  }
  ~Converter() { ::iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts as much as it can; returns false where it stopped on a character it cannot take
  // (in and inLeft then point at it).
  bool Run(char*& in, std::size_t& inLeft, char*& out, std::size_t& outLeft) {
    return ::iconv(cd_, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
  }

 private:
  iconv_t cd_;
};

// The length of the UTF-8 sequence at the start of text, or 0 when it is not valid UTF-8.
std::size_t SequenceLength(std::string_view text, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

std::string Describe(std::string_view at, std::size_t& skip) {
  char32_t code = 0;
  const std::size_t length = SequenceLength(at, code);
  char buffer[80];
  if (length == 0) {
    skip = 1;
    std::snprintf(buffer, sizeof buffer, "byte 0x%02X is not UTF-8",
                  static_cast<unsigned>(static_cast<std::uint8_t>(at[0])));
    return buffer;
  }
  skip = length;
  std::snprintf(buffer, sizeof buffer, "character U+%04X \"%.*s\" is not in code page 437",
                static_cast<unsigned>(code), static_cast<int>(length), at.data());
  return buffer;
}

}  // namespace

std::string Utf8ToCp437(std::string_view utf8, std::vector<ConversionProblem>& problems) {
  static Converter converter("CP437", "UTF-8");
  // Every character takes at least one byte in UTF-8 and exactly one in code page 437.
  std::string result(utf8.size(), '\0');
  char* in = const_cast<char*>(utf8.data());  // iconv does not write to its input
  std::size_t inLeft = utf8.size();
  char* out = result.data();
  std::size_t outLeft = result.size();
  while (inLeft > 0 && !converter.Run(in, inLeft, out, outLeft)) {
    if (errno != EILSEQ && errno != EINVAL) throw std::runtime_error("iconv failed");
    const std::size_t offset = static_cast<std::size_t>(in - utf8.data());
    std::size_t skip = 1;
    problems.push_back({offset, Describe(utf8.substr(offset), skip)});
    *out++ = '?';
    --outLeft;
    in += skip;
    inLeft -= skip;
  }
  result.resize(result.size() - outLeft);
  return result;
}

std::string Cp437ToUtf8(std::string_view cp437) {
  static Converter converter("UTF-8", "CP437");
  std::string result(cp437.size() * 3, '\0');
  char* in = const_cast<char*>(cp437.data());  // iconv does not write to its input
  std::size_t inLeft = cp437.size();
  char* out = result.data();
  std::size_t outLeft = result.size();
  if (!converter.Run(in, inLeft, out, outLeft)) throw std::runtime_error("iconv failed");
  result.resize(result.size() - outLeft);
  return result;
}

}  // namespace tools
