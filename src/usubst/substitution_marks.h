// What the readable table says of each pair beyond the two names: whether the substitute is a
// direct equivalent or a near one, and the table's note on it. The compiled table keeps its
// fixed two-name records, so these marks come from a text file beside it, written by the
// table's compiler, one line per record:
//   DESIGNATION <TAB> SUBSTITUTE <TAB> direct|near <TAB> NOTE
// in code page 437. A line counts for the record of its number only when it names the same
// two types, so a side file that does not belong to the table marks nothing; a missing file
// leaves every pair unmarked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/settings.h"
#include "usubst/substitution_table.h"

namespace usubst {

enum class PairKind : std::uint8_t {
  Unmarked,  // the table says nothing: no side file, or a line that does not fit
  Direct,    // same base, pins and heater, same or better ratings
  Near,      // a close substitute: the note says what differs
};

struct PairMark {
  PairKind kind = PairKind::Unmarked;
  std::string_view note;  // "" when the table has none; valid while the marks live
};

class SubstitutionMarks {
 public:
  SubstitutionMarks();
  // The mark of table entry `entry` (1 to 5000).
  PairMark Of(std::size_t entry) const;
  void Set(std::size_t entry, PairKind kind, std::string_view note);
  void Clear();

 private:
  struct Slot {
    PairKind kind = PairKind::Unmarked;
    std::uint16_t note = 0;  // 0: none, else notes_[note - 1]
  };
  std::vector<Slot> slots_;
  std::vector<std::string> notes_;
};

// One line of the side file, as the compiler writes it and the loader reads it.
struct MarkLine {
  std::string designation;
  std::string substitute;
  PairKind kind = PairKind::Unmarked;
  std::string note;
};

// A note longer than this is not taken (the compiler refuses to write one).
constexpr std::size_t kMaxNoteLength = 400;

// The line without its line end; tabs and line ends in the note become blanks.
std::string FormatMarkLine(std::string_view designation, std::string_view substitute,
                           PairKind kind, std::string_view note);
// Nothing when the line is not one of the side file's.
std::optional<MarkLine> ReadMarkLine(std::string_view line);

// "direct", "near" or "" for an unmarked pair: the words of the side file and of `zelvo subst`.
std::string_view PairKindWord(PairKind kind);

// The side file of subst.dat: subst_notes.txt in the library directory.
std::string SubstitutionMarksPath(const text::Settings& settings);
// Where a compiler writes the side file of a compiled table at `tablePath`: beside it, its name
// without ".dat" followed by "_notes.txt".
std::string MarksPathBeside(std::string_view tablePath);

// Marks the loaded table's entries from the side file. False when there is no readable side
// file; the marks are then all cleared, which is how an older installation works on.
bool LoadSubstitutionMarks(const text::Settings& settings, const SubstitutionTable& table,
                           SubstitutionMarks& marks);

// The mark of a pair given by its two names: that of the first entry holding it. Unmarked when
// no entry does.
PairMark MarkOfPair(const SubstitutionTable& table, const SubstitutionMarks& marks,
                    std::string_view designation, std::string_view substitute);

// The entries whose order puts direct substitutes first: the order of `entries` kept within
// direct, unmarked and near ones.
void PutDirectFirst(const SubstitutionMarks& marks, std::vector<std::size_t>& entries);

}  // namespace usubst
