// Converting between the UTF-8 that the data sources are written in and code page 437, the
// character set the program reads. Both directions use the C library's iconv, the same
// conversion that stages the data files, so a tool accepts exactly what the build accepts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// A character of the UTF-8 input that has no code page 437 form, or a byte that is not UTF-8.
struct ConversionProblem {
  std::size_t offset = 0;  // where it starts in the UTF-8 input
  std::string text;        // e.g. character U+0416 "Ж" is not in code page 437
};

// The text in code page 437. Each character that cannot be converted becomes one "?" in the
// result (so lengths stay right) and is listed in problems.
std::string Utf8ToCp437(std::string_view utf8, std::vector<ConversionProblem>& problems);

// Code page 437 text as UTF-8, for printing. Every byte has a UTF-8 form.
std::string Cp437ToUtf8(std::string_view cp437);

}  // namespace tools
