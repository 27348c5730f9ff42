// Text for people outside the program: saved pages, pages for the print spooler, the companion
// program's output. Inside the program text is code page 437 bytes with the DOS line ends;
// outside it is in the character set of the locale, with LF line ends, and holds no control
// bytes that could upset an editor, a terminal or a printer.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Code page 437 text in the named character set (a name iconv knows: "UTF-8", "ISO-8859-1",
// "ANSI_X3.4-1968", ...). CR LF and LF end a line with LF; TAB and form feed stay; every other
// control byte (0x00-0x1F, 0x7F) is dropped. A character the set cannot show becomes its
// nearest ASCII stand-in (an accented letter without its accent, a box line as + - |).
std::string Cp437ToCharacterSet(std::string_view text, std::string_view characterSet);

// Appends the code page 437 text in UTF-8 exactly as Cp437ToCharacterSet(text, "UTF-8") gives
// it, without a string of its own: for writers that convert many short texts into one output.
void AppendCp437AsUtf8(std::string_view text, std::string& out);
// The same written at `to`, which has room for three bytes per byte of the text; returns the
// end of what was written.
char* WriteCp437AsUtf8(std::string_view text, char* to);

// The same in the character set of the program's LC_CTYPE: what SelectCharacterSet chose for
// the terminal, so a saved page reads as the screen did.
std::string ToLocaleText(std::string_view text);

// Whether the byte is a control byte in code page 437 text (0x00-0x1F and 0x7F): on the DOS
// screen these showed glyphs, but in a file or on a printer they act as commands.
constexpr bool IsControlByte(unsigned char b) {
  return b < 0x20 || b == 0x7F;
}

}  // namespace platform
