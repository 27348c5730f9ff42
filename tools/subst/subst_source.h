// The readable source of subst.dat: a UTF-8 text with one "DESIGNATION SUBSTITUTE" pair per
// line. "#" starts a comment, blank lines are ignored, the two fields are separated by blanks
// or tabs and each holds 1 to 16 characters of code page 437.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "subst/subst_record.h"

namespace tools {

struct SourceError {
  std::size_t line = 0;  // 0: the table as a whole
  std::string text;
};

struct ParsedSubstSource {
  std::vector<SubstPair> pairs;  // in code page 437, in line order
  std::vector<SourceError> errors;
};

// Reads a whole source text. Any error means the table must not be written.
ParsedSubstSource ParseSubstSource(std::string_view utf8);

// Why a field (code page 437) cannot stand in the source or would not work in the program;
// empty when it is fine. what names the field in the message ("designation", "substitute").
std::string SubstFieldProblem(std::string_view field, bool isDesignation);

// The source line of a pair, in UTF-8, with its line end.
std::string FormatSubstLine(const SubstPair& pair);

}  // namespace tools
