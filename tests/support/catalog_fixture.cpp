#include "support/catalog_fixture.h"

#include <array>
#include <cstdio>

namespace testsupport {
namespace {

// A small generator with a fixed sequence on every platform.
class Sequence {
 public:
  explicit Sequence(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
  std::uint32_t Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::uint32_t>(state_ >> 33);
  }
  int Between(int low, int high) {
    if (high <= low) return low;
    return low + static_cast<int>(Next() % static_cast<std::uint32_t>(high - low + 1));
  }
  template <typename T, std::size_t N>
  const T& Pick(const std::array<T, N>& items) {
    return items[Next() % N];
  }

 private:
  std::uint64_t state_;
};

constexpr std::array<std::string_view, 8> kFunctions = {
    "Triode",
    "Double triode",
    "RF pentode, remote cut-off",
    "Output pentode",
    "Beam power tetrode",
    "Full-wave rectifier",
    "Triode-heptode frequency changer",
    "Tuning indicator with triode amplifier for AC/DC receivers"};
constexpr std::array<std::string_view, 6> kBases = {"B9A",    "B7G",     "Octal",
                                                    "Loctal", "Rimlock", "Side contact P8"};
constexpr std::array<std::string_view, 9> kElectrodes = {
    "Heater", "Cathode", "Grid 1",         "Grid 2",           "Grid 3",
    "Anode",  "Screen",  "Internal conn.", "Heater centre tap"};
constexpr std::array<std::string_view, 8> kPhrases = {
    "Heater voltage 6.3 V, current 0.3 A", "Anode voltage max. 250 V",
    "Typical operation in class A",        "Mutual conductance 2.2 mA/V",
    "Amplification factor about 20",       "Suitable for battery receivers",
    "See also the equivalent types",       "Mounting position any"};

std::string Numbered(std::string_view prefix, std::size_t number, int width) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%0*zu", width, number);
  return std::string(prefix) + digits;
}

}  // namespace

std::vector<std::string> FixtureCategoryNames(int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i)
    names.push_back(Numbered("Category ", static_cast<std::size_t>(i), 2));
  return names;
}

std::vector<FixtureRecord> MakeFixtureRecords(const FixtureOptions& options) {
  Sequence random(options.seed);
  std::vector<FixtureRecord> records;
  records.reserve(options.records);
  for (std::size_t n = 1; n <= options.records; ++n) {
    FixtureRecord record;
    record.name = Numbered("ZT", n, 4);
    record.category = random.Between(1, options.categories);
    record.function = std::string(random.Pick(kFunctions));
    record.baseType = std::string(random.Pick(kBases));
    const int pins = random.Between(options.minPins, options.maxPins);
    for (int pin = 1; pin <= pins; ++pin) record.pins.emplace_back(random.Pick(kElectrodes));
    const int lines = random.Between(options.minDescriptionLines, options.maxDescriptionLines);
    for (int line = 1; line <= lines; ++line)
      record.description.emplace_back(random.Pick(kPhrases));
    records.push_back(std::move(record));
  }
  return records;
}

std::string Lines(const std::vector<std::string>& lines, std::string_view lineEnd) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += lineEnd;
  }
  return text;
}

std::string RecordText(const FixtureRecord& record, std::string_view lineEnd) {
  std::vector<std::string> lines;
  lines.push_back("CPNM " + record.name);
  lines.push_back("CPCT " + std::to_string(record.category));
  lines.push_back("CPDS " + record.function);
  lines.push_back("CPPC " + record.baseType);
  lines.push_back("CPPN");
  for (const std::string& pin : record.pins) lines.push_back(pin);
  lines.push_back("END");
  lines.push_back("CPLD");
  for (const std::string& line : record.description) lines.push_back(line);
  lines.push_back("END");
  lines.emplace_back();
  return Lines(lines, lineEnd);
}

std::string CatalogText(const std::vector<std::string>& categories,
                        const std::vector<FixtureRecord>& records, std::string_view lineEnd) {
  std::vector<std::string> header;
  header.push_back("RECS " + std::to_string(records.size()));
  header.push_back("DSCR Synthetic test catalog");
  header.push_back("CTGR");
  header.insert(header.end(), categories.begin(), categories.end());
  header.push_back("END");
  header.emplace_back();
  std::string text = Lines(header, lineEnd);
  for (const FixtureRecord& record : records) text += RecordText(record, lineEnd);
  return text;
}

std::string SubstitutionRecord(std::string_view designation, std::string_view substitute) {
  std::string record(34, '\0');
  auto put = [&](std::size_t at, std::string_view text) {
    record[at] = static_cast<char>(text.size());
    text.substr(0, 16).copy(record.data() + at + 1, 16);
  };
  put(0, designation);
  put(17, substitute);
  return record;
}

FixtureInstallation::FixtureInstallation() {
  dir_.Write("bin/.keep", "");
}

text::Settings FixtureInstallation::Settings() const {
  text::Settings settings;
  settings.programDir = dir_ / "bin/";
  settings.languageCode = "en";
  return settings;
}

std::string FixtureInstallation::WriteLibraryFile(const std::string& name,
                                                  std::string_view bytes) const {
  return dir_.Write("library/" + name, bytes);
}

}  // namespace testsupport
