#include "uhelp/help_viewer.h"

#include <algorithm>

#include "platform/text_file.h"
#include "text/text_line.h"
#include "ucommon/boxes.h"
#include "ucommon/popup_menu.h"
#include "ucommon/screen_frame.h"

namespace uhelp {
namespace {

using ucommon::ColourRole;

constexpr std::size_t kMaxLine = 255;
constexpr int kContentsColumn = 41;
constexpr int kContentsRow = 6;

std::string HelpFilePath(const text::Settings& settings) {
  return settings.DataPath("../help/zelvo_") + settings.languageCode.Str() + ".hlp";
}

std::string PackageInfoPath(const text::Settings& settings) {
  return settings.DataPath("../library/info_") + settings.languageCode.Str() + ".txt";
}

// A shown line ends with a carriage return and a line feed, cut to 255 characters together.
void WriteShownLine(ucommon::Ui& ui, std::string_view line) {
  std::string shown(line);
  shown += "\r\n";
  if (shown.size() > kMaxLine) shown.resize(kMaxLine);
  ucommon::WriteHotkeyText(ui, ui.Colour(ColourRole::MenuText), ui.Colour(ColourRole::MenuHotkey),
                           shown);
}

// A contents entry: the title without marks and leading blanks, with an empty mark so that the
// menu highlights no letter.
ucommon::MenuEntry ContentsEntry(std::string_view title) {
  std::string entry;
  for (char c : title) {
    if (c != '<' && c != '>') entry += c;
  }
  entry = std::string(text::TrimLeft(entry)) + "<>";
  return ucommon::MenuEntry(entry);
}

}  // namespace

std::string TagForm(std::string_view line) {
  line = line.substr(0, std::min(line.size(), kMaxLine));
  if (line.empty() || line.front() != '#') line = text::CutComment(text::TrimLeft(line));
  return text::RemoveBlanks(line);
}

bool WriteHelpText(ucommon::Ui& ui, std::string_view name) {
  const bool packageInfo = name == "p";
  platform::LineReader reader;
  if (!reader.Open(packageInfo ? PackageInfoPath(ui.settings) : HelpFilePath(ui.settings))) {
    return false;
  }
  if (!packageInfo) {
    const std::string sectionTag = "SECT" + std::string(name);
    while (!reader.AtEnd() && TagForm(reader.ReadLine()) != sectionTag) {
    }
  }
  for (;;) {
    const std::string_view line = reader.ReadLine();
    if (TagForm(line) == "END") break;
    WriteShownLine(ui, line);
    if (reader.AtEnd()) break;
  }
  return true;
}

void HelpWindow(ucommon::Ui& ui, const text::MessageTables& messages, std::string_view name) {
  ucommon::Screen& s = ui.screen;
  ucommon::ShowStatusLine(ui, messages.Help(1));
  s.SetBackColour(0);
  s.SetWindow(5, 3, 79, 24);
  s.ClearWindow();

  s.SetBackColour(ui.Colour(ColourRole::MenuBack));
  s.SetTextColour(ui.Colour(ColourRole::MenuText));
  ucommon::DrawFrame(ui, 3, 2, 77, 23);
  s.MoveCursor(4, 1);
  s.WriteText(" " + (name == "p" ? messages.Help(6) : messages.Help(2)) + " ");
  ucommon::DrawSeparator(ui, 5, 77, 21);

  s.SetBackColour(ui.Colour(ColourRole::SelectBack));
  s.SetTextColour(ui.Colour(ColourRole::SelectText));
  s.MoveCursor(34, 22);
  s.WriteText("[ " + messages.Help(7) + " ]");
  s.WriteLineEnd();

  s.SetBackColour(ui.Colour(ColourRole::MenuBack));
  s.SetTextColour(ui.Colour(ColourRole::MenuText));
  s.SetWindow(6, 3, 74, 21);
  if (!WriteHelpText(ui, name)) {
    s.SetTextColour(ui.Colour(ColourRole::MenuText));
    s.WriteText(messages.Help(3));
  }
  for (;;) {
    const std::uint8_t key = s.WaitKey();
    if (key == platform::key::kEnter || key == platform::key::kEscape) return;
  }
}

void HelpContents(ucommon::Ui& ui, const text::MessageTables& messages) {
  ucommon::MenuEntries entries{};
  platform::LineReader reader;
  if (!reader.Open(HelpFilePath(ui.settings))) {
    ucommon::MessageBox(ui, {messages.Help(4), messages.Help(3), " OK ", "", messages.Help(5)});
    return;
  }
  // The menu holds 20 entries; further sections are not listed.
  std::size_t count = 0;
  while (!reader.AtEnd()) {
    if (TagForm(reader.ReadLine()).substr(0, 4) != "SECT") continue;
    const ucommon::MenuEntry entry = ContentsEntry(reader.ReadLine());
    if (count < entries.size()) entries[count] = entry;
    ++count;
  }
  reader.Close();

  // The menu grows down and to the right; move it up and left as far as it needs to stay on
  // the screen with its shadow.
  std::size_t width = 0;
  for (const auto& e : entries) width = std::max(width, e.Size());
  const int shown = static_cast<int>(std::min(count, entries.size()));
  const int x = std::min(kContentsColumn, 80 - 7 - static_cast<int>(width));
  const int y = std::min(kContentsRow, 25 - 2 - shown);
  const std::uint8_t choice = ucommon::PopupMenu(ui, x, y, entries);
  if (choice == ucommon::kMenuEscape) return;
  HelpWindow(ui, messages, std::to_string(choice));
}

}  // namespace uhelp
