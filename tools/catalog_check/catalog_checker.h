// The catalog checker: reads the lines of a catalog file the way the program's two readers do
// (the type-list loader that walks the whole file, and the loader of one record) and reports
// each place where the program would cut, ignore or misread what the file says.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "catalog_check/finding.h"

namespace tools {

struct CatalogCheckOptions {
  // The folder of the base pictures; empty: pictures are not checked.
  std::string baseDir;
  // The catalog's language code, two lower-case letters; its house style is checked where the
  // checker knows one. Empty: not known.
  std::string language;
};

// A line of a pin-out or description block as the program stores it.
struct BlockText {
  std::size_t line = 0;
  std::string text;  // code page 437, cut to the field's length; empty for a comment line
};

// What the record loader reads of one record, for comparing the languages.
struct RecordContent {
  std::size_t line = 0;                  // the CPNM line
  std::string name;                      // as the type list holds it
  std::string function;                  // the function text, as the record loader reads it
  std::size_t functionLine = 0;          // the first CPDS line; 0: none
  int category = -1;                     // the number of its first CPCT line; -1: none or not a number
  std::size_t categoryLine = 0;          // that CPCT line; 0: none
  std::string base;                      // the base type, as the record loader reads it
  std::size_t baseLine = 0;              // the first CPPC line; 0: none
  std::size_t pinBlockLine = 0;          // the CPPN line; 0: none
  std::size_t descriptionBlockLine = 0;  // the CPLD line; 0: none
  std::vector<BlockText> pins;
  std::vector<BlockText> description;
  std::size_t pinCount = 0;  // up to the last pin line that is not empty, as the page counts
};

struct CatalogReport {
  std::vector<Finding> findings;     // in line order
  std::size_t records = 0;           // CPNM lines
  std::size_t categories = 0;        // names in the category block
  std::vector<RecordContent> texts;  // one for each CPNM line, in file order
};

// Checks the lines of a catalog (code page 437, as the line reader hands them out).
CatalogReport CheckCatalog(const std::vector<std::string>& lines,
                           const CatalogCheckOptions& options);

// A text as the findings quote it: in UTF-8 and double quotes, control characters as \xNN.
std::string QuotedText(std::string_view cp437);

// The file name under which the program looks for the picture of a base type.
std::string BasePictureName(const std::string& baseType);

}  // namespace tools
