// While curses owns the terminal, anything written to stderr would land in the middle of the
// screen. The capture sends fd 2 to an unnamed temporary file meanwhile and copies what
// collected there to the real stderr when the terminal is handed back.
#pragma once

namespace platform {

class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // From now on fd 2 writes to the temporary file (nothing happens if it cannot be made).
  void Begin();
  // fd 2 is the real stderr again, and what was written meanwhile is copied there.
  void End();

 private:
  int real_ = -1;
  int temp_ = -1;
  bool active_ = false;
};

}  // namespace platform
