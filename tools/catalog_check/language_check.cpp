#include "catalog_check/language_check.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <string_view>
#include <utility>

#include "text/text_line.h"
#include "ubase/socket_match.h"

namespace tools {
namespace {

// A record is known by its name and, for a name that several records share, by its place
// among them.
using RecordKey = std::pair<std::string, std::size_t>;

std::vector<RecordKey> Keys(const std::vector<RecordContent>& records) {
  std::map<std::string, std::size_t> seen;
  std::vector<RecordKey> keys;
  for (const RecordContent& record : records) keys.emplace_back(record.name, ++seen[record.name]);
  return keys;
}

std::string Nth(std::size_t n) {
  const std::size_t tens = n % 100;
  const char* suffix = tens >= 11 && tens <= 13 ? "th"
                       : n % 10 == 1            ? "st"
                       : n % 10 == 2            ? "nd"
                       : n % 10 == 3            ? "rd"
                                                : "th";
  return std::to_string(n) + suffix;
}

std::string RecordName(const RecordKey& key) {
  return (key.second > 1 ? "the " + Nth(key.second) + " record " : "record ") +
         QuotedText(key.first);
}

struct NumberAt {
  std::size_t line = 0;
  std::string written;  // as the line has it
  std::string value;    // with a decimal point for a decimal comma
};

// The numbers of a block: runs of digits, each with an optional decimal part after a point or
// a comma.
std::vector<NumberAt> Numbers(const std::vector<BlockText>& block) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::vector<NumberAt> numbers;
  for (const BlockText& line : block) {
    const std::string_view text = line.text;
    for (std::size_t i = 0; i < text.size();) {
      if (!digit(text[i])) {
        ++i;
        continue;
      }
      const std::size_t start = i;
      while (i < text.size() && digit(text[i])) ++i;
      if (i + 1 < text.size() && (text[i] == '.' || text[i] == ',') && digit(text[i + 1])) {
        for (++i; i < text.size() && digit(text[i]);) ++i;
      }
      NumberAt number{line.line, std::string(text.substr(start, i - start)), {}};
      number.value = number.written;
      std::replace(number.value.begin(), number.value.end(), ',', '.');
      numbers.push_back(std::move(number));
    }
  }
  return numbers;
}

// The positions of a longest increasing run in values (the records that keep their order).
std::vector<bool> InLongestIncreasingRun(const std::vector<std::size_t>& values) {
  std::vector<std::size_t> tails;  // tails[k]: index of the last value of the best run of k+1
  std::vector<std::size_t> before(values.size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto at = std::lower_bound(
        tails.begin(), tails.end(), values[i],
        [&](std::size_t index, std::size_t value) { return values[index] < value; });
    if (at != tails.begin()) before[i] = *(at - 1);
    if (at == tails.end()) {
      tails.push_back(i);
    } else {
      *at = i;
    }
  }
  std::vector<bool> kept(values.size(), false);
  for (std::size_t i = tails.empty() ? values.size() : tails.back(); i < values.size();
       i = before[i]) {
    kept[i] = true;
  }
  return kept;
}

// The heater as F6 reads it from a description: the first line that begins with a heater word
// and gives a voltage, and the other voltage of a heater for two on that line or the next.
struct HeaterReading {
  std::size_t line = 0;  // 0: the description names no heater
  int millivolts = 0;
  int alternativeMillivolts = 0;
};

HeaterReading ReadHeater(const std::vector<BlockText>& description) {
  for (std::size_t i = 0; i < description.size(); ++i) {
    const int millivolts = ubase::HeaterMillivoltsOf(description[i].text);
    if (millivolts <= 0) continue;
    std::string text = description[i].text;
    if (i + 1 < description.size()) text += ' ' + description[i + 1].text;
    return {description[i].line, millivolts, ubase::HeaterAlternativeMillivoltsOf(text)};
  }
  return {};
}

std::string Volts(int millivolts) {
  std::string text = std::to_string(millivolts / 1000);
  if (int rest = millivolts % 1000; rest != 0) {
    std::string decimals = std::to_string(1000 + rest).substr(1);
    while (decimals.back() == '0') decimals.pop_back();
    text += "." + decimals;
  }
  return text + " V";
}

std::string HeaterText(const HeaterReading& heater) {
  std::string text = Volts(heater.millivolts);
  if (heater.alternativeMillivolts != 0) text += " or " + Volts(heater.alternativeMillivolts);
  return text;
}

class Comparison {
 public:
  Comparison(const LanguageCatalog& reference, const LanguageCatalog& other)
      : ref_(reference), other_(other) {}

