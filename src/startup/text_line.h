// The small line functions every reader of the program's text files shares. Blanks are spaces
// and tabs; "#" starts a comment.
#pragma once

#include <string>
#include <string_view>

namespace startup {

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

}  // namespace startup
