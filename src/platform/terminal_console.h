// The console on a real terminal, through ncursesw. This is the only part of the program that
// knows about the terminal; nothing else includes curses.
#pragma once

#include <memory>

#include "platform/console.h"

namespace platform {

// Opens /dev/tty as the program's screen and keyboard. Returns null when no terminal can be
// opened.
std::unique_ptr<Console> OpenTerminalConsole();

}  // namespace platform
