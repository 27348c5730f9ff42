// The catalog file and its version file: where they lie, and the two ways the catalog file is
// read. The type list is built by one walk from top to bottom; a single tube record is found
// again by its name with a forward scan each time it is shown. Both readers work on the shared
// line reader, and neither allocates per line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/text_file.h"
#include "text/settings.h"
#include "ucatalog/catalog_records.h"
#include "text/bounded_string.h"

namespace ucatalog {

std::string CatalogFilePath(const text::Settings& settings);
std::string CatalogVersionFilePath(const text::Settings& settings);

// A language taken from LANG for which the library holds no catalog file becomes English, so
// a user whose locale names any language still gets the catalog. A language chosen with LN=
// stays as it is, and a missing catalog then ends the program as before.
void FallBackToEnglishCatalog(text::Settings& settings);

// The first line of the version file without its leading blanks, cut to nine characters.
// False (and the version untouched) when the file cannot be opened.
bool ReadCatalogVersion(const std::string& path, text::BoundedString<9>& version);

// Called after each type name taken into the list: how many were taken so far, and the record
// count of the RECS line as far as it has been read (0 when there is none).
using TypeNameTaken = std::function<void(std::size_t taken, std::uint32_t recordCount)>;

// The function text of each listed record: slot n holds that of the record whose CPNM line
// the walk took into slot n of the list.
using FunctionTexts =
    ucommon::SlotTable<text::BoundedString<kFunctionTextLength>, kTypeSlots>;

// Reads the whole file into the list (which the caller has emptied): the record count, the
// catalog description, the category block, and the name and category of each record, the n-th
// CPCT line going with the n-th CPNM line. Records beyond the list's capacity are left out.
// The list's record index is filled anew. Returns the record count of the RECS line.
// With functionTexts (emptied by the caller), the same walk also gathers each record's function
// text as RecordReader::ReadHead reads it, for a file whose record index it can trust: the
// CPDS lines from the record's CPNM line up to its CPPN line, the next CPNM line or the end.
std::uint32_t ReadTypeList(platform::LineReader& reader, TypeList& list,
                           const TypeNameTaken& onTypeNameTaken,
                           FunctionTexts* functionTexts = nullptr);

// Finds the records of one type name in file order and reads them.
class RecordReader {
 public:
  RecordReader(platform::LineReader& reader, std::string_view name);

  // Scans on to the next CPNM line of the name; false when the file ends first. onCpnmLine is
  // called for every CPNM line passed, the matching one included.
  bool FindNext(const std::function<void()>& onCpnmLine);

  // Scans on to the next CPNM line of any name, for a walk over every record; name gets the
  // line's type name with its blanks removed, uncut. False when the file ends first. A CPNM
  // line that ended the last record read is the first one it looks at.
  bool FindAny(std::string& name);

  // Reads the record whose CPNM line was just found: function text, base type, pin-out and
  // description. The record ends at the next line whose form begins with CPNM, where the next
  // record begins, so a part the record does not hold stays as it was (the caller starts from
  // an empty record) and the next record is not entered. That line is kept for FindNext.
  void ReadRecord(CurrentComponent& record);
  // The same in two steps, so that a walk can skip a record by its head: up to the CPPN line
  // (function text and base type), then the pin-out and the description.
  void ReadHead(CurrentComponent& record);
  void ReadBlocks(CurrentComponent& record);

 private:
  // The line with comment and every blank removed, in the reused buffer.
  std::string_view Form(std::string_view line);
  // The next line of the record being read; false at the end of the file or at the CPNM line
  // that begins the next record.
  bool NextRecordLine(std::string_view& line);
  void SkipTo(std::string_view tag);
  template <typename Lines>
  void ReadBlock(Lines& lines);

  platform::LineReader& reader_;
  std::string wanted_;
  std::string form_;
  // The CPNM line that ended the last record read, until FindNext looks at it.
  std::string held_;
  bool holding_ = false;
};

// The records of one type name, in file order, exactly as a scan from the top of the file finds
// them. When the list's record index can be trusted for the file, the search starts at the CPNM
// line of the name's first listed record; it starts at the top when the file is not the one the
// list was read from (another size or modification time) or that line is not the name's CPNM
// line. Needs no screen: the full-screen loader and the command-line companion both use it.
class RecordSearch {
 public:
  // Opens the catalog file and places the search; false when the file cannot be opened.
  bool Open(const std::string& path, const TypeList& list, std::string_view name);

  // Finds the next record of the name and reads it into the record, which the caller has
  // emptied; false when the file ends first, or a read fails. onCpnmLine is called for every
  // CPNM line the search passes, the matching one included.
  bool Next(CurrentComponent& record, const std::function<void()>& onCpnmLine);

  // How many CPNM lines a scan from the top passes before the point where this search
  // started; 0 when it started at the top.
  std::size_t SkippedCpnmLines() const { return skipped_; }
  bool StartedAtRecord() const { return direct_; }
  bool Failed() const { return reader_.Failed(); }

 private:
  bool StartAtFirstRecord(const TypeList& list, std::string_view name);

  platform::LineReader reader_;
  std::unique_ptr<RecordReader> records_;
  std::size_t skipped_ = 0;
  bool direct_ = false;
  // Whether placing the search moved the reader away from the top.
  bool moved_ = false;
};

}  // namespace ucatalog
