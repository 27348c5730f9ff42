#include "ubase/base_diagram.h"

#include <cmath>
#include <numbers>

#include "ubase/electrode_model.h"
#include "ucommon/boxes.h"
#include "ucommon/screen_frame.h"

namespace ubase {
namespace {

using ucommon::ColourRole;

// The box: frame lines in columns 6 and 75 and rows 3 and 23, the drawing inside them.
constexpr int kBoxLeft = 5, kBoxTop = 3, kBoxRight = 76, kBoxBottom = 23;
constexpr int kInsideLeft = 7, kInsideTop = 4;

// Geometry inside the box, in cells (a cell is about twice as high as wide).
constexpr double kCentreColumn = 34.0;  // 0-based inside the box: screen column 41
constexpr double kCentreRow = 9.0;      // screen row 13
constexpr double kRimColumns = 23.0, kRimRows = 8.0;
constexpr double kPinColumns = 14.0, kPinRows = 6.0;

// Code page 437.
constexpr char kLightShade = static_cast<char>(176);
constexpr char kFullBlock = static_cast<char>(219);
constexpr char kSquare = static_cast<char>(254);
constexpr char kMiddleDot = static_cast<char>(250);

class Canvas {
 public:
  Canvas() { rows_.fill(std::string(kDiagramColumns, ' ')); }

  void Put(int column, int row, char c) {
    if (column < 0 || column >= kDiagramColumns || row < 0 || row >= kDiagramRows) return;
    rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = c;
  }
  void Write(int column, int row, std::string_view text) {
    for (char c : text) Put(column++, row, c);
  }
  DiagramRows Rows() const { return rows_; }

