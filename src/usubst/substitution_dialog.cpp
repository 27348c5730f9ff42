#include "usubst/substitution_dialog.h"

#include <string>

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
constexpr int kResultText = 10;  // light green on black, whatever the palette says
constexpr int kResultBack = 0;

struct DialogState {
  std::string prefix;
  std::string input;
  int cursorColumn = 1;
  int cursorRow = 1;
};

void SetFieldWindow(ucommon::Ui& ui, const DialogState& d) {
  ucommon::Screen& s = ui.screen;
  s.SetBackColour(ui.Colour(ColourRole::SelectBack));
  s.SetTextColour(ui.Colour(ColourRole::SelectText));
  s.SetWindow(kFieldStart + static_cast<int>(d.prefix.size()), 7, kFieldEnd, 7);
}

void ClearResults(ucommon::Screen& s) {
  s.SetWindow(21, 9, 59, 17);
  s.SetTextColour(kResultText);
  s.SetBackColour(kResultBack);
  s.ClearWindow();
}

void DrawDialog(ucommon::Ui& ui, const startup::MessageTables& messages, const DialogState& d) {
  ucommon::Screen& s = ui.screen;
  ucommon::ShowStatusLine(ui, messages.Subst(7));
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

// Extended keys (cursor and function keys) add nothing to the input.
std::uint8_t ReadInputKey(ucommon::Screen& s) {
  s.ShowCursor();
  std::uint8_t key = s.WaitKey();
  if (key == 0) {
    s.WaitKey();
    key = 0;
  }
  s.HideCursor();
  return key;
}

void EditInput(std::string& input, std::uint8_t key) {
  if (key == platform::key::kBackspace) {
    if (!input.empty()) input.pop_back();
  } else if (key >= 42 && key <= 122) {
    char c = static_cast<char>(key);
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (input.size() < kMaxInput) input += c;
  }
}

void ListMatches(ucommon::Ui& ui, const startup::MessageTables& messages,
                 const SubstitutionTable& table, const std::string& pattern) {
  ucommon::Screen& s = ui.screen;
  ClearResults(s);
  int matches = 0;
  if (!pattern.empty()) {
    for (const SubstitutionEntry& entry : table) {
      if (entry.Designation.Empty() ||
          entry.Designation.View().find(pattern) == std::string_view::npos) {
        continue;
      }
      s.WriteText(" ");
      s.WriteText(entry.Designation.View());
      s.MoveCursor(20, s.CursorRow());
      s.WriteText(entry.Substitute.View());
      s.WriteLineEnd();
      if (++matches == kMaxMatches) {
        s.WriteText(" " + messages.Subst(10));
        break;
      }
    }
  }
  if (matches == 0) s.WriteText(" " + messages.Subst(11));
}

}  // namespace

void SubstitutionDialog(ucommon::Ui& ui, const startup::MessageTables& messages,
                        const SubstitutionTable& table) {
  ucommon::MenuEntries prefixes{};
  prefixes[0] = messages.Subst(1);
  prefixes[1] = messages.Subst(2);
  prefixes[2] = messages.Subst(3);
  const std::uint8_t choice = ucommon::PopupMenu(ui, 41, 3, prefixes);
  if (choice < 1 || choice > 3) return;

  DialogState d;
  d.prefix = messages.Subst(3 + choice);
  DrawDialog(ui, messages, d);

  ucommon::Screen& s = ui.screen;
  for (;;) {
    SetFieldWindow(ui, d);
    s.MoveCursor(d.cursorColumn, d.cursorRow);
    const std::uint8_t key = ReadInputKey(s);
    EditInput(d.input, key);

    SetFieldWindow(ui, d);
    s.ClearWindow();
    s.WriteText(d.input);
    d.cursorColumn = s.CursorColumn();
    d.cursorRow = s.CursorRow();

    ListMatches(ui, messages, table, d.prefix + d.input);
    if (key == platform::key::kEscape) return;
  }
}

}  // namespace usubst
