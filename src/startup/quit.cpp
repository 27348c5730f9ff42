#include "startup/quit.h"

namespace startup {

void QuitProgram(ucommon::Screen& screen, int exitCode, std::string_view message) {
  screen.SetWindow(1, 1, 80, 25);
  screen.SetTextColour(7);
  screen.SetBackColour(0);
  screen.ClearWindow();
  screen.WriteText(message);
  screen.WriteLineEnd();
  screen.ShowCursor();
  throw QuitRequest{exitCode, std::string(message)};
}

}  // namespace startup
