// Reading a catalog file into the lines the program sees. The file is read with the program's
// own line reader; a UTF-8 source is first converted to code page 437, as staging does, so the
// lengths are counted in the characters the program gets.
#pragma once

#include <string>
#include <vector>

#include "catalog_check/finding.h"

namespace tools {

struct CatalogSource {
  std::vector<std::string> lines;  // code page 437, each at most 255 characters
  std::vector<Finding> findings;   // what is lost on the way: long lines, Ctrl-Z, characters
};

// False, with the reason in error, when the file cannot be read.
bool ReadCatalogSource(const std::string& path, bool utf8, CatalogSource& source,
                       std::string& error);

}  // namespace tools