  void Run() {
    const std::vector<RecordKey> refKeys = Keys(*ref_.records);
    const std::vector<RecordKey> otherKeys = Keys(*other_.records);
    std::map<RecordKey, std::size_t> refIndex;
    std::map<RecordKey, std::size_t> otherIndex;
    for (std::size_t i = 0; i < refKeys.size(); ++i) refIndex.emplace(refKeys[i], i);
    for (std::size_t i = 0; i < otherKeys.size(); ++i) otherIndex.emplace(otherKeys[i], i);

    ReportUnmatched(ref_, refKeys, otherIndex, other_.fileName);
    ReportUnmatched(other_, otherKeys, refIndex, ref_.fileName);

    // The records both hold, in the other catalog's order, by their place in the reference.
    std::vector<std::size_t> otherPlaces;
    std::vector<std::size_t> refPlaces;
    for (std::size_t i = 0; i < otherKeys.size(); ++i) {
      const auto found = refIndex.find(otherKeys[i]);
      if (found == refIndex.end()) continue;
      otherPlaces.push_back(i);
      refPlaces.push_back(found->second);
    }
    const std::vector<bool> inOrder = InLongestIncreasingRun(refPlaces);
    for (std::size_t k = 0; k < refPlaces.size(); ++k) {
      const RecordContent& record = (*other_.records)[otherPlaces[k]];
      const std::size_t refPlace = refPlaces[k];
      if (!inOrder[k]) ReportOrder(record, otherKeys[otherPlaces[k]], refPlace);
      CompareRecord((*ref_.records)[refPlace], record, otherKeys[otherPlaces[k]]);
    }
  }

 private:
  void Error(const LanguageCatalog& in, std::size_t line, std::string text) {
    in.findings->push_back({line, Severity::kError, std::move(text)});
  }
  std::string RefLine(std::size_t line) const { return ref_.fileName + ":" + std::to_string(line); }

