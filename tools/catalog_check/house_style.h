// The house style of a catalog language: the spellings it has retired, and the rule that the
// two names of one tube (its European and its American designation) carry the same function
// text. Warnings only: the program reads either spelling, but a restorer who searches the
// catalog or compares two pages should meet one word for one thing.
#pragma once

#include <string_view>
#include <vector>

#include "catalog_check/catalog_checker.h"
#include "catalog_check/finding.h"

namespace tools {

// The retired spellings in one line of a record (code page 437), as warnings at line n. Nothing
// for a language without a house style.
void CheckRetiredSpellings(std::string_view language, std::size_t n, std::string_view text,
                           std::vector<Finding>& findings);

// A warning for each pair of records that name each other as equivalents, one under a European
// name (beginning with a letter) and one under an American one (beginning with a digit), and
// whose function texts differ. Reported once, at the later record's CPDS line.
void CheckEquivalentFunctions(std::string_view language, const std::vector<RecordContent>& records,
                              std::vector<Finding>& findings);

}  // namespace tools
