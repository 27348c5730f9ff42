// What every widget draws with: the screen, the palette and the shared settings (the status
// line shows the database version; warnings beep only when sound is enabled).
#pragma once

#include "text/settings.h"
#include "ucommon/palette.h"
#include "ucommon/screen.h"

namespace ucommon {

struct Ui {
  Screen& screen;
  const Palette& palette;
  const text::Settings& settings;
  // Position of the busy box's moving block, 0-25, kept between calls.
  int busyPosition = 0;

  int Colour(ColourRole role) const { return palette[role]; }
};

}  // namespace ucommon
