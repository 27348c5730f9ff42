#include "bench_installation.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "support/catalog_fixture.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

constexpr int kCategories = 40;
constexpr std::size_t kLongDescription = 60;
constexpr std::size_t kSubstitutionPairs = 200;

void WriteFile(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::vector<testsupport::FixtureRecord> MakeRecords(std::size_t count) {
  testsupport::FixtureOptions options;
  options.records = count;
  options.categories = kCategories;
  options.minPins = 10;
  options.maxPins = 20;
  options.minDescriptionLines = 10;
  options.maxDescriptionLines = 60;
  options.seed = 8;
  std::vector<testsupport::FixtureRecord> records = testsupport::MakeFixtureRecords(options);
  // The page-flip figure needs a first record with several description pages; its extra
  // lines are borrowed from the records after it.
  auto& first = records.front().description;
  for (std::size_t donor = 1; first.size() < kLongDescription && donor < records.size(); ++donor) {
    for (const std::string& line : records[donor].description) {
      if (first.size() == kLongDescription) break;
      first.push_back(line);
    }
  }
  return records;
}

// Pairs of the generated type names: enough for the table to be loaded and searched.
std::string SubstitutionFile(const std::vector<testsupport::FixtureRecord>& records) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < records.size() && i < kSubstitutionPairs; i += 2) {
    bytes += testsupport::SubstitutionRecord(records[i].name, records[i + 1].name);
  }
  return bytes;
}

// The program and its configuration and palettes under root, which is emptied first.
BenchInstallation InstallProgram(const fs::path& root, const fs::path& stage) {
  const fs::path stagedProgram = stage / "bin" / "zelvocat";
  if (!fs::is_regular_file(stagedProgram)) {
    throw std::runtime_error("no staged program at " + stagedProgram.string());
  }
  fs::remove_all(root);
  fs::create_directories(root / "bin");
  fs::create_directories(root / "config");

  BenchInstallation install;
  install.root = root;
  // A copy, not a link: the program finds its data beside the file it was started from.
  install.program = root / "bin" / "zelvocat";
  fs::copy_file(stagedProgram, install.program, fs::copy_options::overwrite_existing);
  fs::permissions(install.program, fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
  fs::copy_file(stage / "config" / "zelvocat.cfg", root / "config" / "zelvocat.cfg");
  fs::copy(stage / "palette", root / "palette", fs::copy_options::recursive);
  install.catalogFile = (root / "library" / "zelvo_en.edf").string();
  return install;
}

void WriteLibrary(BenchInstallation& install, const std::string& catalog,
                  const std::string& substitutions) {
  const fs::path library = install.root / "library";
  WriteFile(install.catalogFile, catalog);
  WriteFile(library / "ver_en.txt", "2026.12\r\n");
  WriteFile(library / "subst.dat", substitutions);
  install.catalogBytes = catalog.size();
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return text.str();
}

std::string SampleName(std::size_t i) {
  char name[32];
  std::snprintf(name, sizeof name, "RS%05zu", i);
  return name;
}

}  // namespace

BenchInstallation MakeSampleShapedInstallation(const fs::path& root, const fs::path& stage,
                                               std::size_t records) {
  if (records == 0) throw std::invalid_argument("a benchmark catalog needs records");
  // The sample's lines without their line ends, split into the header and the records, each
  // record from its CPNM line up to the next one.
  const std::string sample = ReadFile(stage / "library" / "zelvo_en.edf");
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> sampleRecords;
  std::istringstream lines(sample);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("CPNM")) sampleRecords.emplace_back();
    (sampleRecords.empty() ? header : sampleRecords.back()).push_back(line);
  }
  if (sampleRecords.empty()) throw std::runtime_error("the staged sample catalog has no records");
  for (std::string& line : header) {
    if (line.starts_with("RECS")) line = "RECS " + std::to_string(records);
  }

  BenchInstallation install = InstallProgram(root, stage);
  std::string catalog;
  const auto add = [&catalog](const std::string& line) {
    catalog += line;
    catalog += "\r\n";
  };
  for (const std::string& line : header) add(line);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < records; ++i) {
    const std::vector<std::string>& record = sampleRecords[i % sampleRecords.size()];
    names.push_back(SampleName(i));
    add("CPNM " + names.back());
    for (std::size_t k = 1; k < record.size(); ++k) add(record[k]);
  }
  std::string substitutions;
  for (std::size_t i = 0; i + 1 < names.size() && i < kSubstitutionPairs; i += 2) {
    substitutions += testsupport::SubstitutionRecord(names[i], names[i + 1]);
  }
  WriteLibrary(install, catalog, substitutions);
  install.records = records;
  install.firstName = names.front();
  install.middleName = names[records / 2];
  install.lastName = names.back();
  install.lastListedName = names[std::min<std::size_t>(records, 6000) - 1];
  install.findText = records >= 6000 ? "RS059" : "RS001";
  install.findHits =
      static_cast<std::size_t>(std::count_if(names.begin(), names.end(), [&](const std::string& n) {
        return n.starts_with(install.findText);
      }));
  return install;
}

BenchInstallation MakeBenchInstallation(const fs::path& root, const fs::path& stage,
                                        std::size_t records) {
  if (records == 0) throw std::invalid_argument("a benchmark catalog needs records");
  BenchInstallation install = InstallProgram(root, stage);
  const std::vector<testsupport::FixtureRecord> list = MakeRecords(records);
  WriteLibrary(
      install,
      testsupport::CatalogText(testsupport::FixtureCategoryNames(kCategories), list, "\r\n"),
      SubstitutionFile(list));
  install.records = records;
  install.firstName = list.front().name;
  install.middleName = list[records / 2].name;
  install.lastName = list.back().name;
  install.lastListedName = list[std::min<std::size_t>(records, 6000) - 1].name;
  install.findText = records >= 6000 ? "ZT059" : "ZT001";
  install.findHits =
      static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [&](const auto& r) {
        return r.name.starts_with(install.findText);
      }));
  return install;
}

}  // namespace bench
