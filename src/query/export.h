// The whole catalog for other programs: JSON (written by RapidJSON's writer) or CSV (RFC 4180,
// with a header row). Each record has its name, its category's name, function, base, the pins
// (index = pin number - 1, empty pins kept) and the description lines, all in UTF-8.
#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "query/command_line.h"
#include "ucatalog/catalog_records.h"

namespace query {

// Writes the export of records as they are read, into a buffer that goes to the output in
// large blocks. JSON is one array with one object a line, with the keys name, category,
// function, base, pins (up to the last filled pin) and description (up to the last filled
// line); every value is escaped by the JSON library. CSV has the header row, then one row a
// record with pins and description joined by newlines inside their quoted fields. Rows and
// lines end with LF like all of zelvo's output.
class ExportWriter {
 public:
  // inListOrder: whether the records come in the order of the list, so that each can go out
  // as soon as it is written; otherwise they are kept until Finish puts them in that order.
  ExportWriter(ExportFormat format, bool inListOrder, std::ostream& out);
  ~ExportWriter();
  ExportWriter(const ExportWriter&) = delete;
  ExportWriter& operator=(const ExportWriter&) = delete;

  // The record of the slot of the list; each slot comes at most once.
  void Add(const ucatalog::TypeList& list, std::size_t slot,
           const ucatalog::CurrentComponent& record);
  // Writes the end of the export. Returns how many records it holds.
  std::size_t Finish();

 private:
  struct Held {
    std::size_t slot;
    std::size_t begin;
    std::size_t end;
  };
  struct Json;

  // The text converted to UTF-8, in the reused buffer.
  std::string_view Utf8(std::string_view cp437);
  void WriteJsonObject(const ucatalog::TypeList& list, std::size_t slot,
                       const ucatalog::CurrentComponent& record);
  void WriteCsvRow(const ucatalog::TypeList& list, std::size_t slot,
                   const ucatalog::CurrentComponent& record);
  void Append(std::string_view text);
  void AppendCsvField(std::string_view field);
  void Flush();

  ExportFormat format_;
  bool inListOrder_;
  std::ostream& out_;
  std::unique_ptr<Json> json_;
  std::unique_ptr<char[]> utf8_;
  std::vector<Held> held_;
  std::size_t records_ = 0;
};

}  // namespace query