  void ReportUnmatched(const LanguageCatalog& in, const std::vector<RecordKey>& keys,
                       const std::map<RecordKey, std::size_t>& elsewhere,
                       const std::string& elsewhereName) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (elsewhere.count(keys[i]) != 0) continue;
      Error(in, (*in.records)[i].line, RecordName(keys[i]) + " is not in " + elsewhereName);
    }
  }

  void ReportOrder(const RecordContent& record, const RecordKey& key, std::size_t refPlace) {
    const RecordContent& refRecord = (*ref_.records)[refPlace];
    std::string where = "where it comes first";
    if (refPlace > 0) {
      where = "where it follows " + QuotedText((*ref_.records)[refPlace - 1].name);
    }
    Error(other_, record.line,
          RecordName(key) + " stands in another place than in " + RefLine(refRecord.line) + ", " +
              where);
  }

  void CompareRecord(const RecordContent& refRecord, const RecordContent& record,
                     const RecordKey& key) {
    // The category and the base are not translated: the same numbers and the same base type.
    if (record.category != refRecord.category && record.category >= 0 &&
        refRecord.category >= 0) {
      Error(other_, record.categoryLine,
            RecordName(key) + " is in category " + std::to_string(record.category) + ", but in " +
                std::to_string(refRecord.category) + " in " + RefLine(refRecord.categoryLine));
    }
    if (!text::SameIgnoringAsciiCase(record.base, refRecord.base) && record.baseLine != 0 &&
        refRecord.baseLine != 0) {
      Error(other_, record.baseLine,
            "the base of " + RecordName(key) + " is " + QuotedText(record.base) + ", but " +
                QuotedText(refRecord.base) + " in " + RefLine(refRecord.baseLine));
    }
    if (record.pinCount != refRecord.pinCount) {
      Error(other_, record.pinBlockLine != 0 ? record.pinBlockLine : record.line,
            RecordName(key) + " has " + std::to_string(record.pinCount) + " pins, but " +
                std::to_string(refRecord.pinCount) + " in " +
                RefLine(refRecord.pinBlockLine != 0 ? refRecord.pinBlockLine : refRecord.line));
    }
    CompareNumbers("pin-out", refRecord.pins, refRecord.pinBlockLine, record.pins,
                   record.pinBlockLine, record.line, key);
    const bool numbersAgree =
        CompareNumbers("description", refRecord.description, refRecord.descriptionBlockLine,
                       record.description, record.descriptionBlockLine, record.line, key);
    CompareHeaters(refRecord, record, key, numbersAgree);
  }

  // The heater that F6 compares must read the same in both languages. Where the numbers of the
  // descriptions already part, that finding stands for a different voltage too.
  void CompareHeaters(const RecordContent& refRecord, const RecordContent& record,
                      const RecordKey& key, bool numbersAgree) {
    const HeaterReading refHeater = ReadHeater(refRecord.description);
    const HeaterReading heater = ReadHeater(record.description);
    const std::string line =
        " (a description line that begins with Heater, Filament, Heizung or Heizfaden and a "
        "voltage)";
    if (heater.line == 0 && refHeater.line != 0) {
      Error(other_, record.descriptionBlockLine != 0 ? record.descriptionBlockLine : record.line,
            RecordName(key) + " has no heater line" + line + ", but " +
                RefLine(refHeater.line) + " has one: F6 reads no heater for it");
    } else if (heater.line != 0 && refHeater.line == 0) {
      Error(other_, heater.line,
            RecordName(key) + " has a heater line, but " + ref_.fileName + " has none" + line);
    } else if (numbersAgree && heater.line != 0 &&
               (heater.millivolts != refHeater.millivolts ||
                heater.alternativeMillivolts != refHeater.alternativeMillivolts)) {
      Error(other_, heater.line,
            "the heater of " + RecordName(key) + " reads as " + HeaterText(heater) + ", but as " +
                HeaterText(refHeater) + " in " + RefLine(refHeater.line));
    }
  }

  // Reports the first place where the numbers of the two blocks part; true when they agree.
  bool CompareNumbers(const char* block, const std::vector<BlockText>& refBlock,
                      std::size_t refStart, const std::vector<BlockText>& otherBlock,
                      std::size_t otherStart, std::size_t recordLine, const RecordKey& key) {
    const std::vector<NumberAt> refNumbers = Numbers(refBlock);
    const std::vector<NumberAt> numbers = Numbers(otherBlock);
    const std::size_t common = std::min(refNumbers.size(), numbers.size());
    std::size_t k = 0;
    while (k < common && refNumbers[k].value == numbers[k].value) ++k;
    if (k == refNumbers.size() && k == numbers.size()) return true;
    const std::string what = std::string("the ") + block + " of " + RecordName(key);
    const std::string nth = "number " + std::to_string(k + 1);
    if (k < common) {
      Error(other_, numbers[k].line,
            what + ": " + nth + " is " + QuotedText(numbers[k].written) + ", but " +
                QuotedText(refNumbers[k].written) + " in " + RefLine(refNumbers[k].line));
    } else if (k < refNumbers.size()) {
      const std::size_t line = !numbers.empty()  ? numbers.back().line
                               : otherStart != 0 ? otherStart
                                                 : recordLine;
      Error(other_, line,
            what + " has " + std::to_string(numbers.size()) + " numbers, " +
                std::to_string(refNumbers.size()) + " in " + ref_.fileName + ": " + nth + ", " +
                QuotedText(refNumbers[k].written) + " in " + RefLine(refNumbers[k].line) +
                ", is missing");
    } else {
      const std::size_t refLine = !refNumbers.empty() ? refNumbers.back().line
                                  : refStart != 0     ? refStart
                                                      : 0;
      Error(other_, numbers[k].line,
            what + " has " + std::to_string(numbers.size()) + " numbers, " +
                std::to_string(refNumbers.size()) + " in " +
                (refLine != 0 ? RefLine(refLine) : ref_.fileName) + ": " + nth + ", " +
                QuotedText(numbers[k].written) + ", is extra");
    }
    return false;
  }

  const LanguageCatalog& ref_;
  const LanguageCatalog& other_;
};

}  // namespace

void CompareLanguages(const LanguageCatalog& reference, const LanguageCatalog& other) {
  Comparison(reference, other).Run();
}

}  // namespace tools
