// The records of subst.dat: 34 bytes each, no header. A record is two fields of the same
// layout, a length byte followed by 16 characters in code page 437.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tools {

constexpr std::size_t kSubstRecordSize = 34;
constexpr std::size_t kSubstFieldChars = 16;
// The program's substitution table holds this many pairs.
constexpr std::size_t kSubstTableCapacity = 5000;

struct SubstPair {
  std::string designation;  // code page 437, at most 16 characters
  std::string substitute;
};

// Appends the record of a pair whose fields fit; the bytes after each text are zero.
void AppendSubstRecord(const SubstPair& pair, std::string& out);

// One field as the program reads it, and what a compiled file would hold differently.
struct SubstField {
  std::string text;  // at most 16 characters: a length byte above 16 counts as 16
  std::uint8_t lengthByte = 0;
  bool zeroPadded = true;  // the bytes after the text are zero
};

struct SubstRecord {
  SubstField designation;
  SubstField substitute;
};

// Reads the record in the first 34 bytes of bytes.
SubstRecord ReadSubstRecord(std::string_view bytes);

}  // namespace tools
