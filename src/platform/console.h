// Room platform: the machine. The console seam with its curses terminal and its in-memory
// console, key decoding, code page 437 and the character set, files, child processes, the
// printer, the clock, signals. It uses no other room.
//
// The one seam between the program and the machine: an 80x25 grid of code page 437 cells with
// a cursor, a keyboard that delivers DOS key codes, a speaker, a clock, and the hand-over of the
// terminal to a child program. Everything above this header is free of terminal details.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace platform {

constexpr int kColumns = 80;
constexpr int kRows = 25;

// One screen cell: a code page 437 character and its colours (0-15 text, 0-7 background).
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Cells row by row; cell (column, row), both counted from 1, is at (row - 1) * 80 + column - 1.
using Grid = std::array<Cell, kColumns * kRows>;

inline Cell& At(Grid& grid, int column, int row) {
  return grid[static_cast<std::size_t>((row - 1) * kColumns + column - 1)];
}
inline const Cell& At(const Grid& grid, int column, int row) {
  return grid[static_cast<std::size_t>((row - 1) * kColumns + column - 1)];
}

// A key as the DOS keyboard delivers it: a character code, or (extended) a PC scan code that
// the program reads as 0 followed by the code.
struct Key {
  std::uint8_t code = 0;
  bool extended = false;
  static constexpr Key Char(std::uint8_t c) { return {c, false}; }
  static constexpr Key Scan(std::uint8_t s) { return {s, true}; }
  friend bool operator==(const Key&, const Key&) = default;
};

// Character codes of the keys the program's dialogs act on.
namespace key {
constexpr std::uint8_t kBackspace = 8, kTab = 9, kEnter = 13, kEscape = 27;
}  // namespace key

// Scan codes of the extended keys the program knows.
namespace scan {
constexpr std::uint8_t kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65,
                       kF8 = 66, kF9 = 67, kF10 = 68;
constexpr std::uint8_t kHome = 71, kUp = 72, kPageUp = 73, kLeft = 75, kRight = 77, kEnd = 79,
                       kDown = 80, kPageDown = 81, kInsert = 82, kDelete = 83;
constexpr std::uint8_t kCtrlEnd = 117, kCtrlHome = 119;
}  // namespace scan

struct ClockTime {
  int hour = 0;
  int minute = 0;
  int second = 0;
};

using Deadline = std::chrono::steady_clock::time_point;

// The exit codes of a terminal that cannot be used, beside the start-up failures' 1 to 3.
namespace exitcode {
constexpr int kNoTerminal = 4;    // no terminal could be opened: TERM dumb, unknown or unset, or
                                  // no controlling terminal
constexpr int kKeyboardGone = 5;  // the keyboard reached its end or failed
}  // namespace exitcode

// Thrown out of a key wait when the program has to end: a terminating signal arrived, the
// terminal went away, or (in tests) the scripted keys ran out. main() catches it, lets the
// console restore the terminal and exits with the code it carries.
class EndOfSession : public std::runtime_error {
 public:
  EndOfSession(int exitCode, const char* why) : std::runtime_error(why), exitCode_(exitCode) {}
  int ExitCode() const { return exitCode_; }

 private:
  int exitCode_;
};

class Console {
 public:
  virtual ~Console() = default;

  // Puts the grid on the terminal and places the cursor (column and row from 1).
  virtual void Present(const Grid& grid, int cursorColumn, int cursorRow, bool cursorVisible) = 0;

  // Waits for the next key until the deadline (none: wait as long as it takes). Returns nothing
  // when the deadline passed first. Throws EndOfSession when the program has to end.
  virtual std::optional<Key> ReadKey(std::optional<Deadline> deadline) = 0;

  // True when a key can be read at once.
  virtual bool KeyReady() = 0;

  virtual void SoundOn(int hertz) = 0;
  virtual void SoundOff() = 0;
  // Rings the terminal's bell once, without waiting for it.
  virtual void Bell() = 0;
  virtual void Sleep(int milliseconds) = 0;

  // Wall-clock time of day, and the steady-clock moment at which its second changes next.
  virtual ClockTime Now() = 0;
  virtual Deadline NextSecond() = 0;
  // The steady clock, which paces how often progress reaches the terminal.
  virtual Deadline SteadyNow() { return std::chrono::steady_clock::now(); }

  // Hands the terminal to a child program and takes it back afterwards; the next Present then
  // redraws every cell.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
  // The descriptor of the terminal the screen is drawn on, which a child program gets as its
  // stdin, stdout and stderr; -1 where there is none (the child then shares the program's).
  virtual int TerminalFd() const = 0;

  // Leaves the program's screen for good: the terminal shows a cleared plain screen with the
  // message at its top left and a visible cursor.
  virtual void Finish(std::string_view message) = 0;
};

}  // namespace platform
