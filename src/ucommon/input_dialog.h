// A box that asks for one short word: digits, letters (shown upper-case) and "-".
#pragma once

#include <string>

#include "ucommon/boxes.h"

namespace ucommon {

// The typed text in lower case, or "?" for Escape, the second button, or an empty text.
std::string InputDialog(Ui& ui, int maxLength, DialogTexts texts);

}  // namespace ucommon
