#include "usubst/substitution_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "text/text_line.h"
#include "ucommon/boxes.h"
#include "ucommon/popup_menu.h"
#include "ucommon/screen_frame.h"

namespace usubst {
namespace {

using ucommon::ColourRole;

constexpr std::size_t kMaxInput = 12;
constexpr int kFieldStart = 21;  // the prefix starts here; the field follows it up to column 59
constexpr int kFieldEnd = 59;
constexpr int kMaxMatches = 9;
constexpr int kResultLeft = 21, kResultTop = 9, kResultRight = 59, kResultBottom = 17;
constexpr int kResultRows = kResultBottom - kResultTop + 1;
constexpr int kResultWidth = kResultRight - kResultLeft + 1;
constexpr int kSubstituteColumn = 20;  // in the result area
// The mark stands after the longest substitute and a blank: column 37 of the 39.
constexpr int kMarkColumn = kSubstituteColumn + static_cast<int>(kDesignationLength) + 1;
constexpr int kResultText = 10;        // light green on black, whatever the palette says
constexpr int kResultBack = 0;
// The selected result line is the result area inverted (black on green), so it shows whatever
// the palette's selection colours are.
constexpr int kSelectedText = 0;
constexpr int kSelectedBack = 2;

// The prefix menu: CV, M2, VT and All; the search prefix of All is empty.
constexpr int kPrefixEntries = 4;
constexpr int kAllEntry = 4;

struct DialogState {
  std::string prefix;
  std::string input;
  int cursorColumn = 1;
  int cursorRow = 1;
};

// A key of the input field: the character, or the scan code of an extended key.
struct InputKey {
  std::uint8_t code = 0;
  bool extended = false;
};

void SetFieldWindow(ucommon::Ui& ui, const DialogState& d) {
  ucommon::Screen& s = ui.screen;
  s.SetBackColour(ui.Colour(ColourRole::SelectBack));
  s.SetTextColour(ui.Colour(ColourRole::SelectText));
  s.SetWindow(kFieldStart + static_cast<int>(d.prefix.size()), 7, kFieldEnd, 7);
}

void ClearResults(ucommon::Screen& s) {
  s.SetWindow(kResultLeft, kResultTop, kResultRight, kResultBottom);
  s.SetTextColour(kResultText);
  s.SetBackColour(kResultBack);
  s.ClearWindow();
}

void DrawDialog(ucommon::Ui& ui, const text::MessageTables& messages, const DialogState& d,
                std::string_view statusText) {
  ucommon::Screen& s = ui.screen;
  ucommon::ShowStatusLine(ui, statusText);
  s.SetWindow(20, 7, 64, 21);
  s.SetBackColour(0);
  s.ClearWindow();

  s.SetBackColour(ui.Colour(ColourRole::MenuBack));
  s.SetTextColour(ui.Colour(ColourRole::MenuText));
  ucommon::DrawFrame(ui, 18, 6, 62, 20);
  s.MoveCursor(4, 1);
  s.WriteText(" " + messages.Subst(8) + " ");
  s.MoveCursor(4, 2);
  s.WriteText(d.prefix);
  ucommon::DrawSeparator(ui, 20, 62, 8);
  ucommon::DrawSeparator(ui, 20, 62, 18);

  s.SetBackColour(ui.Colour(ColourRole::SelectBack));
  s.SetTextColour(ui.Colour(ColourRole::SelectText));
  s.MoveCursor(36, 19);
  s.WriteText("[ " + messages.Subst(9) + " ]");
  s.WriteLineEnd();
  const int fieldColumn = kFieldStart + static_cast<int>(d.prefix.size());
  s.MoveCursor(fieldColumn, 7);
  if (fieldColumn <= kFieldEnd) {
    s.WriteText(std::string(static_cast<std::size_t>(kFieldEnd - fieldColumn + 1), ' '));
  }

  ClearResults(s);
  s.WriteText(messages.Subst(15));
  s.WriteLineEnd();
}

InputKey ReadInputKey(ucommon::Screen& s) {
  s.ShowCursor();
  InputKey key{s.WaitKey(), false};
  if (key.code == 0) key = {s.WaitKey(), true};
  s.HideCursor();
  return key;
}

// Extended keys (cursor and function keys) add nothing to the input.
void EditInput(std::string& input, InputKey key) {
  if (key.extended) return;
  if (key.code == platform::key::kBackspace) {
    if (!input.empty()) input.pop_back();
  } else if (key.code >= 42 && key.code <= 122) {
    if (input.size() < kMaxInput) input += text::UpperAscii(static_cast<char>(key.code));
  }
}

// Redraws the input field with the text and keeps the cursor after it.
void ShowInput(ucommon::Ui& ui, DialogState& d) {
  ucommon::Screen& s = ui.screen;
  SetFieldWindow(ui, d);
  s.ClearWindow();
  s.WriteText(d.input);
  d.cursorColumn = s.CursorColumn();
  d.cursorRow = s.CursorRow();
}

bool Matches(const SubstitutionEntry& entry, const std::string& pattern) {
  return !pattern.empty() && !entry.Designation.Empty() &&
         entry.Designation.View().find(pattern) != std::string_view::npos;
}

void ListMatches(ucommon::Ui& ui, const text::MessageTables& messages,
                 const SubstitutionTable& table, const std::string& pattern) {
  ucommon::Screen& s = ui.screen;
  ClearResults(s);
  int matches = 0;
  for (const SubstitutionEntry& entry : table) {
    if (!Matches(entry, pattern)) continue;
    s.WriteText(" ");
    s.WriteText(entry.Designation.View());
    s.MoveCursor(kSubstituteColumn, s.CursorRow());
    s.WriteText(entry.Substitute.View());
    s.WriteLineEnd();
    if (++matches == kMaxMatches) {
      s.WriteText(" " + messages.Subst(10));
      break;
    }
  }
  if (matches == 0) s.WriteText(" " + messages.Subst(11));
}

// The result lines of the selectable view: every match, nine rows at a time, with a bar on
// the selected one.
struct ResultList {
  std::vector<std::size_t> matches;  // table entries, direct substitutes first
  int selected = 0;                  // index into matches
  int top = 0;                       // the match shown on the first row

