#include "catalog_check/subst_check.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>

#include "catalog_check/catalog_checker.h"
#include "text/text_line.h"

namespace tools {
namespace {

// The search upper-cases what the user types, so texts are compared as it compares them.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), text::UpperAscii);
  return text;
}

}  // namespace

bool IsMilitaryNumber(const std::string& designation) {
  const std::string upper = Upper(designation.substr(0, 2));
  return upper == "CV" || upper == "VT" || upper == "M2";
}

std::vector<Finding> CheckSubstPairs(const ParsedSubstSource& source,
                                     const std::set<std::string>& catalogNames) {
  std::vector<Finding> findings;
  for (const SourceError& error : source.errors) {
    findings.push_back({error.line, Severity::kError, error.text});
  }

  std::map<std::string, std::size_t> uses;  // how many fields of all pairs name a type
  std::set<std::pair<std::string, std::string>> pairs;
  for (const SubstPair& pair : source.pairs) {
    ++uses[Upper(pair.designation)];
    ++uses[Upper(pair.substitute)];
    pairs.emplace(Upper(pair.designation), Upper(pair.substitute));
  }

  std::map<std::pair<std::string, std::string>, std::size_t> firstLine;  // of each pair
  for (std::size_t i = 0; i < source.pairs.size(); ++i) {
    const SubstPair& pair = source.pairs[i];
    const SubstPairPlace& place = source.places[i];
    const std::string designation = Upper(pair.designation);
    const std::string substitute = Upper(pair.substitute);
    const std::string shown = QuotedText(pair.designation + " " + pair.substitute);

    // The search would list the substitute twice (or, with another note, once direct and once
    // near).
    const auto first = firstLine.emplace(std::make_pair(designation, substitute), place.line);
    if (!first.second) {
      findings.push_back({place.line, Severity::kError,
                          "the pair " + shown + " stands twice: also on line " +
                              std::to_string(first.first->second) +
                              "; the search lists the substitute twice"});
    }

    const std::size_t ownUses = designation == substitute ? 2 : 1;
    if (catalogNames.count(substitute) == 0 && uses[substitute] == ownUses) {
      findings.push_back(
          {place.line, Severity::kError,
           "the substitute " + QuotedText(pair.substitute) + " of " + QuotedText(pair.designation) +
               " is in no catalog and in no other pair: the user can learn nothing about it"});
    }
    const bool commercial = !IsMilitaryNumber(designation) && !IsMilitaryNumber(substitute);
    if (commercial && !place.near && pairs.count({substitute, designation}) == 0) {
      findings.push_back({place.line, Severity::kError,
                          "the pair " + shown + " has no reverse " +
                              QuotedText(pair.substitute + " " + pair.designation) +
                              ": an equivalent stands in both directions (a close substitute "
                              "that fits only one way needs a \"near\" note)"});
    }
  }
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return findings;
}

}  // namespace tools