 private:
  DiagramRows rows_;
};

struct Cell {
  int column;
  int row;
};

// The cell at this angle (clockwise seen from below, from the bottom) on an ellipse.
Cell OnEllipse(double degrees, double columns, double rows) {
  const double a = degrees * std::numbers::pi / 180.0;
  return {static_cast<int>(std::lround(kCentreColumn - columns * std::sin(a))),
          static_cast<int>(std::lround(kCentreRow + rows * std::cos(a)))};
}

void DrawEllipse(Canvas& canvas, double columns, double rows, int steps, char c) {
  for (int i = 0; i < steps; ++i) {
    const Cell cell = OnEllipse(360.0 * i / steps, columns, rows);
    canvas.Put(cell.column, cell.row, c);
  }
}

// A spigot of nine by three cells in the middle, its key ridge pointing at the bottom mark.
void DrawSpigot(Canvas& canvas, bool metal) {
  const char* top =
      metal ? "\xc9\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xbb" : "\xda\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xbf";
  const char* side = metal ? "\xba       \xba" : "\xb3       \xb3";
  const char* bottom =
      metal ? "\xc8\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xbc" : "\xc0\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xd9";
  const int left = static_cast<int>(kCentreColumn) - 4;
  const int row = static_cast<int>(kCentreRow);
  canvas.Write(left, row - 1, top);
  canvas.Write(left, row, side);
  canvas.Write(left, row + 1, bottom);
  canvas.Put(static_cast<int>(kCentreColumn), row + 2, kFullBlock);
}

// The pin's number and electrode code ("3 a"); a top cap has the cap word before its code
// ("9 cap g1"), or, where the number would say nothing (the corner of a drawing), instead of
// the number ("cap g1").
std::string PinLabel(std::size_t pin, const ucatalog::CurrentComponent& record,
                     std::string_view capWord, bool numberTheCap) {
  std::string label = std::to_string(pin);
  if (pin <= ucatalog::kPinSlots) {
    const PinReading reading = ReadPinLine(record.PinLines(pin).View());
    if (reading.cap) {
      label = (numberTheCap ? label + " " : std::string()) + std::string(capWord);
    }
    const std::string code = PinCode(reading);
    if (!code.empty()) label += " " + code;
  }
  return label;
}

// The label beside its pin, away from the middle: left of the pins on the left, right of those
// on the right, above or below those at the top and bottom.
void DrawLabel(Canvas& canvas, Cell pin, const std::string& label) {
  const int dx = pin.column - static_cast<int>(kCentreColumn);
  const int length = static_cast<int>(label.size());
  // The blank beside the pin clears the dotted circle there.
  if (dx < -1) {
    canvas.Write(pin.column - 1 - length, pin.row, label + " ");
  } else if (dx > 1) {
    canvas.Write(pin.column + 1, pin.row, " " + label);
  } else {
    const int row = pin.row < static_cast<int>(kCentreRow) ? pin.row - 1 : pin.row + 1;
    canvas.Write(pin.column - length / 2, row, label);
  }
}

void DrawBase(Canvas& canvas, const BaseGeometry& base, const ucatalog::CurrentComponent& record,
              std::string_view capWord) {
  DrawEllipse(canvas, kRimColumns, kRimRows, 160, kLightShade);
  DrawEllipse(canvas, kPinColumns, kPinRows, 72, kMiddleDot);
  switch (base.mark) {
    case BaseMark::OctalKey:
      DrawSpigot(canvas, false);
      break;
    case BaseMark::LoctalKey:
      DrawSpigot(canvas, true);
      break;
    case BaseMark::RimPip: {
      const Cell pip = OnEllipse(0.0, kRimColumns, kRimRows);
      canvas.Put(pip.column, pip.row, kFullBlock);
      break;
    }
    case BaseMark::Gap: {
      // The empty position stays clear of the dotted circle.
      const Cell gap = OnEllipse(0.0, kPinColumns, kPinRows);
      canvas.Put(gap.column, gap.row, ' ');
      break;
    }
    case BaseMark::HeaterPins:
      break;
  }
  for (std::size_t pin = 1; pin <= base.pins; ++pin) {
    const Cell cell = OnEllipse(base.angles[pin - 1], kPinColumns, kPinRows);
    const bool thick = base.mark == BaseMark::HeaterPins && (pin == 1 || pin == base.pins);
    canvas.Put(cell.column, cell.row, thick ? kFullBlock : kSquare);
    DrawLabel(canvas, cell, PinLabel(pin, record, capWord, true));
  }
  // Pin lines beyond the base's pins (the top cap) are listed in the corner.
  int row = 0;
  for (std::size_t pin = base.pins + 1; pin <= record.PinLineCount; ++pin) {
    if (record.PinLines(pin).Empty()) continue;
    if (row == static_cast<int>(kCornerLines)) break;
    canvas.Write(1, row++, PinLabel(pin, record, capWord, false));
  }
}

std::size_t LinesBeyondTheBase(const BaseGeometry& base, const ucatalog::CurrentComponent& record) {
  std::size_t lines = 0;
  for (std::size_t pin = base.pins + 1; pin <= record.PinLineCount; ++pin) {
    if (!record.PinLines(pin).Empty()) ++lines;
  }
  return lines;
}

void DrawList(Canvas& canvas, std::string_view heading, const ucatalog::CurrentComponent& record,
              std::string_view capWord) {
  canvas.Write(1, 0, heading);
  constexpr int kFirstRow = 2;
  constexpr int kRowsPerColumn = kDiagramRows - kFirstRow;
  constexpr int kColumnWidth = 22;
  int shown = 0;
  for (std::size_t pin = 1; pin <= record.PinLineCount; ++pin) {
    if (record.PinLines(pin).Empty()) continue;
    std::string label = PinLabel(pin, record, capWord, true);
    if (pin < 10) label.insert(0, " ");
    canvas.Write(1 + (shown / kRowsPerColumn) * kColumnWidth, kFirstRow + shown % kRowsPerColumn,
                 label.substr(0, kColumnWidth - 1));
    ++shown;
  }
}

}  // namespace

bool DrawingShowsEveryPin(const BaseGeometry& base, const ucatalog::CurrentComponent& record) {
  return LinesBeyondTheBase(base, record) <= kCornerLines;
}

DiagramRows DrawBaseDiagram(const BaseGeometry* base, const ucatalog::CurrentComponent& record,
                            std::string_view listHeading, std::string_view capWord) {
  Canvas canvas;
  if (base) {
    DrawBase(canvas, *base, record, capWord);
  } else {
    DrawList(canvas, listHeading, record, capWord);
  }
  return canvas.Rows();
}

void ShowBaseDiagram(ucatalog::Catalog& catalog) {
  ucommon::Ui& ui = catalog.ui;
  ucommon::Screen& s = ui.screen;
  const text::MessageTables& m = catalog.messages;
  const ucatalog::CurrentComponent& record = catalog.component;
  const BaseGeometry* known = FindBaseGeometry(record.BaseType.View());
  const BaseGeometry* base = known && DrawingShowsEveryPin(*known, record) ? known : nullptr;

  ucommon::ShowStatusLine(ui, m.Catalog(71));
  s.SetWindow(kBoxLeft + 2, kBoxTop + 1, kBoxRight + 2, kBoxBottom + 1);
  s.SetBackColour(0);
  s.ClearWindow();
  s.SetBackColour(ui.Colour(ColourRole::DialogBack));
  s.SetTextColour(ui.Colour(ColourRole::DialogText));
  ucommon::DrawFrame(ui, kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
  std::string title(record.BaseType.View());
  if (base) title += (title.empty() ? "" : " - ") + m.Catalog(70);
  if (!title.empty()) {
    s.MoveCursor(3, 1);
    s.WriteText(" " + title.substr(0, kDiagramColumns - 4) + " ");
  }
  const DiagramRows rows = DrawBaseDiagram(base, record, m.Catalog(known ? 79 : 72), m.Catalog(80));
  // One row taller than the drawing, so that its last cell does not scroll the window.
  s.SetWindow(kInsideLeft, kInsideTop, kInsideLeft + kDiagramColumns - 1,
              kInsideTop + kDiagramRows);
  for (int row = 0; row < kDiagramRows; ++row) {
    s.MoveCursor(1, row + 1);
    s.WriteText(rows[static_cast<std::size_t>(row)]);
  }
  if (s.WaitKey() == 0) s.WaitKey();  // an extended key: its scan code too
}

}  // namespace ubase
