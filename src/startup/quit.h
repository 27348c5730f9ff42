// Ending the program from anywhere: a plain light-grey-on-black screen with a message line
// and a visible cursor, then the exit code. main() catches the request, so every object is
// destroyed and the terminal is restored on the way out.
#pragma once

#include <string>
#include <string_view>

#include "ucommon/screen.h"

namespace startup {

struct QuitRequest {
  int exitCode = 0;
  std::string message;
};

[[noreturn]] void QuitProgram(ucommon::Screen& screen, int exitCode, std::string_view message);

}  // namespace startup