  void Search(const SubstitutionTable& table, const SubstitutionMarks& marks,
              const std::string& pattern) {
    matches.clear();
    for (std::size_t entry = 1; entry <= kSubstitutionEntries; ++entry) {
      if (Matches(table(entry), pattern)) matches.push_back(entry);
    }
    PutDirectFirst(marks, matches);
    selected = 0;
    top = 0;
  }

  void Move(int by) {
    const int last = static_cast<int>(matches.size()) - 1;
    selected = std::max(0, std::min(last, selected + by));
    if (selected < top) top = selected;
    if (selected >= top + kResultRows) top = selected - kResultRows + 1;
  }
};

// The rows under the dialog's shadow, where the selected pair's note stands.
constexpr int kNoteLeft = 3, kNoteTop = 22, kNoteRight = 78, kNoteBottom = 24;
constexpr std::size_t kNoteWidth = kNoteRight - kNoteLeft + 1;
constexpr std::size_t kNoteRows = kNoteBottom - kNoteTop + 1;

// The note cut into rows at blanks; what does not fit the last row ends in "...".
std::vector<std::string> NoteRows(std::string_view note) {
  std::vector<std::string> rows;
  while (!note.empty() && rows.size() < kNoteRows) {
    while (!note.empty() && note.front() == ' ') note.remove_prefix(1);
    if (note.size() <= kNoteWidth) {
      rows.emplace_back(note);
      note = {};
      break;
    }
    std::size_t cut = note.rfind(' ', kNoteWidth);
    if (cut == std::string_view::npos || cut == 0) cut = kNoteWidth;
    rows.emplace_back(note.substr(0, cut));
    note.remove_prefix(cut);
  }
  while (!note.empty() && note.front() == ' ') note.remove_prefix(1);
  if (!note.empty() && !rows.empty()) {
    std::string& last = rows.back();
    if (last.size() > kNoteWidth - 3) last.resize(kNoteWidth - 3);
    last += "...";
  }
  return rows;
}

// The note of the selected pair, in the result area's colours; the rows stay black without one.
void ShowNote(ucommon::Ui& ui, std::string_view note) {
  ucommon::Screen& s = ui.screen;
  s.SetWindow(kNoteLeft - 1, kNoteTop, kNoteRight + 1, kNoteBottom);
  s.SetTextColour(kResultText);
  s.SetBackColour(kResultBack);
  s.ClearWindow();
  const std::vector<std::string> rows = NoteRows(note);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // One column wider than the text, so a full row does not wrap onto the next.
    const int row = kNoteTop + static_cast<int>(i);
    s.SetWindow(kNoteLeft, row, kNoteRight + 1, row);
    s.WriteText(rows[i]);
  }
}

void ShowResultList(ucommon::Ui& ui, const text::MessageTables& messages,
                    const SubstitutionTable& table, const SubstitutionMarks& marks,
                    const ResultList& list) {
  ucommon::Screen& s = ui.screen;
  ShowNote(ui, list.matches.empty()
                   ? std::string_view{}
                   : marks.Of(list.matches[static_cast<std::size_t>(list.selected)]).note);
  ClearResults(s);
  if (list.matches.empty()) {
    s.WriteText(" " + messages.Subst(11));
    return;
  }
  for (int row = 1; row <= kResultRows; ++row) {
    const int index = list.top + row - 1;
    if (index >= static_cast<int>(list.matches.size())) break;
    const std::size_t number = list.matches[static_cast<std::size_t>(index)];
    const SubstitutionEntry& entry = table(number);
    std::string line = " " + entry.Designation.Str();
    line.resize(kSubstituteColumn - 1, ' ');
    line += entry.Substitute.View();
    line.resize(kMarkColumn - 1, ' ');
    line += PairKindMark(marks.Of(number).kind);
    line.resize(kResultWidth, ' ');
    const bool selected = index == list.selected;
    s.SetBackColour(selected ? kSelectedBack : kResultBack);
    s.SetTextColour(selected ? kSelectedText : kResultText);
    // One column wider than the area, so a full line does not wrap onto the next row.
    s.SetWindow(kResultLeft, kResultTop + row - 1, kResultRight + 1, kResultTop + row - 1);
    s.WriteText(line);
  }
}

}  // namespace

