// The readable source of subst.dat: a UTF-8 text with one "DESIGNATION SUBSTITUTE" pair per
// line. "#" starts a comment, blank lines are ignored, the two fields are separated by blanks
// or tabs and each holds 1 to 16 characters of code page 437.
//
// A note is the run of comment lines just above a group of pair lines (pair lines with no blank
// or comment line between them); it speaks for the whole group. A pair is marked near, a close
// substitute rather than an equivalent, when a line of its note, or the comment on its own
// line, begins with the word "near".
//
// The note's text, as the program shows it beside the pair, is the run's lines joined with
// blanks, and then the comment on the pair's own line. A ruler (a comment of dashes or equals
// signs only), a comment that begins with "##", and every line above either are a heading, not
// part of the note; so are the lines
// above the first one that begins with "near", and that word with its colon is left out, since
// the pair's mark says it. A note that begins with a type name and a colon ("6CA7: ...") is
// the note of the pairs that name that type only.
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

// Where a pair stands in the source and what its note says of it.
struct SubstPairPlace {
  std::size_t line = 0;
  bool near = false;
  std::string note;  // UTF-8, "" when the pair has none
};

struct ParsedSubstSource {
  std::vector<SubstPair> pairs;        // in code page 437, in line order
  std::vector<SubstPairPlace> places;  // one for each pair, in the same order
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
