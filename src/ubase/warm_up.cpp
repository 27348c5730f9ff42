/*
 * Looks for the warm-up wording sentence by sentence, first in the function line and then in the
 * joined description. A sentence counts when its squeezed letters hold a phrase and no denial, and
 * the caller's callback recognises none of its words as another type. The callback is asked only
 * about sentences that passed the wording test, and the first sentence that counts ends the
 * search.
 */
#include "ubase/warm_up.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "text/text_line.h"

namespace ubase {
namespace {

// The words that say it, squeezed to lower-case letters: line breaks, blanks and hyphens in
// between do not count ("warm-" at the end of one line, "up" at the start of the next).
constexpr std::string_view kPhrases[] = {"controlledwarmup", "controlledheaterwarmup",
                                         "definierteanheizzeit", "definierteranheizzeit",
                                         "definiertenanheizzeit"};

bool IsLetter(char c) {
  const char lower = text::LowerAscii(c);
  return lower >= 'a' && lower <= 'z';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The same words said of a type that lacks it ("6U8 (no controlled heater warm-up)").
constexpr std::string_view kDenials[] = {"nocontrolled",       "notcontrolled", "withoutcontrolled",
                                         "withoutacontrolled", "ohnedefiniert", "keinedefiniert"};

// The denials are needed because a denied sentence holds the phrase too: "ohne definierte
// Anheizzeit" squeezes to "ohnedefinierteanheizzeit", which contains "definierteanheizzeit".
bool SaysIt(std::string_view sentence) {
  std::string squeezed;
  for (char c : sentence) {
    if (IsLetter(c)) squeezed += text::LowerAscii(c);
  }
  const auto holds = [&](std::string_view words) {
    return squeezed.find(words) != std::string::npos;
  };
  return std::any_of(std::begin(kPhrases), std::end(kPhrases), holds) &&
         std::none_of(std::begin(kDenials), std::end(kDenials), holds);
}

bool EndsWord(char c) {
  return text::IsBlank(c) || c == ',' || c == ';' || c == ':' || c == '(' || c == ')' ||
         c == '[' || c == ']' || c == '/' || c == '"' || c == '\'' || c == '.';
}

bool NamesAnotherType(std::string_view sentence, const NamesOtherType& namesOtherType) {
  std::size_t start = 0;
  // Running i up to the size itself closes the last word, which has no separator after it.
  for (std::size_t i = 0; i <= sentence.size(); ++i) {
    if (i < sentence.size() && !EndsWord(sentence[i])) continue;
    const std::string_view word = sentence.substr(start, i - start);
    start = i + 1;
    // "6.3" splits at the point into "6" and "3", both digits only and so skipped. An empty word,
    // as between a comma and a blank, also leaves this true and is stopped by its own test.
    bool digitsOnly = true;
    for (char c : word) digitsOnly = digitsOnly && IsDigit(c);
    if (!word.empty() && !digitsOnly && namesOtherType(word)) return true;
  }
  return false;
}

}  // namespace

bool SaysControlledWarmUp(std::string_view text, const NamesOtherType& namesOtherType) {
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    // The point in "6.3 V" has a digit after it, so the sentence runs on and the heater's values
    // stay with the words that follow.
    const bool end = i == text.size() || ((text[i] == '.' || text[i] == ';' || text[i] == ':') &&
                                          (i + 1 == text.size() || text::IsBlank(text[i + 1])));
    if (!end) continue;
    const std::string_view sentence = text.substr(start, i - start);
    start = i + 1;
    if (SaysIt(sentence) && !NamesAnotherType(sentence, namesOtherType)) return true;
  }
  return false;
}

bool HasControlledWarmUp(const ucatalog::CurrentComponent& record,
                         const NamesOtherType& namesOtherType) {
  if (SaysControlledWarmUp(record.FunctionText.View(), namesOtherType)) return true;
  std::string description;
  for (std::size_t line = 1; line <= ucatalog::kDescriptionSlots; ++line) {
    const std::string_view text = record.DescriptionLines(line).View();
    if (text.empty()) continue;
    // The blank lets a full stop at the end of a line close its sentence, and keeps the last word
    // of one line apart from the first of the next.
    if (!description.empty()) description += ' ';
    description += text;
  }
  return SaysControlledWarmUp(description, namesOtherType);
}

}  // namespace ubase
