#include "platform/locale_text.h"

#include <iconv.h>
#include <langinfo.h>

#include <cstdint>
#include <optional>

#include "platform/cp437.h"

namespace platform {
namespace {

constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
constexpr char kTab = '\t';
constexpr char kFormFeed = '\f';

bool IsUtf8(std::string_view characterSet) {
  return characterSet == "UTF-8" || characterSet == "utf-8" || characterSet == "UTF8" ||
         characterSet == "utf8";
}

// One open conversion from UTF-8 to the target set, closed when done.
class Converter {
 public:
  explicit Converter(std::string_view characterSet) {
    const std::string target = std::string(characterSet) + "//TRANSLIT";
    cd_ = ::iconv_open(target.c_str(), "UTF-8");
  }
  ~Converter() {
    if (Usable()) ::iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Appends the character in the target set; false when the set has no form for it.
  bool Append(const std::string& utf8, std::string& out) {
    if (!Usable()) return false;
    char buffer[16];
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t done = ::iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
    // A shift state (a stateful target) goes back to its start after each character.
    ::iconv(cd_, nullptr, nullptr, &outPtr, &outLeft);
    // Transliteration that could only give "?" counts as no form at all.
    const std::size_t length = static_cast<std::size_t>(outPtr - buffer);
    if (done == static_cast<std::size_t>(-1) || inLeft != 0 || length == 0 ||
        (length == 1 && buffer[0] == '?')) {
      return false;
    }
    out.append(buffer, length);
    return true;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::string Cp437ToCharacterSet(std::string_view text, std::string_view characterSet) {
  const bool utf8 = IsUtf8(characterSet);
  // UTF-8 is written from the code page's own table; only another set needs a conversion.
  std::optional<Converter> converter;
  if (!utf8) converter.emplace(characterSet);
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Printable ASCII is the same in every character set: a run of it is copied at once.
    std::size_t run = i;
    while (run < text.size() && static_cast<std::uint8_t>(text[run]) >= 0x20 &&
           static_cast<std::uint8_t>(text[run]) < 0x7F) {
      ++run;
    }
    if (run > i) {
      out.append(text.data() + i, run - i);
      i = run - 1;
      continue;
    }
    const auto b = static_cast<std::uint8_t>(text[i]);
    if (b == static_cast<std::uint8_t>(kCarriageReturn) && i + 1 < text.size() &&
        text[i + 1] == kLineFeed) {
      continue;  // CR LF: the LF that follows ends the line
    }
    if (b == kLineFeed || b == kTab || b == kFormFeed) {
      out += static_cast<char>(b);
    } else if (IsControlByte(b)) {
      continue;
    } else if (b < 0x80) {
      out += static_cast<char>(b);
    } else if (utf8) {
      out += Cp437ToUtf8(b);
    } else if (!converter->Append(Cp437ToUtf8(b), out)) {
      out += Cp437ToAscii(b);
    }
  }
  return out;
}

std::string ToLocaleText(std::string_view text) {
  return Cp437ToCharacterSet(text, nl_langinfo(CODESET));
}

}  // namespace platform
