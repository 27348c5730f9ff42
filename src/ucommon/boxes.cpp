#include "ucommon/boxes.h"

#include "text/bounded_string.h"
#include "ucommon/screen_frame.h"

namespace ucommon {
namespace {

constexpr char kMediumShade = static_cast<char>(177);
constexpr char kFullBlock = static_cast<char>(219);
constexpr char kHorizontal = static_cast<char>(196);
constexpr char kVertical = static_cast<char>(179);
constexpr char kTopLeft = static_cast<char>(218);
constexpr char kTopRight = static_cast<char>(191);
constexpr char kBottomLeft = static_cast<char>(192);
constexpr char kBottomRight = static_cast<char>(217);

constexpr int kBarCells = 25;

// Texts handed to a box are at most 255 characters; a longer one is cut like an assignment.
std::string Cut(std::string_view text) {
  return text::BoundedString<255>(text).Str();
}

void WriteRepeated(Screen& s, char c, int count) {
  for (int i = 0; i < count; ++i) s.WriteChar(c);
}

// The blank, title, blank written over the top border; the caller has put the cursor there.
// A long title is not cut: it runs over the corner and on into the box's next row.
void WriteTitle(Screen& s, std::string_view title) {
  s.WriteChar(' ');
  s.WriteText(Cut(title));
  s.WriteChar(' ');
}

// Shared by the message and error box, which differ only in the colours of box and text.
void ShowTextBox(Ui& ui, const DialogTexts& texts, ColourRole text, ColourRole back) {
  Screen& s = ui.screen;
  ShowStatusLine(ui, Cut(texts.StatusText));

  s.SetWindow(26, 10, 56, 15);
  s.SetBackColour(0);
  s.ClearWindow();

  s.SetBackColour(ui.Colour(back));
  s.SetTextColour(ui.Colour(text));
  DrawFrame(ui, 24, 9, 54, 14);
  s.MoveCursor(3, 1);
  WriteTitle(s, texts.Title);

  // A text area of 25 columns and 2 rows: the text wraps there, and a 50th character fills the
  // last cell and scrolls the area at once.
  s.SetWindow(27, 10, 51, 11);
  s.WriteText(Cut(texts.Text));

  s.SetWindow(1, 1, 80, 25);
  s.SetBackColour(ui.Colour(ColourRole::SelectBack));
  s.SetTextColour(ui.Colour(ColourRole::SelectText));
  s.MoveCursor(37, 13);
  s.WriteText("[ " + Cut(texts.Button) + " ]");
  s.WriteLineEnd();

  // Every other key is ignored, including both halves of an extended key (0, then the scan code).
  for (;;) {
    const std::uint8_t key = s.WaitKey();
    if (key == platform::key::kEnter || key == platform::key::kEscape) return;
  }
}

// Shadow, box, title and the empty bar shared by the progress and busy box.
void DrawBarBox(Ui& ui, std::string_view title) {
  Screen& s = ui.screen;
  s.SetWindow(26, 11, 56, 14);
  s.SetBackColour(0);
  s.ClearWindow();
  s.SetBackColour(ui.Colour(ColourRole::DialogBack));
  s.SetTextColour(ui.Colour(ColourRole::DialogText));
  DrawFrame(ui, 24, 10, 54, 13);
  s.MoveCursor(3, 1);
  WriteTitle(s, title);
  s.SetWindow(27, 12, 54, 13);
  s.MoveCursor(1, 1);
  WriteRepeated(s, kMediumShade, kBarCells);
}

// Dialog colours and the bar's window, with the cursor on the bar's first cell.
void EnterBar(Ui& ui) {
  Screen& s = ui.screen;
  s.SetBackColour(ui.Colour(ColourRole::DialogBack));
  s.SetTextColour(ui.Colour(ColourRole::DialogText));
  s.SetWindow(27, 12, 54, 13);
}

}  // namespace

void DrawFrame(Ui& ui, int x1, int y1, int x2, int y2) {
  Screen& s = ui.screen;
  const int w = x2 - x1 + 1;
  const int h = y2 - y1 + 1;
  s.SetWindow(x1, y1, x2, y2);
  s.ClearWindow();
  // One row more, so that the line end after the last side line never scrolls the frame. On
  // row 25 the screen refuses this window and the one above stays, which draws the same.
  s.SetWindow(x1, y1, x2, y2 + 1);

  s.WriteChar(' ');
  s.WriteChar(kTopLeft);
  WriteRepeated(s, kHorizontal, w - 4);
  s.WriteChar(kTopRight);
  s.WriteLineEnd();

  for (int k = 2; k <= h - 1; ++k) {
    s.WriteChar(' ');
    s.WriteChar(kVertical);
    s.WriteLineEnd();
  }
  for (int k = 2; k <= h - 1; ++k) {
    s.MoveCursor(w - 1, k);
    s.WriteChar(kVertical);
    s.WriteLineEnd();
  }

  s.MoveCursor(1, h);
  s.WriteChar(' ');
  s.WriteChar(kBottomLeft);
  WriteRepeated(s, kHorizontal, w - 4);
  s.WriteChar(kBottomRight);
}

void DrawSeparator(Ui& ui, int x1, int x2, int y) {
  Screen& s = ui.screen;
  s.SetWindow(1, 1, 80, 25);
  s.MoveCursor(x1, y);
  // A start off the screen draws nothing (rather than a line from the top left corner), and the
  // line stops before column 80, where a write would wrap into the next row; callers inside the
  // screen never come near either limit.
  if (s.CursorColumn() != x1 || s.CursorRow() != y) return;
  while (s.CursorColumn() < x2 - 1 && s.CursorColumn() < 80) s.WriteChar(kHorizontal);
}

void MessageBox(Ui& ui, DialogTexts texts) {
  ShowTextBox(ui, texts, ColourRole::DialogText, ColourRole::DialogBack);
}

void ErrorBox(Ui& ui, DialogTexts texts) {
  ShowTextBox(ui, texts, ColourRole::ErrorText, ColourRole::ErrorBack);
}

void ProgressBox(Ui& ui, bool first, std::string_view title, int percent) {
  if (percent > 100) percent = 100;
  if (first) DrawBarBox(ui, title);
  EnterBar(ui);
  ui.screen.MoveCursor(1, 1);
  // The bar only ever grows from its left end: 4 percent per block, so 0-3 percent show none.
  WriteRepeated(ui.screen, kFullBlock, percent / 4);
}

void BusyBox(Ui& ui, bool first, std::string_view title) {
  Screen& s = ui.screen;
  if (first) {
    DrawBarBox(ui, title);
    ui.busyPosition = 0;
  }
  EnterBar(ui);
  ++ui.busyPosition;
  if (ui.busyPosition >= kBarCells + 1) ui.busyPosition = 1;
  const int p = ui.busyPosition;
  if (p == 1) {
    s.MoveCursor(kBarCells, 1);
    s.WriteChar(kMediumShade);
    s.MoveCursor(1, 1);
    s.WriteChar(kFullBlock);
  } else {
    s.MoveCursor(p, 1);
    s.WriteChar(kFullBlock);
    s.MoveCursor(p - 1, 1);
    s.WriteChar(kMediumShade);
  }
}

}  // namespace ucommon
