#include "ucommon/screen_frame.h"

namespace ucommon {
namespace {
constexpr char kLightShade = static_cast<char>(176);
}

void Beep(Ui& ui) {
  ui.screen.SoundOn(3000);
  ui.screen.Pause(100);
  ui.screen.SoundOn(2000);
  ui.screen.Pause(100);
  ui.screen.SoundOff();
}

std::string TwoDigits(int n) {
  std::string digits = std::to_string(n);
  if (digits.size() == 1) digits.insert(0, "0");
  return digits;
}

void HeaderClock(Ui& ui, bool show) {
  Screen& s = ui.screen;
  s.SetWindow(1, 1, 80, 1);
  s.SetTextColour(ui.Colour(ColourRole::MenuText));
  s.SetBackColour(ui.Colour(ColourRole::MenuBack));
  s.MoveCursor(72, 1);
  if (show) {
    const platform::ClockTime t = s.ReadClock();
    s.WriteText(TwoDigits(t.hour) + ":" + TwoDigits(t.minute) + ":" + TwoDigits(t.second));
  } else {
    s.WriteText("        ");
  }
}

void DrawBackdrop(Ui& ui) {
  Screen& s = ui.screen;
  s.SetWindow(1, 1, 80, 25);
  s.SetBackColour(ui.Colour(ColourRole::DesktopText));
  s.SetTextColour(ui.Colour(ColourRole::DesktopBack));
  const std::string row(80, kLightShade);
  for (int y = 2; y <= 24; ++y) {
    s.MoveCursor(1, y);
    s.WriteText(row);
  }
}

void WriteHotkeyText(Ui& ui, int normalColour, int hotColour, std::string_view text) {
  Screen& s = ui.screen;
  s.SetTextColour(normalColour);
  for (char c : text) {
    if (c == '<') {
      s.SetTextColour(hotColour);
    } else if (c == '>') {
      s.SetTextColour(normalColour);
    } else {
      s.WriteChar(c);
    }
  }
}

void ShowStatusLine(Ui& ui, std::string_view text) {
  Screen& s = ui.screen;
  s.SetWindow(1, 25, 80, 25);
  s.SetTextColour(ui.Colour(ColourRole::MenuText));
  s.SetBackColour(ui.Colour(ColourRole::MenuBack));
  s.ClearToLineEnd();
  std::string line = " ";
  line += text;
  WriteHotkeyText(ui, ui.Colour(ColourRole::MenuText), ui.Colour(ColourRole::MenuHotkey), line);
  s.MoveCursor(71, 1);
  s.WriteText(ui.settings.databaseVersion.View());
}

void ShowHeaderLine(Ui& ui, std::string_view text) {
  Screen& s = ui.screen;
  s.SetWindow(1, 1, 80, 1);
  s.SetTextColour(ui.Colour(ColourRole::MenuText));
  s.SetBackColour(ui.Colour(ColourRole::MenuBack));
  s.ClearToLineEnd();
  std::string line = " ";
  line += text;
  WriteHotkeyText(ui, ui.Colour(ColourRole::MenuText), ui.Colour(ColourRole::MenuHotkey), line);
}

}  // namespace ucommon
