// First, minimal terminal console: enough to show the screen and read plain keys.
#include "platform/terminal_console.h"

#include <curses.h>

#include <clocale>
#include <cstdio>
#include <ctime>
#include <thread>

#include "platform/cp437.h"

namespace platform {
namespace {

class TerminalConsole : public Console {
 public:
  TerminalConsole(SCREEN* screen, FILE* tty) : screen_(screen), tty_(tty) {
    raw();
    noecho();
    keypad(stdscr, TRUE);
    start_color();
    for (int fg = 0; fg < 16 && COLOR_PAIRS > 128; ++fg) {
      for (int bg = 0; bg < 8; ++bg) init_pair(static_cast<short>(1 + fg * 8 + bg), Map(fg), Map(bg));
    }
  }
  ~TerminalConsole() override {
    endwin();
    delscreen(screen_);
    std::fclose(tty_);
  }

  void Present(const Grid& grid, int cursorColumn, int cursorRow, bool cursorVisible) override {
    for (int row = 1; row <= kRows; ++row) {
      for (int column = 1; column <= kColumns; ++column) {
        const Cell& c = At(grid, column, row);
        const std::string glyph = Cp437ToUtf8(c.ch);
        wchar_t wide[2] = {static_cast<wchar_t>(Cp437ToUnicode(c.ch)), 0};
        cchar_t cc;
        setcchar(&cc, wide, 0, static_cast<short>(1 + c.fg * 8 + c.bg), nullptr);
        mvadd_wch(row - 1, column - 1, &cc);
      }
    }
    curs_set(cursorVisible ? 1 : 0);
    move(cursorRow - 1, cursorColumn - 1);
    refresh();
  }

  std::optional<Key> ReadKey(std::optional<Deadline> deadline) override {
    if (deadline) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          *deadline - std::chrono::steady_clock::now());
      timeout(left.count() > 0 ? static_cast<int>(left.count()) : 0);
    } else {
      timeout(-1);
    }
    const int ch = getch();
    if (ch == ERR) {
      if (deadline) return std::nullopt;
      throw EndOfSession(1, "the keyboard went away");
    }
    switch (ch) {
      case KEY_UP: return Key::Scan(scan::kUp);
      case KEY_DOWN: return Key::Scan(scan::kDown);
      case KEY_LEFT: return Key::Scan(scan::kLeft);
      case KEY_RIGHT: return Key::Scan(scan::kRight);
      case KEY_HOME: return Key::Scan(scan::kHome);
      case KEY_END: return Key::Scan(scan::kEnd);
      case KEY_NPAGE: return Key::Scan(scan::kPageDown);
      case KEY_PPAGE: return Key::Scan(scan::kPageUp);
      case KEY_BACKSPACE: return Key::Char(8);
      case 127: return Key::Char(8);
      case '\n': return Key::Char(13);
      default: break;
    }
    if (ch >= KEY_F(1) && ch <= KEY_F(10)) return Key::Scan(static_cast<std::uint8_t>(59 + ch - KEY_F(1)));
    return Key::Char(static_cast<std::uint8_t>(ch));
  }

  bool KeyReady() override { return false; }
  void SoundOn(int) override {}
  void SoundOff() override {}
  void Sleep(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
  ClockTime Now() override {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_hour, tm.tm_min, tm.tm_sec};
  }
  Deadline NextSecond() override {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
  }
  void Suspend() override { endwin(); }
  void Resume() override { refresh(); }
  void Finish(std::string_view) override {}

 private:
  static short Map(int dos) {
    static constexpr short kMap[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                      COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
    return static_cast<short>(kMap[dos & 7] + (dos >= 8 ? 8 : 0));
  }
  SCREEN* screen_;
  FILE* tty_;
};

}  // namespace

std::unique_ptr<Console> OpenTerminalConsole() {
  std::setlocale(LC_ALL, "");
  FILE* tty = std::fopen("/dev/tty", "r+e");
  if (!tty) return nullptr;
  SCREEN* screen = newterm(nullptr, tty, tty);
  if (!screen) {
    std::fclose(tty);
    return nullptr;
  }
  set_term(screen);
  return std::make_unique<TerminalConsole>(screen, tty);
}

}  // namespace platform
