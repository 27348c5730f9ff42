// Checking a whole library folder: each catalog on its own, the catalogs of the languages
// against each other, and the readable substitution table against the catalogs.
#pragma once

#include <string>
#include <vector>

#include "catalog_check/catalog_checker.h"
#include "catalog_check/finding.h"

namespace tools {

struct FileReport {
  std::string path;               // as the findings name the file
  std::vector<Finding> findings;  // in line order
  std::string counts;  // "167 records, 12 categories", "617 pairs"; empty: no summary line
};

// Checks one catalog file; a file named zelvo_XX.edf is in language XX unless options name one.
// False, with the reason in error, when it cannot be read.
bool CheckCatalogFile(const std::string& path, bool utf8, const CatalogCheckOptions& options,
                      FileReport& report, std::vector<RecordContent>* texts, std::string& error);

struct LibraryReport {
  // A missing picture folder, the catalogs (the reference first, then by language code), and
  // subst.txt.
  std::vector<FileReport> files;
  std::size_t catalogs = 0;
  bool substChecked = false;  // the folder holds subst.txt
};

// Checks the catalogs zelvo_XX.edf (file names in any letter case) and subst.txt of dir. The
// catalog of "en" is the one the others are compared with, or the first by language code when
// there is none. An empty options.baseDir means the folder "base" of the library. False, with
// the reason in error, when the folder holds no catalog or a file cannot be read.
bool CheckLibrary(const std::string& dir, bool utf8, CatalogCheckOptions options,
                  LibraryReport& report, std::string& error);

}  // namespace tools
