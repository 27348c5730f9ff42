// Room ucommon: the screen and its widgets. This screen, the frame, boxes, the pop-up menu, the
// input dialog, slot tables. It may use platform and text.
//
// The text screen and keyboard as every part of the program draws and reads them: an output
// window with its own cursor, colours, wrapping and scrolling over an 80x25 cell grid. The grid
// goes to the console only when the program is about to wait (for a key, a pause or a child),
// so one repaint between two keys is one terminal update.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/console.h"

namespace ucommon {

class Screen {
 public:
  explicit Screen(platform::Console& console);

  // Output window in absolute coordinates; refused unless 1 <= x1 <= x2 <= 80 and
  // 1 <= y1 <= y2 <= 25. An accepted window puts the cursor at its top left.
  void SetWindow(int x1, int y1, int x2, int y2);
  // Cursor in window coordinates; ignored outside the window.
  void MoveCursor(int x, int y);
  int CursorColumn() const { return cursorX_; }
  int CursorRow() const { return cursorY_; }

  void SetTextColour(int colour) { fg_ = static_cast<std::uint8_t>(colour & 0x0F); }
  // Backgrounds are shown modulo 8, as on the DOS screen.
  void SetBackColour(int colour) { bg_ = static_cast<std::uint8_t>(colour & 0x07); }
  int TextColour() const { return fg_; }
  int BackColour() const { return bg_; }

  void ClearWindow();
  void ClearToLineEnd();
  void WriteText(std::string_view text);
  void WriteChar(char c);
  void WriteLineEnd();

  // Next key code; an extended key gives 0 and then its scan code on the next call.
  std::uint8_t WaitKey();
  bool KeyWaiting();
  // Shows the screen and sleeps until a key arrives or the deadline passes; true when a key is
  // waiting. This is how the idle screen waits without spinning.
  bool WaitForKeyUntil(platform::Deadline deadline);
  // For long work that waits for no key (the start-up walk): when an ending signal has arrived,
  // ends the program as a key wait would (the console throws EndOfSession).
  void ActOnEndingSignal();

  void Pause(int milliseconds);
  void SoundOn(int hertz) { console_.SoundOn(hertz); }
  void SoundOff() { console_.SoundOff(); }
  // Whether a bell character in written text rings the terminal bell (ES= of the configuration).
  void SetBellEnabled(bool enabled) { bellEnabled_ = enabled; }
  void ShowCursor() { cursorVisible_ = true; }
  void HideCursor() { cursorVisible_ = false; }
  bool CursorVisible() const { return cursorVisible_; }
  platform::ClockTime ReadClock() { return console_.Now(); }
  platform::Deadline NextSecond() { return console_.NextSecond(); }

  // Puts the grid on the terminal now, and rings the bell once if text written since the last
  // time held a bell character.
  void Present();
  // For progress shown while the program works without waiting: puts the grid on the terminal
  // unless the last one went there less than the interval ago. A grid held back goes out with
  // the next Present or PresentHeldBack.
  void PresentAtMostEvery(std::chrono::milliseconds interval);
  void PresentHeldBack();
  // Counts the grid as put on the terminal now without putting it there, so that
  // PresentAtMostEvery holds back what is drawn until a whole interval has passed. HeldBack
  // tells whether a grid is waiting that the terminal has not had.
  void HoldBack();
  bool HeldBack() const { return heldBack_; }
  // Hands the terminal to a child program for the duration of run, and takes it back; run is
  // given the terminal's descriptor (-1 when there is none) for the child's standard streams.
  int RunOutside(const std::function<int(int terminal)>& run);

  const platform::Grid& Cells() const { return grid_; }
  platform::Console& GetConsole() { return console_; }

 private:
  int Width() const { return x2_ - x1_ + 1; }
  int Height() const { return y2_ - y1_ + 1; }
  platform::Cell& CellAt(int x, int y);
  void NextRow();
  void ScrollUp();

  platform::Console& console_;
  platform::Grid grid_{};
  int x1_ = 1, y1_ = 1, x2_ = platform::kColumns, y2_ = platform::kRows;
  int cursorX_ = 1, cursorY_ = 1;
  std::uint8_t fg_ = 7, bg_ = 0;
  bool cursorVisible_ = true;
  bool bellEnabled_ = true;
  bool bellPending_ = false;
  std::optional<platform::Key> lookahead_;
  std::optional<platform::Deadline> presentedAt_;
  bool heldBack_ = false;
  std::optional<std::uint8_t> pendingScan_;
};

}  // namespace ucommon
