/*
 * Turns a description line into a top cap by matching its opening words without regard to case,
 * then passing what follows the colon, up to the first full stop, to ReadPinLine. The search over
 * several lines ends at the first one that yields a cap.
 */
#include "ubase/top_cap.h"

#include "startup/text_line.h"

namespace ubase {
namespace {

// The words that begin a top-cap line, in lower case, each with its colon.
constexpr std::string_view kCapWords[] = {"top cap:", "anschlusskappe oben:"};

// Only the text is lowered, so the prefix must already be in lower case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view lowerPrefix) {
  if (text.size() < lowerPrefix.size()) return false;
  for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
    if (startup::LowerAscii(text[i]) != lowerPrefix[i]) return false;
  }
  return true;
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::optional<TopCap> TopCapOfLine(std::string_view line) {
  line = Trimmed(line);
  for (std::string_view word : kCapWords) {
    if (!StartsWithIgnoringCase(line, word)) continue;
    std::string_view rest = line.substr(word.size());
    rest = Trimmed(rest.substr(0, rest.find('.')));
    // "Top cap: ." leaves nothing here, so TopCapOf goes on to the next line.
    if (rest.empty()) return std::nullopt;
    TopCap cap{std::string(rest), ReadPinLine(rest)};
    // "grid 4 (signal grid)": the words before the remark name the electrode.
    if (cap.electrode.status != PinStatus::Read && rest.find('(') != std::string_view::npos) {
      // Only the electrode is read again; the text keeps its remark.
      const std::string_view before = Trimmed(rest.substr(0, rest.find('(')));
      if (!before.empty()) cap.electrode = ReadPinLine(before);
    }
    return cap;
  }
  return std::nullopt;
}

std::optional<TopCap> TopCapOf(std::span<const std::string> descriptionLines) {
  for (const std::string& line : descriptionLines) {
    if (std::optional<TopCap> cap = TopCapOfLine(line)) return cap;
  }
  return std::nullopt;
}

}  // namespace ubase
