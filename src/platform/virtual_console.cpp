#include "platform/virtual_console.h"

#include "platform/cp437.h"
#include "platform/signal_guard.h"

namespace platform {

VirtualConsole::VirtualConsole() {
  frames_.push_back(Frame{});
}

void VirtualConsole::Type(std::string_view characters) {
  for (char c : characters) keys_.push_back(Key::Char(static_cast<std::uint8_t>(c)));
}

void VirtualConsole::Press(Key key) {
  keys_.push_back(key);
}

const Frame& VirtualConsole::LastFrame() const {
  return frames_.back();
}

void VirtualConsole::ForgetFrames() {
  frames_.erase(frames_.begin(), frames_.end() - 1);
}

void VirtualConsole::Present(const Grid& grid, int cursorColumn, int cursorRow,
                             bool cursorVisible) {
  frames_.push_back(Frame{grid, cursorColumn, cursorRow, cursorVisible});
}

std::optional<Key> VirtualConsole::ReadKey(std::optional<Deadline> /*deadline*/) {
  if (onRead_) onRead_(*this);
  // An ending signal ends the session before any key, as on the terminal.
  if (const int ending = SignalGuard::Termination()) {
    throw EndOfSession(128 + ending, "a signal ended the program");
  }
  if (keys_.empty()) throw EndOfSession(0, "the scripted keys ran out");
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void VirtualConsole::SoundOn(int hertz) {
  tones_.push_back(Tone{hertz, slept_});
}

void VirtualConsole::SoundOff() {
  tones_.push_back(Tone{0, slept_});
}

Deadline VirtualConsole::NextSecond() {
  return std::chrono::steady_clock::now();
}

std::string GridText(const Grid& grid, int row, int fromColumn, int toColumn) {
  std::string out;
  for (int column = fromColumn; column <= toColumn; ++column) {
    out += Cp437ToUtf8(At(grid, column, row).ch);
  }
  return out;
}

std::vector<std::string> GridRows(const Grid& grid) {
  std::vector<std::string> rows;
  for (int row = 1; row <= kRows; ++row) rows.push_back(GridText(grid, row));
  return rows;
}

}  // namespace platform
