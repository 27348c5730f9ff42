// zelvo-subst: the substitution table's compiler.
//   zelvo-subst compile TABLE.txt OUT.dat   writes the 34-byte records of the text table, and
//                                           beside them OUT_notes.txt: for each record whether
//                                           the pair is direct or near, and its note
//   zelvo-subst dump FILE.dat               prints a compiled table back as text
// Exit codes: 0 done, 1 the table or file has problems (listed on stderr), 2 usage or I/O.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>
#include <algorithm>

#include "subst/subst_record.h"
#include "subst/subst_source.h"
#include "support/cp437_text.h"
#include "support/file_bytes.h"
#include "usubst/substitution_marks.h"

namespace {

constexpr int kProblems = 1;
constexpr int kUsage = 2;

const char kUsageText[] =
    "usage: zelvo-subst compile TABLE.txt OUT.dat\n"
    "       zelvo-subst dump FILE.dat\n";

int CannotRead(const std::string& path, const std::string& reason) {
  std::cerr << "zelvo-subst: cannot read " << path << ": " << reason << "\n";
  return kUsage;
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Writes the file under a temporary name beside it and renames it into place only when all of
// it is written, so a failure never leaves a partly written table where the program looks.
bool ReplaceFile(const std::string& path, const std::string& bytes) {
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  bool ok = ::fchmod(fd, 0666 & ~mask) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    const int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
  }
  return ok;
}

// The side file's lines, one for each record; errors for notes the program could not show.
std::string MarkLines(const tools::ParsedSubstSource& parsed,
                      std::vector<tools::SourceError>& errors) {
  std::string lines;
  for (std::size_t i = 0; i < parsed.pairs.size(); ++i) {
    const tools::SubstPairPlace& place = parsed.places[i];
    std::vector<tools::ConversionProblem> problems;
    const std::string note = tools::Utf8ToCp437(place.note, problems);
    for (const tools::ConversionProblem& problem : problems) {
      errors.push_back({place.line, "note: " + problem.text});
    }
    if (note.size() > usubst::kMaxNoteLength) {
      errors.push_back({place.line, "the note is " + std::to_string(note.size()) +
                                        " characters long; at most " +
                                        std::to_string(usubst::kMaxNoteLength) + " are shown"});
    }
    const tools::SubstPair& pair = parsed.pairs[i];
    lines += usubst::FormatMarkLine(pair.designation, pair.substitute,
                                    place.near ? usubst::PairKind::Near : usubst::PairKind::Direct,
                                    note);
    lines += '\n';
  }
  return lines;
}

int Compile(const std::string& source, const std::string& target) {
  std::string text, reason;
  if (!tools::ReadFileBytes(source, text, reason)) return CannotRead(source, reason);
  tools::ParsedSubstSource parsed = tools::ParseSubstSource(text);
  const std::string marks = MarkLines(parsed, parsed.errors);
  std::stable_sort(parsed.errors.begin(), parsed.errors.end(),
                   [](const tools::SourceError& a, const tools::SourceError& b) {
                     return a.line < b.line;
                   });
  for (const tools::SourceError& error : parsed.errors) {
    std::cerr << source;
    if (error.line > 0) std::cerr << ":" << error.line;
    std::cerr << ": error: " << error.text << "\n";
  }
  if (!parsed.errors.empty()) {
    std::cerr << source << ": " << parsed.errors.size()
              << (parsed.errors.size() == 1 ? " error; " : " errors; ") << target
              << " not written\n";
    return kProblems;
  }
  std::string bytes;
  bytes.reserve(parsed.pairs.size() * tools::kSubstRecordSize);
  for (const tools::SubstPair& pair : parsed.pairs) tools::AppendSubstRecord(pair, bytes);
  if (!ReplaceFile(target, bytes)) {
    std::cerr << "zelvo-subst: cannot write " << target << ": " << std::strerror(errno) << "\n";
    return kUsage;
  }
  // The table first: a side file that does not match its table marks nothing, so a failure
  // here leaves the program with a table and, at worst, no marks.
  const std::string marksPath = usubst::MarksPathBeside(target);
  if (!ReplaceFile(marksPath, marks)) {
    std::cerr << "zelvo-subst: cannot write " << marksPath << ": " << std::strerror(errno)
              << "\n";
    return kUsage;
  }
  return 0;
}

// What keeps one field from coming back byte for byte when its text line is compiled again.
void NoteField(const tools::SubstField& field, bool isDesignation, std::string& notes) {
  const char* what = isDesignation ? "designation" : "substitute";
  if (field.lengthByte > tools::kSubstFieldChars) {
    notes += std::string("; ") + what + " length byte " + std::to_string(field.lengthByte) +
             " is over 16 (the program reads 16 characters)";
  }
  if (!field.zeroPadded) {
    notes += std::string("; the bytes after the ") + what + " are not zero";
  }
}

int Dump(const std::string& path) {
  std::string bytes, reason;
  if (!tools::ReadFileBytes(path, bytes, reason)) return CannotRead(path, reason);
  bool faithful = true;
  const std::size_t records = bytes.size() / tools::kSubstRecordSize;
  for (std::size_t i = 0; i < records; ++i) {
    const tools::SubstRecord record =
        tools::ReadSubstRecord(std::string_view(bytes).substr(i * tools::kSubstRecordSize));
    std::string problem = tools::SubstFieldProblem(record.designation.text, true);
    if (problem.empty()) problem = tools::SubstFieldProblem(record.substitute.text, false);
    std::string notes;
    NoteField(record.designation, true, notes);
    NoteField(record.substitute, false, notes);
    if (problem.empty()) {
      std::cout << tools::FormatSubstLine({record.designation.text, record.substitute.text});
    } else {
      notes = "; " + problem + " (left out)" + notes;
    }
    if (!notes.empty()) {
      faithful = false;
      std::cerr << path << ": record " << i + 1 << ": " << notes.substr(2) << "\n";
    }
  }
  if (records > tools::kSubstTableCapacity) {
    faithful = false;
    std::cerr << path << ": " << records << " records; the program's table holds only 5000\n";
  }
  if (const std::size_t rest = bytes.size() % tools::kSubstRecordSize; rest != 0) {
    faithful = false;
    std::cerr << path << ": the last " << rest << " bytes are not a whole 34-byte record\n";
  }
  std::cout.flush();
  return faithful && std::cout ? 0 : kProblems;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "-h" || command == "--help") {
    std::cout << kUsageText;
    return 0;
  }
  if (command == "compile" && argc == 4) return Compile(argv[2], argv[3]);
  if (command == "dump" && argc == 3) return Dump(argv[2]);
  std::cerr << kUsageText;
  return kUsage;
}
