// Synthetic catalogs for tests and benchmarks: deterministic records of realistic shape (type
// names, functions, base types, pin-outs and descriptions within the file's limits), written
// out in the catalog file format, and an installation directory to put them in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/settings.h"
#include "support/temp_dir.h"

namespace testsupport {

struct FixtureRecord {
  std::string name;
  int category = 1;
  std::string function;
  std::string baseType;
  std::vector<std::string> pins;
  std::vector<std::string> description;
};

struct FixtureOptions {
  std::size_t records = 10;
  int categories = 8;
  int minPins = 3;
  int maxPins = 12;
  int minDescriptionLines = 1;
  int maxDescriptionLines = 30;
  std::uint32_t seed = 1;
};

// The same options always give the same records. Names are unique: "ZT" and a number.
std::vector<FixtureRecord> MakeFixtureRecords(const FixtureOptions& options);
std::vector<std::string> FixtureCategoryNames(int count);

// A catalog file: RECS (the number of records), DSCR, the category block ended by END, then
// the records, each with every line a record can have.
std::string CatalogText(const std::vector<std::string>& categories,
                        const std::vector<FixtureRecord>& records,
                        std::string_view lineEnd = "\r\n");
// One record's lines, CPNM to the END of its description.
std::string RecordText(const FixtureRecord& record, std::string_view lineEnd = "\r\n");
// Lines joined with CR LF, each one ended.
std::string Lines(const std::vector<std::string>& lines, std::string_view lineEnd = "\r\n");

// One 34-byte record of the substitution file.
std::string SubstitutionRecord(std::string_view designation, std::string_view substitute);

// A program directory "bin/" with a "library/" beside it, in a temporary directory.
class FixtureInstallation {
 public:
  FixtureInstallation();

  // Settings with the program directory and the language code "en".
  text::Settings Settings() const;
  std::string WriteLibraryFile(const std::string& name, std::string_view bytes) const;
  std::string WriteCatalog(std::string_view text) const {
    return WriteLibraryFile("zelvo_en.edf", text);
  }
  std::string WriteVersion(std::string_view text) const {
    return WriteLibraryFile("ver_en.txt", text);
  }
  std::string WriteSubstitutions(std::string_view bytes) const {
    return WriteLibraryFile("subst.dat", bytes);
  }
  const TempDir& Dir() const { return dir_; }

 private:
  TempDir dir_;
};

}  // namespace testsupport
