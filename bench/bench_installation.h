// Installations for the benchmarks: a copy of the staged program with its configuration and
// palettes, beside a library that holds a generated catalog of realistic shape.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace bench {

struct BenchInstallation {
  std::filesystem::path root;     // holds bin/, config/, palette/ and library/
  std::filesystem::path program;  // root/bin/zelvocat
  std::string catalogFile;        // root/library/zelvo_en.edf
  std::size_t records = 0;
  std::string firstName;       // the record the program shows first
  std::string middleName;      // the record halfway through the file
  std::string lastName;        // the record at the very end of the file
  std::string lastListedName;  // the record in the type list's last filled slot
  std::uintmax_t catalogBytes = 0;
  // A name that begins about 100 names of the catalog (empty where none is chosen).
  std::string findText;
  std::size_t findHits = 0;
};

// Writes the installation under root (replacing what was there): `records` records with 10-20
// pins and 10-60 description lines in 40 categories, with the format's own CR LF line ends. The
// first record has a description of 60 lines, so the main screen can page it.
BenchInstallation MakeBenchInstallation(const std::filesystem::path& root,
                                        const std::filesystem::path& stage, std::size_t records);

// The same installation with a catalog shaped like the real one: the staged English sample's
// records, repeated in file order up to `records` and renamed RS00000, RS00001 and so on, with
// its header and categories and CR LF line ends. The names beginning with RS059 are 100 when
// there are at least 6000 records.
BenchInstallation MakeSampleShapedInstallation(const std::filesystem::path& root,
                                               const std::filesystem::path& stage,
                                               std::size_t records);

}  // namespace bench
