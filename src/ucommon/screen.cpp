#include "ucommon/screen.h"

#include <algorithm>

#include "platform/signal_guard.h"

namespace ucommon {

Screen::Screen(platform::Console& console) : console_(console) {}

void Screen::SetWindow(int x1, int y1, int x2, int y2) {
  if (x1 < 1 || y1 < 1 || x1 > x2 || x2 > platform::kColumns || y1 > y2 || y2 > platform::kRows) {
    return;
  }
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  cursorX_ = 1;
  cursorY_ = 1;
}

void Screen::MoveCursor(int x, int y) {
  if (x < 1 || y < 1 || x > Width() || y > Height()) return;
  cursorX_ = x;
  cursorY_ = y;
}

platform::Cell& Screen::CellAt(int x, int y) {
  return platform::At(grid_, x1_ + x - 1, y1_ + y - 1);
}

void Screen::ClearWindow() {
  for (int y = 1; y <= Height(); ++y) {
    for (int x = 1; x <= Width(); ++x) CellAt(x, y) = platform::Cell{' ', fg_, bg_};
  }
  cursorX_ = 1;
  cursorY_ = 1;
}

void Screen::ClearToLineEnd() {
  for (int x = cursorX_; x <= Width(); ++x) CellAt(x, cursorY_) = platform::Cell{' ', fg_, bg_};
}

void Screen::ScrollUp() {
  for (int y = 1; y < Height(); ++y) {
    for (int x = 1; x <= Width(); ++x) CellAt(x, y) = CellAt(x, y + 1);
  }
  for (int x = 1; x <= Width(); ++x) CellAt(x, Height()) = platform::Cell{' ', fg_, bg_};
}

void Screen::NextRow() {
  if (cursorY_ == Height()) {
    ScrollUp();
  } else {
    ++cursorY_;
  }
}

void Screen::WriteChar(char c) {
  switch (static_cast<unsigned char>(c)) {
    case 13:
      cursorX_ = 1;
      return;
    case 10:
      NextRow();
      return;
    case 8:
      if (cursorX_ > 1) --cursorX_;
      return;
    case 7:
      // Not shown. The bell rings when the screen is next presented, once however many bell
      // characters the repaint wrote: a tone and a pause for each would hold up drawing, keys
      // and signals for as long as the text has bells.
      if (bellEnabled_) bellPending_ = true;
      return;
    default:
      break;
  }
  CellAt(cursorX_, cursorY_) = platform::Cell{static_cast<std::uint8_t>(c), fg_, bg_};
  if (cursorX_ == Width()) {
    cursorX_ = 1;
    NextRow();
  } else {
    ++cursorX_;
  }
}

void Screen::WriteText(std::string_view text) {
  for (char c : text) WriteChar(c);
}

void Screen::WriteLineEnd() {
  WriteChar('\r');
  WriteChar('\n');
}

void Screen::Present() {
  console_.Present(grid_, x1_ + cursorX_ - 1, y1_ + cursorY_ - 1, cursorVisible_);
  presentedAt_ = console_.SteadyNow();
  heldBack_ = false;
  if (bellPending_) {
    bellPending_ = false;
    console_.Bell();
  }
}

void Screen::PresentAtMostEvery(std::chrono::milliseconds interval) {
  if (presentedAt_ && console_.SteadyNow() - *presentedAt_ < interval) {
    heldBack_ = true;
    return;
  }
  Present();
}

void Screen::HoldBack() {
  presentedAt_ = console_.SteadyNow();
  heldBack_ = true;
}

void Screen::PresentHeldBack() {
  if (heldBack_) Present();
}

std::uint8_t Screen::WaitKey() {
  if (pendingScan_) {
    const std::uint8_t scan = *pendingScan_;
    pendingScan_.reset();
    return scan;
  }
  platform::Key key;
  if (lookahead_) {
    key = *lookahead_;
    lookahead_.reset();
  } else {
    Present();
    std::optional<platform::Key> read;
    while (!(read = console_.ReadKey(std::nullopt))) {
    }
    key = *read;
  }
  if (key.extended) {
    pendingScan_ = key.code;
    return 0;
  }
  return key.code;
}

bool Screen::KeyWaiting() {
  return pendingScan_.has_value() || lookahead_.has_value() || console_.KeyReady();
}

bool Screen::WaitForKeyUntil(platform::Deadline deadline) {
  if (KeyWaiting()) return true;
  Present();
  lookahead_ = console_.ReadKey(deadline);
  return lookahead_.has_value();
}

void Screen::ActOnEndingSignal() {
  // A read with a deadline already past acts on the signal before it looks at any key.
  if (platform::SignalGuard::Termination() != 0) console_.ReadKey(console_.SteadyNow());
}

void Screen::Pause(int milliseconds) {
  Present();
  console_.Sleep(milliseconds);
}

int Screen::RunOutside(const std::function<int(int terminal)>& run) {
  Present();
  console_.Suspend();
  int result = 0;
  try {
    result = run(console_.TerminalFd());
  } catch (...) {
    console_.Resume();
    throw;
  }
  console_.Resume();
  return result;
}

}  // namespace ucommon
