#include "usubst/substitution_marks.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/files.h"

namespace usubst {
namespace {

// The longest line the compiler writes, with room to spare; a longer file is not read on.
constexpr std::size_t kMaxLineLength = 2 * kDesignationLength + 8 + kMaxNoteLength;
constexpr std::size_t kMaxFileSize = kSubstitutionEntries * (kMaxLineLength + 2);

// Reads at most `limit` bytes of a regular file; nothing when it cannot be opened or read.
std::optional<std::string> ReadBounded(const std::string& path, std::size_t limit) {
  const int fd = platform::OpenRegularFile(path);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[64 * 1024];
  bool failed = false;
  while (bytes.size() < limit) {
    const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit - bytes.size()));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      failed = true;
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (failed) return std::nullopt;
  return bytes;
}

std::string_view NextField(std::string_view& rest) {
  const std::size_t tab = rest.find('\t');
  const std::string_view field = rest.substr(0, tab);
  rest = tab == std::string_view::npos ? std::string_view{} : rest.substr(tab + 1);
  return field;
}

}  // namespace

SubstitutionMarks::SubstitutionMarks() : slots_(kSubstitutionEntries) {}

PairMark SubstitutionMarks::Of(std::size_t entry) const {
  if (entry < 1 || entry > slots_.size()) return {};
  const Slot& slot = slots_[entry - 1];
  if (slot.note == 0) return {slot.kind, {}};
  return {slot.kind, notes_[slot.note - 1]};
}

void SubstitutionMarks::Set(std::size_t entry, PairKind kind, std::string_view note) {
  if (entry < 1 || entry > slots_.size()) return;
  Slot& slot = slots_[entry - 1];
  slot.kind = kind;
  slot.note = 0;
  if (note.empty()) return;
  // Pairs of one group share their note; the last note stored is the one most often repeated.
  if (notes_.empty() || notes_.back() != note) notes_.emplace_back(note);
  slot.note = static_cast<std::uint16_t>(notes_.size());
}

void SubstitutionMarks::Clear() {
  std::fill(slots_.begin(), slots_.end(), Slot{});
  notes_.clear();
}

std::string_view PairKindWord(PairKind kind) {
  switch (kind) {
    case PairKind::Direct:
      return "direct";
    case PairKind::Near:
      return "near";
    case PairKind::Unmarked:
      break;
  }
  return "";
}

std::string FormatMarkLine(std::string_view designation, std::string_view substitute,
                           PairKind kind, std::string_view note) {
  std::string line;
  line.append(designation).append("\t").append(substitute).append("\t");
  line.append(PairKindWord(kind)).append("\t");
  for (char c : note) line += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
  return line;
}

std::optional<MarkLine> ReadMarkLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (std::count(line.begin(), line.end(), '\t') != 3) return std::nullopt;
  MarkLine mark;
  mark.designation = NextField(line);
  mark.substitute = NextField(line);
  const std::string_view word = NextField(line);
  if (word == "direct") {
    mark.kind = PairKind::Direct;
  } else if (word == "near") {
    mark.kind = PairKind::Near;
  } else {
    return std::nullopt;
  }
  if (mark.designation.empty() || mark.designation.size() > kDesignationLength ||
      mark.substitute.empty() || mark.substitute.size() > kDesignationLength ||
      line.size() > kMaxNoteLength) {
    return std::nullopt;
  }
  mark.note = line;
  return mark;
}

std::string SubstitutionMarksPath(const text::Settings& settings) {
  return settings.DataPath("../library/subst_notes.txt");
}

std::string MarksPathBeside(std::string_view tablePath) {
  std::string path(tablePath);
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  if (path.size() >= nameStart + 4 && path.compare(path.size() - 4, 4, ".dat") == 0) {
    path.resize(path.size() - 4);
  }
  return path + "_notes.txt";
}

bool LoadSubstitutionMarks(const text::Settings& settings, const SubstitutionTable& table,
                           SubstitutionMarks& marks) {
  marks.Clear();
  const std::optional<std::string> bytes =
      ReadBounded(SubstitutionMarksPath(settings), kMaxFileSize);
  if (!bytes) return false;
  std::string_view rest = *bytes;
  for (std::size_t entry = 1; entry <= kSubstitutionEntries && !rest.empty(); ++entry) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    const std::optional<MarkLine> mark = ReadMarkLine(line);
    if (!mark) continue;
    const SubstitutionEntry& pair = table(entry);
    if (pair.Designation.View() != mark->designation ||
        pair.Substitute.View() != mark->substitute) {
      continue;
    }
    marks.Set(entry, mark->kind, mark->note);
  }
  return true;
}

PairMark MarkOfPair(const SubstitutionTable& table, const SubstitutionMarks& marks,
                    std::string_view designation, std::string_view substitute) {
  for (std::size_t entry = 1; entry <= kSubstitutionEntries; ++entry) {
    const SubstitutionEntry& pair = table(entry);
    if (!pair.Designation.Empty() && pair.Designation.View() == designation &&
        pair.Substitute.View() == substitute) {
      return marks.Of(entry);
    }
  }
  return {};
}

void PutDirectFirst(const SubstitutionMarks& marks, std::vector<std::size_t>& entries) {
  const auto rank = [&](std::size_t entry) {
    switch (marks.Of(entry).kind) {
      case PairKind::Direct:
        return 0;
      case PairKind::Unmarked:
        return 1;
      case PairKind::Near:
        return 2;
    }
    return 1;
  };
  std::stable_sort(entries.begin(), entries.end(),
                   [&](std::size_t a, std::size_t b) { return rank(a) < rank(b); });
}

}  // namespace usubst
