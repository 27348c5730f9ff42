// The whole catalog for other programs: JSON (through nlohmann-json) or CSV (RFC 4180, with a
// header row). Each record has its name, its category's name, function, base, the pins (index =
// pin number - 1, empty pins kept) and the description lines, all in UTF-8.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "query/command_line.h"
#include "query/library.h"
#include "ucatalog/catalog_records.h"

namespace query {

struct ExportRecord {
  std::string name;
  std::string category;
  std::string function;
  std::string base;
  std::vector<std::string> pins;
  std::vector<std::string> description;
};

// The record as exported: pins up to the last filled one, description lines up to the last
// filled one, empty ones in between kept.
ExportRecord MakeExportRecord(const ucatalog::TypeList& list, std::size_t slot,
                              const ucatalog::CurrentComponent& record);

// Writes records as JSON objects on one line each, with the keys name, category, function,
// base, pins and description; every value is escaped by nlohmann-json's own serializer, which
// one writer keeps, with one reused string value, for all the records of an export.
class JsonObjectWriter {
 public:
  JsonObjectWriter();
  ~JsonObjectWriter();
  JsonObjectWriter(const JsonObjectWriter&) = delete;
  JsonObjectWriter& operator=(const JsonObjectWriter&) = delete;

  std::string Object(const ExportRecord& record);

 private:
  struct Serializer;
  void Value(std::string_view text);
  void Values(const std::vector<std::string>& texts);

  std::string text_;
  std::unique_ptr<Serializer> serializer_;
};

// The objects as one JSON array, one object a line.
void WriteJson(const std::vector<std::string>& objects, std::ostream& out);

// The record as one CSV row, LF included: pins and description are joined by newlines inside
// their quoted fields.
std::string CsvRow(const ExportRecord& record);

// The header row, then the rows. Rows end with LF like all of zelvo's output.
void WriteCsv(const std::vector<std::string>& rows, std::ostream& out);

}  // namespace query
