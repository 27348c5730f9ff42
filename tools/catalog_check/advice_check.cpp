/*
 * Compares what the catalog says about equivalent and direct types with what the socket and heater
 * models find. Both checks turn the checker's parsed text back into the component record those
 * models read. The socket check reads all records first and then looks up each named equivalent
 * among them. The heater check starts from the pairs of the substitution source and reads a type's
 * heater when a pair first needs it. Names are compared in upper case, and a name without a record
 * gives no finding.
 */
#include "catalog_check/advice_check.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "text/text_line.h"
#include "support/cp437_text.h"
#include "ubase/heater_model.h"
#include "ubase/socket_match.h"
#include "ucatalog/catalog_records.h"

namespace tools {
namespace {

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), text::UpperAscii);
  return text;
}

std::string Quoted(std::string_view cp437) {
  return "\"" + Cp437ToUtf8(cp437) + "\"";
}

// A record as the program's record loader leaves it.
std::unique_ptr<ucatalog::CurrentComponent> ComponentOf(const RecordContent& text) {
  auto record = std::make_unique<ucatalog::CurrentComponent>();
  record->TypeName = text.name;
  record->BaseType = text.base;
  // A category outside 1 to 255 becomes 0. Without the test the cast would wrap: 257 would turn
  // into 1, and the -1 of a missing number into 255.
  record->Category =
      text.category > 0 && text.category <= 255 ? static_cast<std::uint8_t>(text.category) : 0;
  const std::size_t pins = std::min(text.pins.size(), ucatalog::kPinSlots);
  // The record counts its pin and description lines from 1, the vectors from 0.
  for (std::size_t i = 0; i < pins; ++i) record->PinLines(i + 1) = text.pins[i].text;
  record->PinLineCount = static_cast<std::uint8_t>(std::min(text.pinCount, pins));
  std::size_t lines = std::min(text.description.size(), ucatalog::kDescriptionSlots);
  for (std::size_t i = 0; i < lines; ++i) record->DescriptionLines(i + 1) = text.description[i].text;
  while (lines > 0 && text.description[lines - 1].text.empty()) --lines;
  // Empty lines at the end are not counted, but those in between are: "a", "", "b", "" gives 3.
  record->DescriptionLineCount = static_cast<std::uint8_t>(lines);
  return record;
}

// The text pointer refers to an element of the caller's vector, which must outlive this and stay
// unchanged.
struct ReadRecord {
  const RecordContent* text = nullptr;
  ubase::SocketWiring wiring;
  std::vector<std::string> equivalents;
};

std::vector<ReadRecord> ReadAll(const std::vector<RecordContent>& records) {
  std::vector<ReadRecord> read;
  read.reserve(records.size());
  for (const RecordContent& text : records) {
    const std::unique_ptr<ucatalog::CurrentComponent> record = ComponentOf(text);
    read.push_back({&text, ubase::WiringOf(*record), ubase::NamedEquivalents(*record)});
  }
  return read;
}

// The line of a record's first "Equivalent" line, for the finding; its CPNM line without one.
std::size_t EquivalentLine(const RecordContent& text) {
  for (const BlockText& line : text.description) {
    const std::string upper = Upper(line.text);
    if (upper.find("EQUIVALENT") != std::string::npos ||
        upper.find("VERGLEICHSTYP") != std::string::npos) {
      return line.line;
    }
  }
  return text.line;
}

}  // namespace

std::vector<Finding> CheckEquivalentSockets(const std::vector<RecordContent>& records) {
  const std::vector<ReadRecord> read = ReadAll(records);
  // The map points into the vector read, which must not grow from here on. A multimap is needed
  // because several records may share one name.
  std::multimap<std::string, const ReadRecord*> byName;
  for (const ReadRecord& record : read) byName.emplace(Upper(record.text->name), &record);

  std::vector<Finding> findings;
  for (const ReadRecord& record : read) {
    for (const std::string& equivalent : record.equivalents) {
      const std::string key = Upper(equivalent);
      if (key == Upper(record.text->name)) continue;
      const auto [first, last] = byName.equal_range(key);
      if (first == last) continue;  // no record of its own: nothing to compare
      // F6 offers a type when any of its records fits.
      const bool offered = std::any_of(first, last, [&](const auto& candidate) {
        return ubase::CompareWiring(record.wiring, candidate.second->wiring).fit !=
               ubase::Fit::None;
      });
      if (offered) continue;
      // A record with two equivalents that do not fit gets two findings, both on its first
      // equivalent line.
      findings.push_back(
          {EquivalentLine(*record.text), Severity::kError,
           "record " + Quoted(record.text->name) + " names " + Quoted(equivalent) +
               " as its equivalent, but its socket does not offer it (F6, zelvo fits): base, "
               "kind of tube or the electrodes of a pin differ"});
    }
  }
  return findings;
}

std::vector<Finding> CheckDirectPairHeaters(const ParsedSubstSource& source,
                                            const std::vector<RecordContent>& records) {
  // The first record of each name, as the program shows it first.
  std::map<std::string, const RecordContent*> firstOf;
  // emplace leaves an existing key alone, so a later record of the same name does not replace the
  // first.
  for (const RecordContent& text : records) firstOf.emplace(Upper(text.name), &text);
  std::map<std::string, ubase::Heater> heaters;
  // Works out each type's heater once and keeps it. The result is a reference into the map, and
  // std::map keeps references valid when entries are added, so the first heater of a pair survives
  // the lookup of the second.
  const auto heaterOf = [&](const RecordContent& text) -> const ubase::Heater& {
    const std::string key = Upper(text.name);
    auto found = heaters.find(key);
    if (found == heaters.end()) {
      found = heaters.emplace(key, ubase::HeaterOf(*ComponentOf(text))).first;
    }
    return found->second;
  };

  std::vector<Finding> findings;
  for (std::size_t i = 0; i < source.pairs.size(); ++i) {
    // places and pairs run in parallel: the same index gives a pair and its mark and line.
    if (source.places[i].near) continue;
    const SubstPair& pair = source.pairs[i];
    const auto a = firstOf.find(Upper(pair.designation));
    const auto b = firstOf.find(Upper(pair.substitute));
    if (a == firstOf.end() || b == firstOf.end()) continue;
    const ubase::Heater& wanted = heaterOf(*a->second);
    const ubase::Heater& candidate = heaterOf(*b->second);
    if (wanted.count == 0 || candidate.count == 0) continue;  // a heater not given
    const ubase::HeaterMatch match = ubase::CompareHeaters(wanted, candidate);
    // When the comparison cannot decide, the pair gets no finding; a difference has to be
    // established first.
    if (match == ubase::HeaterMatch::Same || match == ubase::HeaterMatch::Unknown) continue;
    findings.push_back(
        {source.places[i].line, Severity::kError,
         "the pair " + Quoted(pair.designation) + " " + Quoted(pair.substitute) +
             " is direct, but the heaters differ: " + ubase::HeaterText(wanted) + " against " +
             ubase::HeaterText(candidate) + " (mark it near, with a note)"});
  }
  return findings;
}

}  // namespace tools
