// The catalog checker: reads the lines of a catalog file the way the program's two readers do
// (the type-list loader that walks the whole file, and the loader of one record) and reports
// each place where the program would cut, ignore or misread what the file says.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "catalog_check/finding.h"

namespace tools {

struct CatalogCheckOptions {
  // The folder of the base pictures; empty: pictures are not checked.
  std::string baseDir;
};

struct CatalogReport {
  std::vector<Finding> findings;  // in line order
  std::size_t records = 0;        // CPNM lines
  std::size_t categories = 0;     // names in the category block
};

// Checks the lines of a catalog (code page 437, as the line reader hands them out).
CatalogReport CheckCatalog(const std::vector<std::string>& lines,
                           const CatalogCheckOptions& options);

// The file name under which the program looks for the picture of a base type.
std::string BasePictureName(const std::string& baseType);

}  // namespace tools
