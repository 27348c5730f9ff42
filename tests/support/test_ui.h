// A Ui on a VirtualConsole for widget tests, with a palette in which every role has its own
// colour and every background role its own colour modulo 8 (none of them black, the shadow's
// colour), so a cell drawn in the wrong role shows.
#pragma once

#include <string>

#include "platform/virtual_console.h"
#include "text/settings.h"
#include "ucommon/palette.h"
#include "ucommon/screen.h"
#include "ucommon/ui.h"

namespace testsupport {

inline ucommon::Palette DistinctPalette() {
  using ucommon::ColourRole;
  ucommon::Palette p;
  p.Set(ColourRole::DesktopText, 1);
  p.Set(ColourRole::DesktopBack, 2);
  p.Set(ColourRole::DialogText, 11);
  p.Set(ColourRole::DialogBack, 3);
  p.Set(ColourRole::ErrorText, 12);
  p.Set(ColourRole::ErrorBack, 4);
  p.Set(ColourRole::MenuText, 13);
  p.Set(ColourRole::MenuHotkey, 14);
  p.Set(ColourRole::MenuBack, 5);
  p.Set(ColourRole::SelectText, 15);
  p.Set(ColourRole::SelectHotkey, 9);
  p.Set(ColourRole::SelectBack, 6);
  return p;
}

struct TestUi {
  platform::VirtualConsole console;
  ucommon::Screen screen{console};
  ucommon::Palette palette = DistinctPalette();
  text::Settings settings;
  ucommon::Ui ui{screen, palette, settings};

  const platform::Grid& Cells() const { return screen.Cells(); }
  const platform::Cell& Cell(int column, int row) const {
    return platform::At(screen.Cells(), column, row);
  }
  std::string Text(int row, int from, int to) const {
    return platform::GridText(screen.Cells(), row, from, to);
  }
  int Fg(int column, int row) const { return Cell(column, row).fg; }
  int Bg(int column, int row) const { return Cell(column, row).bg; }
  int Colour(ucommon::ColourRole role) const { return palette[role]; }
};

}  // namespace testsupport
