#include "platform/locale_text.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <clocale>
#include <optional>
#include <string>

namespace {

// "Sonderqualität", "Ω" and a box corner in code page 437 bytes.
const std::string kUmlautText = "Sonderqualit\x84t";
const std::string kOhm = "\xEA";
const std::string kCorner = "\xDA";

TEST(LocaleTextTest, CharactersInEachCharacterSet) {
  struct Case {
    const char* set;
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"UTF-8", kUmlautText, "Sonderqualität"},
      {"UTF-8", kOhm + " " + kCorner, "Ω ┌"},
      {"ISO-8859-1", kUmlautText, "Sonderqualit\xE4t"},
      // Latin-1 has no omega and no box lines: their ASCII stand-ins.
      {"ISO-8859-1", kOhm + kCorner, "O+"},
      {"ANSI_X3.4-1968", kUmlautText, "Sonderqualitat"},
      {"ANSI_X3.4-1968", "\x9C 5", "L 5"},
      // A set iconv does not know still gives readable ASCII.
      {"NO-SUCH-SET", kUmlautText, "Sonderqualitat"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::Cp437ToCharacterSet(c.text, c.set), c.expected) << c.set << " " << c.text;
  }
}

TEST(LocaleTextTest, LineEndsAndControlBytes) {
  struct Case {
    const char* what;
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"CR LF becomes LF", "Type: EL84\r\nBase: B9A\r\n", "Type: EL84\nBase: B9A\n"},
      {"LF stays", "a\nb\n", "a\nb\n"},
      {"a lone CR is dropped", "a\rb\r\n", "ab\n"},
      {"form feed and tab stay", "a\tb\r\n\f\r\n", "a\tb\n\f\n"},
      {"escape, bell, NUL and DEL are dropped", std::string("a\x1b[2Jb\x07\x7f", 8) + '\0' + "c",
       "a[2Jbc"},
      {"CP437 glyph bytes 0x01-0x1F are controls outside", "\x01\x02x\x1A", "x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::Cp437ToCharacterSet(c.text, "UTF-8"), c.expected) << c.what;
    EXPECT_EQ(platform::Cp437ToCharacterSet(c.text, "ISO-8859-1"), c.expected) << c.what;
  }
}

// The UTF-8 of one byte as the C library's own code page 437 table gives it, for the bytes
// that are characters (0x80-0xFF); nothing when the C library lacks that table.
std::optional<std::string> LibraryUtf8(unsigned char byte) {
  const iconv_t cd = iconv_open("UTF-8", "CP437");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  char in[1] = {static_cast<char>(byte)};
  char out[8];
  char* inPtr = in;
  char* outPtr = out;
  std::size_t inLeft = 1, outLeft = sizeof out;
  const std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (done == static_cast<std::size_t>(-1)) return std::nullopt;
  return std::string(out, static_cast<std::size_t>(outPtr - out));
}

TEST(LocaleTextTest, EveryByteAtEveryPlaceOfALongText) {
  // Long runs of printable text are copied in blocks: each byte is tried at each place of
  // such a block, in the text and appended to text already there.
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    std::string form;
    if (byte == '\n' || byte == '\t' || byte == '\f' || (byte >= 0x20 && byte < 0x7F)) {
      form = std::string(1, static_cast<char>(byte));
    } else if (byte >= 0x80) {
      const std::optional<std::string> library = LibraryUtf8(byte);
      if (!library) GTEST_SKIP() << "the C library has no code page 437 table";
      form = *library;
    }
    for (std::size_t at = 0; at < 40; ++at) {
      std::string text(45, 'x');
      text[at] = static_cast<char>(byte);
      std::string expected(45, 'x');
      expected.replace(at, 1, form);
      ASSERT_EQ(platform::Cp437ToCharacterSet(text, "UTF-8"), expected) << b << " at " << at;
      std::string appended = "head ";
      platform::AppendCp437AsUtf8(text, appended);
      ASSERT_EQ(appended, "head " + expected) << b << " at " << at;
    }
  }
}

TEST(LocaleTextTest, FollowsTheProgramsLcCtype) {
  const std::string saved = std::setlocale(LC_CTYPE, nullptr);
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 here";
  EXPECT_EQ(platform::ToLocaleText(kUmlautText + "\r\n"), "Sonderqualität\n");
  std::setlocale(LC_CTYPE, "C");
  EXPECT_EQ(platform::ToLocaleText(kUmlautText + "\r\n"), "Sonderqualitat\n");
  std::setlocale(LC_CTYPE, saved.c_str());
}

}  // namespace