char PairKindMark(PairKind kind) {
  switch (kind) {
    case PairKind::Direct:
      return '=';
    case PairKind::Near:
      return '\xF7';  // approximately equal, in code page 437
    case PairKind::Unmarked:
      break;
  }
  return ' ';
}

void SubstitutionDialog(ucommon::Ui& ui, const text::MessageTables& messages,
                        const SubstitutionTable& table) {
  ucommon::MenuEntries prefixes{};
  for (int entry = 1; entry < kAllEntry; ++entry) {
    prefixes[static_cast<std::size_t>(entry - 1)] = messages.Subst(entry);
  }
  prefixes[kAllEntry - 1] = messages.Subst(16);
  const std::uint8_t choice = ucommon::PopupMenu(ui, 41, 3, prefixes);
  if (choice < 1 || choice > kPrefixEntries) return;

  DialogState d;
  if (choice != kAllEntry) d.prefix = messages.Subst(3 + choice);
  DrawDialog(ui, messages, d, messages.Subst(7));

  ucommon::Screen& s = ui.screen;
  for (;;) {
    SetFieldWindow(ui, d);
    s.MoveCursor(d.cursorColumn, d.cursorRow);
    const InputKey key = ReadInputKey(s);
    EditInput(d.input, key);
    ShowInput(ui, d);
    ListMatches(ui, messages, table, d.prefix + d.input);
    if (!key.extended && key.code == platform::key::kEscape) return;
  }
}

std::optional<std::string> SubstitutesDialog(ucommon::Ui& ui,
                                             const text::MessageTables& messages,
                                             const SubstitutionTable& table,
                                             const SubstitutionMarks& marks,
                                             std::string_view typeName) {
  DialogState d;
  // As if the user had typed the name: letters in upper case, at most the field's length.
  d.input = typeName.substr(0, kMaxInput);
  for (char& c : d.input) c = text::UpperAscii(c);
  DrawDialog(ui, messages, d, messages.Subst(17));
  ShowInput(ui, d);
  ResultList list;
  list.Search(table, marks, d.input);
  ShowResultList(ui, messages, table, marks, list);

  ucommon::Screen& s = ui.screen;
  for (;;) {
    SetFieldWindow(ui, d);
    s.MoveCursor(d.cursorColumn, d.cursorRow);
    const InputKey key = ReadInputKey(s);
    if (key.extended) {
      if (key.code == platform::scan::kUp) list.Move(-1);
      if (key.code == platform::scan::kDown) list.Move(1);
    } else if (key.code == platform::key::kEscape) {
      return std::nullopt;
    } else if (key.code == platform::key::kEnter) {
      if (!list.matches.empty()) {
        return table(list.matches[static_cast<std::size_t>(list.selected)]).Substitute.Str();
      }
    } else {
      // A key that changes nothing (a blank, Tab, a thirteenth character) keeps the bar.
      const std::string before = d.input;
      EditInput(d.input, key);
      ShowInput(ui, d);
      if (d.input != before) list.Search(table, marks, d.input);
    }
    ShowResultList(ui, messages, table, marks, list);
  }
}

}  // namespace usubst
