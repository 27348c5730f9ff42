// Text between the catalog and the outside: the catalog holds code page 437 bytes, the command
// line comes in the locale's character set, and everything zelvo prints is UTF-8. Names and
// search texts are compared without regard to letter case.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace query {

// Code page 437 text as UTF-8, converted as saved pages are: CR LF becomes LF, and control
// bytes other than tab and form feed are dropped, so none can reach a terminal.
std::string ToUtf8(std::string_view cp437);

// Several texts that hold no line end, converted in one go.
std::vector<std::string> ToUtf8(const std::vector<std::string_view>& cp437);

// A field of a tab-separated line: ToUtf8, with each tab inside made a blank.
std::string TabField(std::string_view cp437);

// A command-line argument in the locale's character set as code points; nothing when it is
// not valid text in that character set.
std::optional<std::u32string> DecodeArgument(std::string_view argument);

// The code page 437 form of the text; nothing when a character has none.
std::optional<std::string> ToCp437(std::u32string_view text);

// The text with its letters in one case, for comparisons that ignore letter case: the ASCII
// letters and the accented Latin letters code page 437 holds.
std::u32string Folded(std::u32string_view text);
std::u32string FoldedCp437(std::string_view cp437);
// The same into a buffer the caller keeps.
void FoldCp437Into(std::string_view cp437, std::u32string& folded);
// Folded text as bytes, one for each character, such that FoldedCp437(text) holds the folded
// text exactly where FoldedCp437KeyInto(text) holds FoldedCp437Key(folded): a byte stands for
// all bytes of code page 437 that fold to the same character. Nothing for a folded text with
// a character no byte folds to, which no code page 437 text holds.
std::optional<std::string> FoldedCp437Key(std::u32string_view folded);
void FoldedCp437KeyInto(std::string_view cp437, std::string& key);
// Whether FoldedCp437(cp437) equals the folded text, without building it.
bool EqualsFolded(std::string_view cp437, std::u32string_view folded);

}  // namespace query
