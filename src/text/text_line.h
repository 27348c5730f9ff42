// Room text: what every room uses and that knows no screen. These line functions, the bounded
// string, the message tables with the MO reader and translation, the shared settings. It may
// use platform only.
//
// The small line functions every reader of the program's text files shares. Blanks are spaces
// and tabs; "#" starts a comment.
#pragma once

#include <string>
#include <string_view>

namespace text {

// The text with every blank removed, wherever it stands.
std::string RemoveBlanks(std::string_view text);
// The same into a buffer the caller keeps, so a reader's loop allocates nothing per line.
void RemoveBlanksInto(std::string_view text, std::string& out);
// The part before the first "#".
std::string_view CutComment(std::string_view text);
// The text without its leading blanks; trailing blanks stay.
std::string_view TrimLeft(std::string_view text);
// TrimLeft, then empty for a comment line, else the part before the first "#".
std::string_view StripComment(std::string_view text);

inline bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The ASCII letters in the other case; every other byte, code page 437's letters included,
// stays as it is.
inline char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
inline char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
// Whether the texts are the same when ASCII letters are compared without their case.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace text
