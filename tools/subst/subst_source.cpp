#include "subst/subst_source.h"

#include <algorithm>
#include <cstdio>

#include "support/cp437_text.h"

namespace tools {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::vector<std::string_view> SplitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    if (i > start) fields.push_back(text.substr(start, i - start));
  }
  return fields;
}

std::string Quoted(std::string_view cp437) {
  return "\"" + Cp437ToUtf8(cp437) + "\"";
}

std::string Hex(unsigned char c) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "0x%02X", static_cast<unsigned>(c));
  return buffer;
}

// Whether a comment (the text after its "#") begins with the word "near".
bool SaysNear(std::string_view comment) {
  std::size_t i = 0;
  while (i < comment.size() && IsBlank(comment[i])) ++i;
  std::string word;
  for (; i < comment.size() && !IsBlank(comment[i]) && comment[i] != ':'; ++i) {
    word += comment[i] >= 'A' && comment[i] <= 'Z' ? char(comment[i] - 'A' + 'a') : comment[i];
  }
  return word == "near";
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A ruler of dashes or equals signs, or a heading written "## Rectifiers".
bool IsHeading(std::string_view comment) {
  if (!comment.empty() && comment.front() == '#') return true;
  comment = Trimmed(comment);
  return !comment.empty() && comment.find_first_not_of("-=") == std::string_view::npos;
}

// The comment without a leading "near" and its colon.
std::string_view WithoutNear(std::string_view comment) {
  comment = Trimmed(comment);
  if (!SaysNear(comment)) return comment;
  comment.remove_prefix(4);
  if (!comment.empty() && comment.front() == ':') comment.remove_prefix(1);
  return Trimmed(comment);
}

void AddToNote(std::string& note, std::string_view text) {
  if (text.empty()) return;
  if (!note.empty()) note += ' ';
  note += text;
}

// The note of a group: see the header for which lines of the run it takes.
std::string NoteOf(const std::vector<std::string_view>& run) {
  std::size_t first = 0;
  for (std::size_t i = 0; i < run.size(); ++i) {
    if (IsHeading(run[i])) first = i + 1;
  }
  for (std::size_t i = first; i < run.size(); ++i) {
    if (SaysNear(run[i])) {
      first = i;
      break;
    }
  }
  std::string note;
  for (std::size_t i = first; i < run.size(); ++i) AddToNote(note, WithoutNear(run[i]));
  return note;
}

// A note that begins with a type name and a colon ("6CA7: the American number of the EL34")
// speaks only for the pairs that name that type; any other note for its whole group.
bool NoteSpeaksFor(std::string_view note, std::string_view designation,
                   std::string_view substitute) {
  const std::size_t colon = note.find(':');
  if (colon == std::string_view::npos || colon == 0) return true;
  const std::string_view name = note.substr(0, colon);
  if (name.find_first_of(" \t") != std::string_view::npos) return true;
  return name == designation || name == substitute;
}

}  // namespace

std::string SubstFieldProblem(std::string_view field, bool isDesignation) {
  const std::string what = isDesignation ? "designation" : "substitute";
  if (field.empty()) return "empty " + what;
  if (field.size() > kSubstFieldChars) {
    return what + " " + Quoted(field) + " is " + std::to_string(field.size()) +
           " characters long; at most 16 fit";
  }
  for (char c : field) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return what + " holds the control character " + Hex(u);
    if (IsBlank(c)) return what + " " + Quoted(field) + " has a blank inside";
    if (c == '#') return what + " " + Quoted(field) + " holds a \"#\", which starts a comment";
  }
  // The search dialog upper-cases what the user types and compares exactly.
  if (isDesignation &&
      std::any_of(field.begin(), field.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
    return "designation " + Quoted(field) +
           " has lower-case letters; the search upper-cases what is typed, so it never matches";
  }
  return {};
}

ParsedSubstSource ParseSubstSource(std::string_view utf8) {
  ParsedSubstSource result;
  std::size_t lineNumber = 0;
  std::size_t records = 0;
  bool afterComment = false;  // the line before was a comment line
  bool noteSaysNear = false;  // the note above the current group of pairs
  std::vector<std::string_view> run;  // the comments of the note, without their "#"
  std::string note;                   // its text
  while (!utf8.empty()) {
    const std::size_t end = utf8.find('\n');
    std::string_view line = utf8.substr(0, end);
    utf8 = end == std::string_view::npos ? std::string_view{} : utf8.substr(end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t hash = line.find('#');
    const std::string_view comment =
        hash == std::string_view::npos ? std::string_view{} : line.substr(hash + 1);
    line = line.substr(0, hash);

    const auto fail = [&](const std::string& text) { result.errors.push_back({lineNumber, text}); };
    const std::vector<std::string_view> fields = SplitFields(line);
    if (fields.empty()) {
      if (hash == std::string_view::npos) {
        noteSaysNear = false;  // a blank line ends the reach of a note
        afterComment = false;
        run.clear();
        note.clear();
      } else {
        if (!afterComment) {  // a new note begins
          noteSaysNear = false;
          run.clear();
        }
        noteSaysNear = noteSaysNear || SaysNear(comment);
        run.push_back(comment);
        afterComment = true;
      }
      continue;
    }
    if (afterComment) note = NoteOf(run);
    afterComment = false;
    if (fields.size() != 2) {
      fail("expected two fields (designation and substitute), found " +
           std::to_string(fields.size()));
      continue;
    }
    if (++records == kSubstTableCapacity + 1) {
      fail("record 5001: the program's table holds only 5000 records");
    }
    SubstPair pair;
    bool fine = true;
    for (std::size_t f = 0; f < 2; ++f) {
      const bool isDesignation = f == 0;
      std::vector<ConversionProblem> problems;
      std::string text = Utf8ToCp437(fields[f], problems);
      for (const ConversionProblem& problem : problems) {
        fail((isDesignation ? "designation: " : "substitute: ") + problem.text);
      }
      // Each character that did not convert stands as one "?", so the length is still right.
      const std::string problem = SubstFieldProblem(text, isDesignation);
      if (!problem.empty()) fail(problem);
      fine = fine && problems.empty() && problem.empty();
      (isDesignation ? pair.designation : pair.substitute) = std::move(text);
    }
    if (fine) {
      result.pairs.push_back(std::move(pair));
      std::string pairNote = NoteSpeaksFor(note, fields[0], fields[1]) ? note : std::string();
      AddToNote(pairNote, WithoutNear(comment));
      result.places.push_back(
          {lineNumber, noteSaysNear || SaysNear(comment), std::move(pairNote)});
    }
  }
  return result;
}

std::string FormatSubstLine(const SubstPair& pair) {
  return Cp437ToUtf8(pair.designation) + " " + Cp437ToUtf8(pair.substitute) + "\n";
}

}  // namespace tools
