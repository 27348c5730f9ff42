// The fixed frame of every screen: header line with its clock (row 1), the backdrop of the
// desktop (rows 2-24), the status line with the database version (row 25), text with marked
// hot keys, and the warning beep.
#pragma once

#include <string>
#include <string_view>

#include "ucommon/ui.h"

namespace ucommon {

void Beep(Ui& ui);
void HeaderClock(Ui& ui, bool show);
std::string TwoDigits(int n);
void DrawBackdrop(Ui& ui);
// "<" switches to the hot-key colour and ">" back; neither is shown.
void WriteHotkeyText(Ui& ui, int normalColour, int hotColour, std::string_view text);
void ShowStatusLine(Ui& ui, std::string_view text);
void ShowHeaderLine(Ui& ui, std::string_view text);

}  // namespace ucommon
