#include "platform/locale_text.h"

#include <iconv.h>
#include <langinfo.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// What each byte becomes in UTF-8: at most three bytes, none for a control byte other than
// tab, line feed and form feed. A CR is dropped either way: before an LF it belongs to the line
// end, alone it is a control byte.
struct Utf8Forms {
  std::array<std::array<char, 3>, 256> bytes{};
  std::array<std::uint8_t, 256> length{};
};

const Utf8Forms& Cp437Utf8Forms() {
  static const Utf8Forms forms = [] {
    Utf8Forms f;
    for (std::size_t b = 0; b < 256; ++b) {
      const auto byte = static_cast<std::uint8_t>(b);
      std::string form;
      if (byte == kLineFeed || byte == kTab || byte == kFormFeed) {
        form = std::string(1, static_cast<char>(byte));
      } else if (!IsControlByte(byte)) {
        form = Cp437ToUtf8(byte);
      }
      std::memcpy(f.bytes[b].data(), form.data(), form.size());
      f.length[b] = static_cast<std::uint8_t>(form.size());
    }
    return f;
  }();
  return forms;
}

}  // namespace

char* WriteCp437AsUtf8(std::string_view text, char* to) {
  const Utf8Forms& forms = Cp437Utf8Forms();
  const auto* from = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto* const end = from + text.size();
  while (from < end) {
    // Printable ASCII, the bulk of a catalog, is copied as it is, eight or sixteen bytes at a
    // time when all of them are. There is room: each byte still to come has three bytes of
    // the output left for it.
#if defined(__SSE2__)
    if (end - from >= 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
      // Printable ASCII is 0x20-0x7E: b - 0x20 below 0x5F, compared unsigned, which is
      // b + 0x60 below -33 compared as signed bytes.
      const __m128i shifted = _mm_add_epi8(v, _mm_set1_epi8(0x60));
      const __m128i outside = _mm_cmpgt_epi8(shifted, _mm_set1_epi8(-34));
      if (_mm_movemask_epi8(outside) == 0) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), v);
        from += 16;
        to += 16;
        continue;
      }
    }
#endif
    if (end - from >= 8) {
      std::uint64_t word;
      std::memcpy(&word, from, 8);
      constexpr std::uint64_t kOnes = 0x0101010101010101;
      constexpr std::uint64_t kHighBits = 0x8080808080808080;
      // A byte below 0x20 borrows into its high bit when 0x20 is taken away; a byte of 0x7F
      // or more has its high bit set once 1 is added, or already.
      const std::uint64_t below = (word - 0x20 * kOnes) & ~word;
      const std::uint64_t above = (word + kOnes) | word;
      if (((below | above) & kHighBits) == 0) {
        std::memcpy(to, from, 8);
        from += 8;
        to += 8;
        continue;
      }
    }
    const std::uint8_t b = *from++;
    if (b >= 0x20 && b < 0x7F) {
      *to++ = static_cast<char>(b);
      continue;
    }
    const auto& form = forms.bytes[b];
    to[0] = form[0];
    to[1] = form[1];
    to[2] = form[2];
    to += forms.length[b];
  }
  return to;
}

void AppendCp437AsUtf8(std::string_view text, std::string& out) {
  const std::size_t start = out.size();
  out.resize(start + 3 * text.size());
  char* const end = WriteCp437AsUtf8(text, out.data() + start);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

std::string Cp437ToCharacterSet(std::string_view text, std::string_view characterSet) {
  const bool utf8 = IsUtf8(characterSet);
  if (utf8) {
    std::string out;
    AppendCp437AsUtf8(text, out);
    return out;
  }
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
